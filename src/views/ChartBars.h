#pragma once

#include "pricehistory/StockData.h"
#include "views/BarPeriod.h"
#include "views/ChartWindow.h"
#include "views/DateLabels.h"

#include <cstdint>
#include <vector>

namespace crv {

// What the panes of one chart compute over and show: the history's bars for the
// chart's period, cut after the window's last bar, and how many of the newest of
// those are shown. Every indicator is computed over Shown() exactly as over a history
// that ends at the window's last bar. Update is cheap when nothing changed, so every
// pane of a chart may call it on each of its updates.
class ChartBars {
public:
    // `version` changes whenever the history's records do (a reload); the records'
    // count and end points are checked as well.
    void Update(const CStockData& history, BarPeriod period, const ChartWindow& window, int daysShown,
                std::uint64_t version = 0);

    // All bars of the period, newest first.
    const CStockData& Bars() const { return m_daily ? *m_history : m_bars; }
    // Their dates (yyyymmdd), oldest first.
    const std::vector<int>& Dates() const { return m_dates; }
    // Their closes as GetClose gives them, oldest first: what most indicators compute
    // over, kept until the bars change.
    const std::vector<float>& Closes() const;
    // The window in chronological bar indices; empty when it holds no bar.
    BarRange Range() const { return m_range; }
    // The bars up to the window's last bar, newest first.
    const CStockData& Shown() const;
    // How many bars are shown: the newest ShownCount() of Shown().
    int ShownCount() const { return m_range.Count() > 0 ? m_range.Count() : 0; }
    // YearLabels(Shown(), ShownCount()): every pane's date axis has them, kept while
    // the bars and the window stay.
    const std::vector<DateLabel>& ShownYearLabels() const;
    // Bars after the window's last bar (0 when it ends at the newest bar).
    int NewerBars() const;

private:
    struct Key {
        const CStockData* history = nullptr;
        std::size_t count = 0;
        int newestDate = 0;
        int oldestDate = 0;
        double newestClose = 0;
        double oldestClose = 0;
        double newestAdjClose = 0;
        bool adjusted = false;
        std::int64_t fileTime = 0;
        std::uint64_t version = 0;
        BarPeriod period = BarPeriod::Daily;
        bool operator==(const Key&) const = default;
    };

    const CStockData* m_history = nullptr;
    bool m_daily = true;
    Key m_key;
    bool m_hasKey = false;
    CStockData m_bars;
    std::vector<int> m_dates;
    mutable std::vector<float> m_closes;
    mutable bool m_hasCloses = false;
    mutable std::vector<DateLabel> m_yearLabels;
    mutable BarRange m_yearLabelsRange;
    mutable bool m_hasYearLabels = false;
    BarRange m_range;
    // The cut history, when the window ends before the newest bar.
    mutable CStockData m_cut;
    mutable int m_cutNewer = -1;
};

} // namespace crv
