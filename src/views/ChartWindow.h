#pragma once

#include <vector>

namespace crv {

// The part of a history a chart shows. Stored as dates, which survive a reload and a
// change of the bar period; BarRange (indices) is what navigation computes with.
struct ChartWindow {
    // The span of the chart (a new chart and the span commands): the newest trading
    // days the chart's days shown give, ending at the newest bar, whatever the
    // history holds after a reload.
    bool m_span = true;
    // Otherwise the first and the last date shown (yyyymmdd, inclusive): the bars
    // dated from m_first to m_last.
    int m_first = 0;
    int m_last = 0;

    bool operator==(const ChartWindow&) const = default;
};

// Bars m_first .. m_last (inclusive) in chronological order: 0 is the oldest bar of
// the history.
struct BarRange {
    int m_first = 0;
    int m_last = -1;

    int Count() const { return m_last - m_first + 1; }
    bool operator==(const BarRange&) const = default;
};

// A last date after every bar: the window ends at the newest bar, also after a
// reload brings newer ones.
inline constexpr int kNewestDate = 99991231;

// Fewest bars a navigated window keeps (fewer when the history is shorter).
inline constexpr int kFewestBars = 10;

// The range inside 0 .. barCount - 1 with at least min(kFewestBars, barCount) bars:
// too few bars grow around the middle, a range past either end moves back in, a range
// longer than the history becomes the whole history. Empty for an empty history.
BarRange ClampRange(BarRange range, int barCount);
// Zooms by `factor` (below 1 shows fewer bars, above 1 more) around bar `anchor`,
// which keeps its place in the window; then ClampRange.
BarRange ZoomRange(BarRange range, int anchor, double factor, int barCount);
// Moves the window by `bars` (positive: later, towards the newest bar), keeping its
// length; it stops at either end of the history.
BarRange PanRange(BarRange range, int bars, int barCount);
// The newest `count` bars (all of them when the history is shorter).
BarRange NewestRange(int count, int barCount);
// The same length at the oldest or the newest end (Home and End).
BarRange OldestEnd(BarRange range, int barCount);
BarRange NewestEnd(BarRange range, int barCount);

// barDates holds the bars' dates (yyyymmdd) in chronological order, oldest first.
// The bars dated first .. last; an empty range (Count() 0) when none is.
BarRange RangeOfDates(const std::vector<int>& barDates, int first, int last);
// The window of dates of those bars; a range outside the dates gives the span.
ChartWindow WindowOfRange(const std::vector<int>& barDates, BarRange range);

} // namespace crv
