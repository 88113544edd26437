#include "settings/ColorCombo.h"
#include "settings/LineColor.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

namespace {

QImage DrawnItem(const QColor& color, bool selected)
{
    QImage image(40, 20, QImage::Format_RGB32);
    // White is not a palette colour, so pixels left undrawn can be told from the frame and the
    // swatch.
    image.fill(Qt::white);
    QPainter painter(&image);
    CColorCombo::DrawItem(painter, QRect(0, 0, 40, 20), color, selected);
    return image;
}

int CountPixels(const QImage& image, const QColor& color)
{
    int count = 0;
    // Each comparison adds 0 or 1 to the count.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color;
    return count;
}

} // namespace

TEST(ColorCombo, HoldsTheFifteenPaletteColoursWithoutText)
{
    CColorCombo combo;
    ASSERT_EQ(combo.count(), 15);
    ASSERT_EQ(combo.ColorCount(), 15);
    EXPECT_EQ(combo.currentIndex(), 0);
    for (int i = 0; i < combo.count(); ++i) {
        const crv::LineColor& expected = g_lineColorTable[static_cast<std::size_t>(i)];
        EXPECT_EQ(combo.Color(i), QColor(expected.red, expected.green, expected.blue)) << i;
        EXPECT_TRUE(combo.itemText(i).isEmpty());
    }
    EXPECT_EQ(combo.Color(0), QColor(Qt::black));
    EXPECT_EQ(combo.Color(14), QColor(0, 255, 255));
    EXPECT_EQ(combo.Color(15), QColor(Qt::black));
    combo.setCurrentIndex(9);
    EXPECT_EQ(combo.currentIndex(), 9);
}

// With 2 pixels left free on each side, a 40 by 20 item holds a swatch of 36 by 16, or 576 pixels.
// The focus rectangle may cover its outermost ring, so at least 34 by 14, or 476 pixels, must stay
// red when selected.
TEST(ColorCombo, AnItemIsASwatchInsideABlackFrameWithAFocusRectangleWhenSelected)
{
    const QColor red(255, 0, 0);
    const QImage plain = DrawnItem(red, false);
    // The frame runs round the whole item; the swatch starts 2 pixels in.
    EXPECT_EQ(plain.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(plain.pixelColor(39, 19), QColor(Qt::black));
    EXPECT_EQ(plain.pixelColor(1, 10), QColor(Qt::white));
    EXPECT_EQ(plain.pixelColor(2, 2), red);
    EXPECT_EQ(plain.pixelColor(37, 17), red);
    EXPECT_EQ(plain.pixelColor(20, 10), red);
    EXPECT_EQ(CountPixels(plain, red), 36 * 16);

    const QImage selected = DrawnItem(red, true);
    EXPECT_NE(selected.pixelColor(2, 2), red);
    EXPECT_EQ(selected.pixelColor(20, 10), red);
    EXPECT_LT(CountPixels(selected, red), 36 * 16);
    EXPECT_GE(CountPixels(selected, red), 34 * 14);
}

TEST(ColorCombo, TheClosedBoxAndTheOpenListShowTheColours)
{
    CColorCombo combo;
    combo.resize(100, 24);
    combo.setCurrentIndex(9);
    // The image is converted to the format used by the other tests before pixels are compared.
    const QImage closed = combo.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The widget style decides how much of the box is left for the swatch, so a loose lower bound
    // is used.
    EXPECT_GT(CountPixels(closed, QColor(255, 0, 0)), 100);
    combo.setCurrentIndex(14);
    const QImage cyan = combo.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // No red may remain, which shows that the box is repainted for the new index.
    EXPECT_EQ(CountPixels(cyan, QColor(255, 0, 0)), 0);
    EXPECT_GT(CountPixels(cyan, QColor(0, 255, 255)), 100);

    QImage list(60, 18, QImage::Format_RGB32);
    list.fill(Qt::white);
    QPainter painter(&list);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 60, 18);
    // Painting through the delegate tests a row of the list without opening the popup.
    combo.itemDelegate()->paint(&painter, option, combo.model()->index(14, 0));
    // The painter is ended before the image is read, so its drawing is complete.
    painter.end();
    EXPECT_EQ(list.pixelColor(30, 9), QColor(0, 255, 255));
    EXPECT_EQ(list.pixelColor(0, 0), QColor(Qt::black));
}
