#pragma once

#include "graph/Graph.h"

#include <cmath>

// A price pane at a real size: 504 days as candles with all seven overlays shown,
// laid out for a window of cx x cy logical units.
inline void FillPriceGraph(crv::Graph& graph, int cx, int cy)
{
    constexpr int kDays = 504;
    graph.SetMode(crv::Graph::kModeCandle);
    graph.SetSeriesCount(11);
    graph.Resize(cx, cy);
    graph.SetPositionCount(kDays);
    float price = 100.0f;
    for (int k = 0; k < kDays; ++k) {
        price += static_cast<float>(std::sin(k * 0.37) * 1.5);
        graph.SetValue(0, k, price + 0.5f);
        graph.SetValue(1, k, price + 2.0f);
        graph.SetValue(2, k, price - 2.0f);
        graph.SetValue(3, k, k % 3 == 0 ? price + 1.0f : price - 0.25f);
        for (int s = 4; s < 11; ++s)
            graph.SetValue(s, k, price + static_cast<float>(s - 7));
    }
    graph.AutoScaleValues(80, 130);
    for (int month = 1; month <= 24; ++month)
        graph.AddDateLabel(month * 21, "Jan");
    for (int line = 1; line < crv::Graph::kLineCount; ++line)
        graph.ShowLine(line, true);
    graph.SetFirstPosition(4, 49);
    graph.SetTitle("IBM 03/07/05");
    graph.SetTitlePos(80, -10);
    graph.EnableCrosshair(true);
}
