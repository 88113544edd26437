#include "graph/DataBoxWindow.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace crv {

namespace {

// The box's layout in dialog units (a quarter of the average character width
// across, an eighth of the character height down).
struct Item {
    const char* text;
    int x, y, width;
};

constexpr int kBoxWidth = 87;
constexpr int kBoxHeight = 71;
constexpr int kRowHeight = 8;
// Room between the values and the box's right edge, as on the left of the labels.
constexpr int kBoxEdge = 5;
constexpr Item kLabels[] = {
    {"Date: ", 5, 5, 20}, {"Close: ", 5, 15, 22}, {"High: ", 5, 25, 20},
    {"Low: ", 5, 35, 18}, {"Open: ", 5, 45, 22},  {"Volume:", 5, 55, 26},
};
constexpr Item kValueItems[] = {
    {"", 35, 5, 45}, {"", 35, 15, 30}, {"", 35, 25, 30}, {"", 35, 35, 30}, {"", 35, 45, 30}, {"", 35, 55, 40},
};

} // namespace

DataBoxWindow::DataBoxWindow(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setModal(false);
    const QFontMetrics metrics(font());
    // Dialog units follow the font; where the font's labels are wider than their
    // places, the whole box widens so that no label is cut ("Volume:").
    double unitX = metrics.averageCharWidth() / 4.0;
    for (const Item& item : kLabels)
        unitX = std::max(unitX, metrics.horizontalAdvance(QString::fromLatin1(item.text)) / (item.width - 1.0));
    const double unitY = metrics.height() / 8.0;
    m_edge = static_cast<int>(kBoxEdge * unitX);
    const auto place = [&](QLabel* label, const Item& item) {
        label->setGeometry(static_cast<int>(item.x * unitX), static_cast<int>(item.y * unitY),
                           static_cast<int>(item.width * unitX), static_cast<int>(kRowHeight * unitY));
    };
    for (const Item& item : kLabels)
        place(new QLabel(QString::fromLatin1(item.text), this), item);
    for (int i = 0; i < kValueCount; ++i) {
        m_values[i] = new QLabel(this);
        place(m_values[i], kValueItems[i]);
    }
    setFixedSize(static_cast<int>(kBoxWidth * unitX), static_cast<int>(kBoxHeight * unitY));
}

void DataBoxWindow::SetValue(Value value, const QString& text)
{
    QLabel* label = m_values[value];
    label->setText(text);
    // A value wider than its place (a price of 100,000 or more, a volume of ten
    // digits) widens its label and the box; they keep that width while the window
    // lives, so the box does not jump as the crosshair moves.
    const int needed = label->fontMetrics().horizontalAdvance(text) + 1;
    if (needed <= label->width())
        return;
    label->resize(needed, label->height());
    const int right = label->geometry().right() + 1 + m_edge;
    if (right > width())
        setFixedSize(right, height());
}

QString DataBoxWindow::ValueText(Value value) const
{
    return m_values[value]->text();
}

void DataBoxWindow::CentreOver(const QWidget& window)
{
    const QRect area = window.frameGeometry();
    const QSize box = frameGeometry().size();
    const int x = std::max(0, (area.width() - box.width()) / 2);
    const int y = std::max(0, (area.height() - box.height()) / 2);
    move(area.left() + x, area.top() + y);
}

void DataBoxWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

} // namespace crv
