#pragma once

#include "views/BarPeriod.h"
#include "views/ChartBars.h"
#include "views/ChartWindow.h"

#include <cstdint>

class CStockData;

namespace crv {

// What a chart shows of its history: the span, the bar period, the window and the
// price pane's choices. The panes read it; the chart's document holds it.
struct ChartDisplay {
    int m_daysShown = 252;
    int m_priceType = 0;
    int m_showBollinger = 0;
    int m_showCompare = 0;
    int m_showEma = 0;
    int m_showSma = 0;
    int m_showData = 0;
    int m_avgVolume = 0;
    // Days, weeks or months as bars.
    BarPeriod m_period = BarPeriod::Daily;
    // The bars shown; by default the span (m_daysShown days ending at the newest bar).
    ChartWindow m_window;
    // The date axis writes January as its year ("2025" instead of "Jan").
    int m_januaryShowsYear = 0;
    // The price pane's value axis in logarithmic steps: a choice of the chart alone,
    // no display default; a new chart opens on the linear axis.
    int m_logScale = 0;
    // Changes whenever the history's records are read again.
    std::uint64_t m_historyVersion = 0;

    // The bars of `history` for this period and window, which the panes compute over
    // and show. Kept between calls: the panes of a chart share one aggregation.
    const ChartBars& BarsOf(const CStockData& history) const
    {
        m_bars.Update(history, m_period, m_window, m_daysShown, m_historyVersion);
        return m_bars;
    }

private:
    mutable ChartBars m_bars;
};

} // namespace crv
