#pragma once

#include "graph/Graph.h"
#include "platform/Prompt.h"
#include "pricehistory/StockData.h"
#include "settings/ChartSettings.h"
#include "shell/NwDoc.h"
#include "support/RecordingPrompt.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// One trading day for a test history, oldest first.
struct TestDay {
    int month;
    int day;
    double close;
    double high = 0;
    double low = 0;
    double open = 0;
    std::int64_t volume = 0;
    int year = 2005;
};

// Trading days (Monday to Friday) from a start date on, with the given closes; high,
// low and open are close + 1, close - 1 and close, the volume 1000 + index.
inline std::vector<TestDay> Weekdays(std::chrono::year_month_day start, const std::vector<double>& closes)
{
    using namespace std::chrono;
    std::vector<TestDay> result;
    sys_days date = start;
    for (std::size_t i = 0; i < closes.size(); ++i) {
        while (weekday(date) == Saturday || weekday(date) == Sunday)
            date += days{1};
        const year_month_day ymd(date);
        result.push_back({static_cast<int>(static_cast<unsigned>(ymd.month())),
                          static_cast<int>(static_cast<unsigned>(ymd.day())), closes[i], closes[i] + 1, closes[i] - 1,
                          closes[i], static_cast<std::int64_t>(1000 + i), static_cast<int>(ymd.year())});
        date += days{1};
    }
    return result;
}

// Closes start, start + step, ...
inline std::vector<double> RisingCloses(std::size_t n, double start = 50, double step = 0.25)
{
    std::vector<double> closes(n);
    for (std::size_t i = 0; i < n; ++i)
        closes[i] = start + step * static_cast<double>(i);
    return closes;
}

// Puts the days into the document's history, newest first as a file holds them.
inline void SetHistory(CNwDoc& doc, const std::vector<TestDay>& days, bool hasHighLow = true)
{
    CStockData& data = doc.m_stockData;
    data.m_records.clear();
    for (auto it = days.rbegin(); it != days.rend(); ++it) {
        CStockRecord record;
        record.m_month = it->month;
        record.m_day = it->day;
        record.m_year = it->year % 100;
        record.m_close = it->close;
        record.m_high = it->high;
        record.m_low = it->low;
        record.m_open = it->open;
        record.m_volume = it->volume;
        data.m_records.push_back(record);
    }
    data.m_hasDate = data.m_hasClose = data.m_hasOpen = data.m_hasVolume = 1;
    data.m_hasHigh = data.m_hasLow = hasHighLow ? 1 : 0;
    data.m_symbol = "TEST";
}

// The stored values of a series at every position.
inline std::vector<float> SeriesValues(const crv::Graph& graph, int series)
{
    std::vector<float> values;
    for (int p = 0; p < graph.GetPositionCount(); ++p)
        values.push_back(graph.GetValue(series, p));
    return values;
}

// The label texts of an axis, in order.
inline std::vector<std::string> LabelTexts(const CGraphAxis& axis)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < axis.TickCount(); ++i)
        texts.push_back(axis.Tick(i).m_label.m_text);
    return texts;
}
