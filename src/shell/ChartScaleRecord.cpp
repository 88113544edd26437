#include "shell/ChartScaleRecord.h"

#include "settings/Profile.h"
#include "views/ChartDisplay.h"

namespace crv {

bool ChartScaleRecord::Write(Profile& profile, int number, const ChartDisplay& display)
{
    return profile.WriteInt(std::to_string(number), kLogKey, display.m_logScale != 0 ? 1 : 0);
}

void ChartScaleRecord::Read(const Profile& profile, int number, ChartDisplay& display)
{
    display.m_logScale = profile.GetInt(std::to_string(number), kLogKey, 0) != 0 ? 1 : 0;
}

} // namespace crv
