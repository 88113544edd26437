#include "settings/ChartSettings.h"
#include "settings/QSettingsProfile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

TEST(QSettingsProfile, KeepsSectionsAndKeysWithSpacesAndPercentSigns)
{
    TempDir dir;
    const QString ini = QString::fromStdString(dir.File("corvane.ini"));
    CChartSettings written;
    written.m_stochDSmoothing = 7;
    written.m_colorVolAvg = 4;
    written.m_compareTicker = "^DJI";
    {
        CQSettingsProfile profile(ini);
        ASSERT_TRUE(written.SaveSettings(profile));
        profile.WriteProfileString("Window size", "Rect", "0010 0010 0500 0400");
        const crv::FileError flushed = profile.Flush();
        ASSERT_FALSE(flushed) << flushed.message;
    }
    CQSettingsProfile reopened(ini);
    CChartSettings read;
    read.LoadSettings(reopened);
    EXPECT_TRUE(read == written);
    EXPECT_EQ(reopened.GetProfileInt("period", "Stochastic %D Smoothing", -1), 7);
    EXPECT_EQ(reopened.GetProfileString("Window size", "Rect"), "0010 0010 0500 0400");
    EXPECT_EQ(reopened.GetProfileInt("nothing", "here", 42), 42);
    EXPECT_EQ(reopened.GetProfileString("nothing", "here", "fallback"), "fallback");
    // A value that is not a number reads as the default.
    reopened.WriteProfileString("price", "Type", "abc");
    EXPECT_EQ(reopened.GetProfileInt("price", "Type", 1), 1);
}
