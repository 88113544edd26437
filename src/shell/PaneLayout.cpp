#include "shell/PaneLayout.h"

#include <algorithm>

namespace crv {

PaneHeights IdealPaneHeights(int rows, int clientHeight)
{
    const int shares = rows + 2;
    if (shares <= 0)
        return {};
    return {std::max(0, (3 * clientHeight) / shares - 6), std::max(0, clientHeight / shares - 6)};
}

int MinimumPaneHeight(bool pricePane, int marginPixels)
{
    return std::max(pricePane ? kPricePaneMinHeight : kIndicatorPaneMinHeight,
                    std::max(marginPixels, 0) + kMinimumPlotPixels);
}

int SmallestProportionalHeight(int rows, int priceMinimum, int indicatorMinimum)
{
    const int shares = rows + 2;
    if (rows < 1)
        return 0;
    // (3 * h) / shares - 6 >= price and h / shares - 6 >= indicator, in whole numbers.
    const int forPrice = ((priceMinimum + 6) * shares + 2) / 3;
    // With 3 rows and minimums 100 and 10, price needs 177 and indicators 80, so 177 wins.
    const int forIndicators = rows > 1 ? (indicatorMinimum + 6) * shares : 0;
    return std::max(forPrice, forIndicators);
}

int PixelsFromLogical(int length, int dpi)
{
    return (std::max(length, 0) * dpi + 99) / 100;
}

} // namespace crv
