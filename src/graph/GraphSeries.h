#pragma once

#include <vector>

// The values of one series, one per position, and the first position from which
// an overlay series is drawn.
struct CGraphSeries {
    std::vector<float> m_values;
    int m_firstPosition = 0;
};
