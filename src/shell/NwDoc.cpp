#include "shell/NwDoc.h"

#include <utility>

int g_fileHasVolume = 1;

int DaysForTimeline(int timeline)
{
    switch (timeline) {
    case 0: return 63;
    case 1: return 126;
    case 2: return 252;
    case 3: return 504;
    default: return 0;
    }
}

CNwDoc::CNwDoc(const CChartSettings& settings) : m_settings(settings)
{
    std::size_t next = 0;
    for (int code : settings.m_indicators) {
        if (code == kIndicatorVolume && g_fileHasVolume == 0)
            continue;
        // A code outside the known ones (an edited profile) makes no pane.
        if (code <= kIndicatorNone || code > kLastIndicatorCode)
            continue;
        m_panes[next++] = code;
    }
    ApplyDisplayDefaults();
}

bool CNwDoc::OnOpenDocument(const std::string& path)
{
    m_pathName = path;
    m_stockData.Load(path);
    return true;
}

void CNwDoc::ReloadData()
{
    m_stockData.Clear();
    m_stockData.Load(m_pathName);
    UpdateAllViews();
}

void CNwDoc::ApplyDisplayDefaults()
{
    m_priceType = m_settings.m_priceType;
    m_timeline = m_settings.m_timeline;
    m_showBollinger = m_settings.m_showBollinger;
    m_showCompare = m_settings.m_showCompare;
    m_showEma = m_settings.m_showEma;
    m_showSma = m_settings.m_showSma;
    m_showData = m_settings.m_showData;
    m_avgVolume = m_settings.m_avgVolume;
    UpdateDaysShown();
}

void CNwDoc::RefreshDisplayDefaults()
{
    ApplyDisplayDefaults();
    UpdateAllViews();
}

void CNwDoc::UpdateDaysShown()
{
    const int days = DaysForTimeline(m_timeline);
    if (days != 0)
        m_daysShown = days;
}

void CNwDoc::ChangeTimeline()
{
    UpdateDaysShown();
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
    int count = 1;
    for (int code : m_panes)
        if (code != 0)
            ++count;
    return count;
}
