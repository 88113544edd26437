#include "graph/DarkWindowPalette.h"

#include "graph/ChartLook.h"

#include <QColor>

namespace crv {

QPalette DarkWindowPalette()
{
    const ChartLook look = ChartLook::Make(true, false);
    const auto color = [](LineColor c) { return QColor(c.red, c.green, c.blue); };
    const QColor window = color(look.background);
    const QColor text = color(look.text);
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::Base, window.lighter(125));
        palette.setColor(group, QPalette::AlternateBase, window.lighter(140));
        palette.setColor(group, QPalette::Button, window.lighter(150));
        palette.setColor(group, QPalette::Dark, window.darker(130));
        palette.setColor(group, QPalette::Mid, window.lighter(170));
        palette.setColor(group, QPalette::Light, window.lighter(220));
        const QColor shown = group == QPalette::Disabled ? text.darker(170) : text;
        palette.setColor(group, QPalette::WindowText, shown);
        palette.setColor(group, QPalette::Text, shown);
        palette.setColor(group, QPalette::ButtonText, shown);
    }
    return palette;
}

} // namespace crv
