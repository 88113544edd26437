#include "shell/PaneLayout.h"

#include <algorithm>

CPaneHeights IdealPaneHeights(int rows, int clientHeight)
{
    const int shares = rows + 2;
    if (shares <= 0)
        return {};
    return {std::max(0, (3 * clientHeight) / shares - 6), std::max(0, clientHeight / shares - 6)};
}
