#include "shell/ChartReopening.h"

#include "settings/Profile.h"

#include <algorithm>

namespace crv {

void ChartReopening::BeginExit()
{
    m_closingForExit = 1;
    m_chartCount = 0;
}

bool ChartReopening::RecordChart(Profile& profile, const std::string& path, const WindowPlacementRecord& placement,
                                 const ChartViewKeys& view)
{
    if (m_closingForExit == 0 && m_relayoutPending == 0)
        return false;
    ++m_chartCount;
    const std::string section = std::to_string(m_chartCount);
    profile.WriteString(section, "path", path);
    WritePlacement(profile, section, placement);
    WriteChartViewKeys(profile, section, view);
    return true;
}

bool ChartReopening::WriteTotal(Profile& profile) const
{
    return profile.WriteInt(kWindowSizeSection, "total", m_chartCount);
}

void ChartReopening::ReopenCharts(const Profile& profile, const std::function<bool(const std::string&)>& fileIsUsable,
                                  const std::function<void(const std::string&, const ChartRestore&)>& open)
{
    m_chartCount = 0;
    const int total = std::min(profile.GetInt(kWindowSizeSection, "total", 0), kMaxReopenedCharts);
    for (int n = 1; n <= total; ++n) {
        const std::string path = profile.GetString(std::to_string(n), "path", "");
        if (fileIsUsable(path))
            open(path, ChartRestore{n, ReadSection(profile, n), ReadChartViewKeys(profile, std::to_string(n))});
    }
}

WindowPlacementRecord ChartReopening::ReadSection(const Profile& profile, int number)
{
    return ReadPlacement(profile, std::to_string(number));
}

} // namespace crv
