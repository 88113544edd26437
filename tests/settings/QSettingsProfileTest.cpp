#include "settings/QSettingsProfile.h"
#include "settings/ChartSettings.h"
#include "shell/RecentFileList.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(QSettingsProfile, KeepsSectionsAndKeysWithSpacesAndPercentSigns)
{
    TempDir dir;
    const QString ini = QString::fromStdString(dir.File("corvane.ini"));
    CChartSettings written;
    written.m_stochDSmoothing = 7;
    written.m_colorVolAvg = 4;
    written.m_compareTicker = "^DJI";
    {
        crv::QSettingsProfile profile(ini);
        ASSERT_TRUE(written.SaveSettings(profile));
        profile.WriteString("Window size", "Rect", "0010 0010 0500 0400");
        const crv::FileError flushed = profile.Flush();
        ASSERT_FALSE(flushed) << flushed.message;
    }
    crv::QSettingsProfile reopened(ini);
    CChartSettings read;
    read.LoadSettings(reopened);
    EXPECT_TRUE(read == written);
    EXPECT_EQ(reopened.GetInt("period", "Stochastic %D Smoothing", -1), 7);
    EXPECT_EQ(reopened.GetString("Window size", "Rect"), "0010 0010 0500 0400");
    EXPECT_EQ(reopened.GetInt("nothing", "here", 42), 42);
    EXPECT_EQ(reopened.GetString("nothing", "here", "fallback"), "fallback");
    // A value that is not a number reads as the default.
    reopened.WriteString("price", "Type", "abc");
    EXPECT_EQ(reopened.GetInt("price", "Type", 1), 1);
}

TEST(QSettingsProfile, ListsTheKeysOfASectionThatAreStored)
{
    TempDir dir;
    crv::QSettingsProfile profile(QString::fromStdString(dir.File("corvane.ini")));
    profile.WriteInt("fields", "0", 1);
    profile.WriteInt("fields", "3", 2);
    profile.WriteString("fields", "a key", "x");
    profile.WriteInt("export", "fields", 4);
    profile.DeleteKey("fields", "0");
    std::vector<std::string> keys = profile.KeysOf("fields").value();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"3", "a key"}));
    EXPECT_EQ(profile.KeysOf("nothing"), std::vector<std::string>{});
}

TEST(QSettingsProfile, TheSettingsFileHoldsOnlyTheRecentFilesThereAre)
{
    TempDir dir;
    const QString ini = QString::fromStdString(dir.File("corvane.ini"));
    crv::QSettingsProfile profile(ini);
    crv::RecentFileList recent;
    for (const char* path : {"/d/A.stk", "/d/B.stk", "/d/C.stk"})
        recent.Add(path);
    ASSERT_TRUE(recent.Save(profile));
    recent.Remove(0);
    recent.Remove(0);
    ASSERT_TRUE(recent.Save(profile));
    ASSERT_FALSE(profile.Flush());

    const std::string text = ReadFileBytes(dir.File("corvane.ini"));
    EXPECT_NE(text.find("File1=/d/A.stk"), std::string::npos) << text;
    for (const char* key : {"File2", "File3", "File4"})
        EXPECT_EQ(text.find(key), std::string::npos) << key << " in\n" << text;
    EXPECT_TRUE(profile.DeleteKey("Recent File List", "File1"));
    EXPECT_EQ(profile.GetString("Recent File List", "File1", "gone"), "gone");
}
