#include "settings/ColorCombo.h"

#include "settings/LineColor.h"

#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

// With the margin taken off above and below, the swatch in a list row is 18 - 2 * 2 = 14 pixels
// high.
constexpr int kItemHeight = 18;
constexpr int kSwatchMargin = 2;

// Draws the items of the open list as swatches.
class ColorSwatchDelegate : public QStyledItemDelegate {
public:
    // The combo is also the Qt parent and deletes the delegate, so m_combo needs no release here.
    explicit ColorSwatchDelegate(CColorCombo* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        // DrawItem leaves the margin between frame and swatch unpainted, so the background has to
        // be filled first.
        painter->fillRect(option.rect, option.palette.base());
        CColorCombo::DrawItem(*painter, option.rect, m_combo->Color(index.row()),
                              option.state.testFlag(QStyle::State_Selected));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
    }

private:
    CColorCombo* m_combo;
};

} // namespace

CColorCombo::CColorCombo(QWidget* parent) : QComboBox(parent)
{
    for (const crv::LineColor& color : g_lineColorTable)
        m_colors.emplace_back(color.red, color.green, color.blue);
    setItemDelegate(new ColorSwatchDelegate(this));
    // Every item has the same empty text: items are told apart by index alone.
    for (std::size_t i = 0; i < m_colors.size(); ++i)
        addItem(QString());
    setCurrentIndex(0);
    setMinimumWidth(80);
}

QColor CColorCombo::Color(int index) const
{
    // currentIndex() is -1 when nothing is selected, and paintEvent passes it on unchecked.
    if (index < 0 || index >= ColorCount())
        return Qt::black;
    return m_colors[static_cast<std::size_t>(index)];
}

void CColorCombo::DrawItem(QPainter& painter, const QRect& itemRect, const QColor& color, bool selected)
{
    const QRect swatch = itemRect.adjusted(kSwatchMargin, kSwatchMargin, -kSwatchMargin, -kSwatchMargin);
    painter.fillRect(swatch, color);
    if (selected) {
        // A dotted black line over a white one stays visible on every swatch colour.
        const QRect focus = swatch.adjusted(0, 0, -1, -1);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(focus);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(focus);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1));
    // A 1-pixel pen makes drawRect cover one pixel more than the given width and height. Shrinking
    // by one keeps the frame inside: an item 80 by 18 is drawn as 79 by 17.
    painter.drawRect(itemRect.adjusted(0, 0, -1, -1));
}

void CColorCombo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    // The control goes first and the swatch over its edit field; the other way round, the
    // control's background could cover the swatch.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    DrawItem(painter, field, Color(currentIndex()), hasFocus());
}
