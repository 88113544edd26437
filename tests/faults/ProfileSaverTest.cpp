#include "settings/ProfileSaver.h"
#include "settings/MemoryProfile.h"
#include "support/RecordingPrompt.h"

#include <gtest/gtest.h>

namespace {

// The values that could not be stored stay pending and are tried at every later
// save: the user hears of it once, and again only after a save has worked.
TEST(ProfileSaver, TellsOncePerRunOfFailedSaves)
{
    crv::MemoryProfile profile;
    RecordingPrompt prompt;
    crv::ProfileSaver saver(profile, prompt);

    profile.WriteInt("period", "RSI", 9);
    EXPECT_TRUE(saver.Save());
    EXPECT_TRUE(prompt.shown.empty());

    profile.m_failWrites = true;
    profile.WriteInt("period", "RSI", 10);
    EXPECT_FALSE(saver.Save());
    profile.WriteInt("period", "RSI", 11);
    EXPECT_FALSE(saver.Save());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].rfind("Your settings could not be saved to ", 0), 0u) << prompt.shown[0];
    EXPECT_EQ(profile.GetInt("period", "RSI", 0), 9);

    profile.m_failWrites = false;
    profile.WriteInt("period", "RSI", 12);
    EXPECT_TRUE(saver.Save());
    profile.m_failWrites = true;
    profile.WriteInt("period", "RSI", 13);
    EXPECT_FALSE(saver.Save());
    EXPECT_EQ(prompt.shown.size(), 2u);
}

} // namespace
