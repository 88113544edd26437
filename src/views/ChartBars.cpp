#include "views/ChartBars.h"

#include "views/IndicatorSeries.h"

#include <algorithm>

namespace crv {

void ChartBars::Update(const CStockData& history, BarPeriod period, const ChartWindow& window, int daysShown,
                       std::uint64_t version)
{
    const std::vector<CStockRecord>& records = history.m_records;
    Key key;
    key.history = &history;
    key.count = records.size();
    if (!records.empty()) {
        key.newestDate = RecordDate(records.front());
        key.oldestDate = RecordDate(records.back());
        key.newestClose = records.front().m_close;
        key.oldestClose = records.back().m_close;
        key.newestAdjClose = records.front().m_adjClose;
    }
    key.adjusted = history.m_hasAdjClose != 0;
    key.fileTime = history.m_fileTime;
    key.version = version;
    key.period = period;
    m_history = &history;
    m_daily = period == BarPeriod::Daily;
    if (!m_hasKey || !(key == m_key)) {
        m_key = key;
        m_hasKey = true;
        m_bars = m_daily ? CStockData() : AggregateBars(history, period);
        const CStockData& bars = Bars();
        m_dates.resize(bars.m_records.size());
        for (std::size_t i = 0; i < m_dates.size(); ++i)
            m_dates[i] = RecordDate(bars.m_records[m_dates.size() - 1 - i]);
        m_cutNewer = -1;
        m_hasCloses = false;
        m_hasYearLabels = false;
    }

    const int barCount = static_cast<int>(m_dates.size());
    if (window.m_span) {
        // The newest days shown as days, then as the bars that hold them.
        const int days = std::max(0, std::min(static_cast<int>(records.size()), daysShown));
        if (m_daily || days == 0) {
            m_range = NewestRange(days, barCount);
        } else {
            const int firstDate = RecordDate(records[static_cast<std::size_t>(days - 1)]);
            m_range = RangeOfDates(m_dates, firstDate, m_dates.empty() ? 0 : m_dates.back());
        }
    } else {
        m_range = RangeOfDates(m_dates, window.m_first, window.m_last);
    }
    if (m_range.Count() <= 0)
        m_range = {0, -1};
}

const std::vector<float>& ChartBars::Closes() const
{
    if (!m_hasCloses) {
        m_closes = ChronologicalCloses(Bars());
        m_hasCloses = true;
    }
    return m_closes;
}

const std::vector<DateLabel>& ChartBars::ShownYearLabels() const
{
    if (!m_hasYearLabels || !(m_yearLabelsRange == m_range)) {
        m_yearLabels = YearLabels(Shown(), ShownCount());
        m_yearLabelsRange = m_range;
        m_hasYearLabels = true;
    }
    return m_yearLabels;
}

int ChartBars::NewerBars() const
{
    if (m_range.Count() <= 0)
        return 0;
    return static_cast<int>(m_dates.size()) - 1 - m_range.m_last;
}

const CStockData& ChartBars::Shown() const
{
    const int newer = NewerBars();
    if (newer == 0)
        return Bars();
    if (m_cutNewer != newer) {
        // Cached per window end: the panes of a chart share one cut.
        const CStockData& bars = Bars();
        m_cut = EmptyHistoryLike(bars);
        m_cut.m_records.assign(bars.m_records.begin() + newer, bars.m_records.end());
        m_cutNewer = newer;
    }
    return m_cut;
}

} // namespace crv
