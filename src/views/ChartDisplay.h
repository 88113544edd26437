#pragma once

namespace crv {

// What a chart shows of its history: the span and the price pane's choices. The
// panes read it; the chart's document holds it.
struct ChartDisplay {
    int m_daysShown = 252;
    int m_priceType = 0;
    int m_showBollinger = 0;
    int m_showCompare = 0;
    int m_showEma = 0;
    int m_showSma = 0;
    int m_showData = 0;
    int m_avgVolume = 0;
    // The price pane's value axis in logarithmic steps: a choice of the chart alone,
    // no display default; a new chart opens on the linear axis.
    int m_logScale = 0;
};

} // namespace crv
