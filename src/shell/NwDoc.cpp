#include "shell/NwDoc.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

namespace {

// The display choices as the document and the settings record hold them, in the
// order of crv::DisplayChoices.
struct DisplayField {
    int CNwDoc::*doc;
    int CChartSettings::*settings;
};
constexpr DisplayField kDisplayFields[] = {
    {&CNwDoc::m_priceType, &CChartSettings::m_priceType},
    {&CNwDoc::m_timeline, &CChartSettings::m_timeline},
    {&CNwDoc::m_showBollinger, &CChartSettings::m_showBollinger},
    {&CNwDoc::m_showCompare, &CChartSettings::m_showCompare},
    {&CNwDoc::m_showEma, &CChartSettings::m_showEma},
    {&CNwDoc::m_showSma, &CChartSettings::m_showSma},
    {&CNwDoc::m_showData, &CChartSettings::m_showData},
    {&CNwDoc::m_avgVolume, &CChartSettings::m_avgVolume},
};
static_assert(std::size(kDisplayFields) == std::tuple_size_v<crv::DisplayChoices>);

} // namespace

int crv::DaysForTimeline(int timeline)
{
    switch (timeline) {
    case 0:
        return 63;
    case 1:
        return 126;
    case 2:
        return 252;
    case 3:
        return 504;
    default:
        return 0;
    }
}

CNwDoc::CNwDoc(const CChartSettings& settings, bool fileHasVolume) : m_settings(settings)
{
    std::size_t next = 0;
    for (int code : settings.m_indicators) {
        if (code == crv::kIndicatorVolume && !fileHasVolume)
            continue;
        // A code outside the known ones (an edited profile) makes no pane.
        if (code <= crv::kIndicatorNone || code > crv::kLastIndicatorCode)
            continue;
        m_panes[next++] = code;
    }
    ApplyDisplayDefaults();
}

bool CNwDoc::OnOpenDocument(const std::string& path)
{
    m_pathName = path;
    m_stockData.Load(path);
    ++m_historyVersion;
    return true;
}

void CNwDoc::ReloadData()
{
    m_stockData.Clear();
    m_stockData.Load(m_pathName);
    ++m_historyVersion;
    UpdateAllViews();
}

void CNwDoc::ApplyDisplayDefaults()
{
    for (const DisplayField& field : kDisplayFields)
        this->*field.doc = m_settings.*field.settings;
    m_januaryShowsYear = m_settings.m_modernLook != 0 ? 1 : 0;
    UpdateDaysShown();
}

void CNwDoc::TakeChangedDisplayDefaults(const CChartSettings& previous)
{
    const int timeline = m_timeline;
    for (const DisplayField& field : kDisplayFields)
        if (m_settings.*field.settings != previous.*field.settings)
            this->*field.doc = m_settings.*field.settings;
    // A new span replaces the window the chart was moved to.
    if (m_timeline != timeline)
        m_window = {};
    // The year on the date axis belongs to the look, which is no chart's own choice.
    m_januaryShowsYear = m_settings.m_modernLook != 0 ? 1 : 0;
    UpdateDaysShown();
}

void CNwDoc::RefreshDisplayDefaults(const CChartSettings& previous)
{
    TakeChangedDisplayDefaults(previous);
    UpdateAllViews();
}

crv::DisplayChoices CNwDoc::DisplayChoices() const
{
    crv::DisplayChoices choices{};
    for (std::size_t i = 0; i < choices.size(); ++i)
        choices[i] = this->*kDisplayFields[i].doc;
    return choices;
}

void CNwDoc::SetDisplayChoices(const crv::DisplayChoices& choices)
{
    for (std::size_t i = 0; i < choices.size(); ++i)
        this->*kDisplayFields[i].doc = choices[i];
    UpdateDaysShown();
}

void CNwDoc::UpdateDaysShown()
{
    const int days = crv::DaysForTimeline(m_timeline);
    if (days != 0)
        m_daysShown = days;
}

void CNwDoc::ChangeTimeline()
{
    UpdateDaysShown();
    m_window = {};
    UpdateAllViews();
}

void CNwDoc::ShowSpan(int timeline)
{
    m_timeline = timeline;
    ChangeTimeline();
}

void CNwDoc::SetWindow(const crv::ChartWindow& window)
{
    if (window.m_span) {
        m_window = {};
        UpdateAllViews();
        return;
    }
    const std::vector<int>& dates = Bars().Dates();
    const crv::BarRange range = crv::RangeOfDates(dates, window.m_first, window.m_last);
    if (range.Count() >= std::min(crv::kFewestBars, static_cast<int>(dates.size()))) {
        m_window = window;
        UpdateAllViews();
        return;
    }
    // Too few bars between the dates: the nearest bars around them.
    const auto after = std::lower_bound(dates.begin(), dates.end(), window.m_first) - dates.begin();
    const int first = static_cast<int>(after);
    SetRange({first, std::max(first, range.m_last)});
}

void CNwDoc::SetRange(crv::BarRange range)
{
    const std::vector<int>& dates = Bars().Dates();
    const int count = static_cast<int>(dates.size());
    range = crv::ClampRange(range, count);
    if (range.Count() <= 0) {
        m_window = {};
    } else {
        m_window = crv::WindowOfRange(dates, range);
        if (range.m_last == count - 1)
            m_window.m_last = crv::kNewestDate;
    }
    UpdateAllViews();
}

void CNwDoc::SetPeriod(crv::BarPeriod period)
{
    if (!m_window.m_span) {
        // The whole first bar of the old period and the whole last one of the new.
        if (m_window.m_first > 0)
            m_window.m_first = crv::PeriodStart(m_window.m_first, m_period);
        if (m_window.m_last != crv::kNewestDate)
            m_window.m_last = crv::PeriodEnd(m_window.m_last, period);
    }
    m_period = period;
    UpdateAllViews();
}

void CNwDoc::ApplyShowData()
{
    m_showData = m_settings.m_showData;
    UpdateDaysShown();
    UpdateAllViews();
}

int CNwDoc::GetPaneCount() const
{
    // The price pane has no entry in m_panes, so the count starts at 1 for it.
    int count = 1;
    for (int code : m_panes)
        if (code != 0)
            ++count;
    return count;
}
