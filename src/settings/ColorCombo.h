#pragma once

#include <QColor>
#include <QComboBox>

#include <vector>

class QPainter;
class QRect;

// A colour chooser of the Preferences sheet: the fifteen palette colours as swatches
// without text, black first and cyan last. The selected index is the palette index.
class CColorCombo : public QComboBox {
    Q_OBJECT

public:
    explicit CColorCombo(QWidget* parent = nullptr);

    int ColorCount() const { return static_cast<int>(m_colors.size()); }
    // The colour of item index; black for an index outside the list.
    QColor Color(int index) const;

    // Draws one item: its colour filling the rectangle shrunk by 2 pixels on each
    // side, a focus rectangle on that swatch when selected, and a 1-pixel black
    // frame around the whole rectangle.
    static void DrawItem(QPainter& painter, const QRect& itemRect, const QColor& color, bool selected);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QColor> m_colors;
};
