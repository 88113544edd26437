#include "shell/PaneLayout.h"

#include <algorithm>

CPaneHeights IdealPaneHeights(int rows, int clientHeight)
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

int PixelsFromLogical(int length, int dpi)
{
    return (std::max(length, 0) * dpi + 99) / 100;
}
