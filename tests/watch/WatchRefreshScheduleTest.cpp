#include "watch/WatchRefreshSchedule.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using crv::RefreshConditions;
using crv::RefreshDecision;

class FakeClock : public crv::RefreshClock {
public:
    TimePoint Now() const override { return now; }
    TimePoint now{};
};

class WatchRefreshScheduleTest : public ::testing::Test {
protected:
    FakeClock clock;
    crv::WatchRefreshSchedule schedule{clock};
    RefreshConditions clear;
};

TEST_F(WatchRefreshScheduleTest, OffByDefaultAndOffAtZero)
{
    clock.now += 24h;
    EXPECT_EQ(schedule.Tick(clear), RefreshDecision::Off);
    schedule.SetInterval(5);
    schedule.SetInterval(0);
    clock.now += 10min;
    EXPECT_EQ(schedule.Tick(clear), RefreshDecision::Off);
}

TEST_F(WatchRefreshScheduleTest, RunsEveryIntervalFromWhenItRan)
{
    schedule.SetInterval(5);
    clock.now += 4min + 59s;
    EXPECT_EQ(schedule.Tick(clear), RefreshDecision::NotDue);
    clock.now += 1s;
    EXPECT_EQ(schedule.Tick(clear), RefreshDecision::Run);
    EXPECT_EQ(schedule.Tick(clear), RefreshDecision::NotDue);
    EXPECT_EQ(schedule.Finished(false, ""), std::nullopt);
    clock.now += 5min;
    EXPECT_EQ(schedule.Tick(clear), RefreshDecision::Run);
    clock.now += 5min;
    EXPECT_EQ(schedule.Tick(clear), RefreshDecision::DownloadRunning) << "its own download is still running";
    schedule.Finished(false, "");
    EXPECT_EQ(schedule.Tick(clear), RefreshDecision::Run) << "due since it ran last";
}

TEST_F(WatchRefreshScheduleTest, WaitsForAnotherDownloadAndForTheEditorThenRunsAtOnce)
{
    schedule.SetInterval(1);
    clock.now += 1min;
    RefreshConditions busy;
    busy.downloadRunning = true;
    EXPECT_EQ(schedule.Tick(busy), RefreshDecision::DownloadRunning);
    RefreshConditions typing;
    typing.editorHoldsText = true;
    clock.now += 1s;
    EXPECT_EQ(schedule.Tick(typing), RefreshDecision::Editing);
    clock.now += 1s;
    EXPECT_EQ(schedule.Tick(clear), RefreshDecision::Run) << "still due: no interval more to wait";
}

TEST_F(WatchRefreshScheduleTest, AFailureIsSaidOnceAndTheNextTickTriesAgain)
{
    schedule.SetInterval(2);
    clock.now += 2min;
    ASSERT_EQ(schedule.Tick(clear), RefreshDecision::Run);
    const auto first = schedule.Finished(true, "could not reach the quote service");
    ASSERT_TRUE(first);
    EXPECT_NE(first->find("could not reach the quote service"), std::string::npos) << *first;
    EXPECT_NE(first->find("every 2 minutes"), std::string::npos) << *first;
    clock.now += 2min;
    ASSERT_EQ(schedule.Tick(clear), RefreshDecision::Run);
    EXPECT_EQ(schedule.Finished(true, "could not reach the quote service"), std::nullopt) << "said once";
    clock.now += 2min;
    ASSERT_EQ(schedule.Tick(clear), RefreshDecision::Run);
    const auto back = schedule.Finished(false, "");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, "The watch lists are up to date again.");
    clock.now += 2min;
    ASSERT_EQ(schedule.Tick(clear), RefreshDecision::Run);
    EXPECT_TRUE(schedule.Finished(true, "")) << "a new run of failures is said again";
}

TEST_F(WatchRefreshScheduleTest, IntervalChangesAndManualUpdatesCountFromNow)
{
    schedule.SetInterval(10);
    clock.now += 8min;
    schedule.SetInterval(10); // the same value: the count goes on
    clock.now += 2min;
    EXPECT_EQ(schedule.Tick(clear), RefreshDecision::Run);
    schedule.Finished(false, "");
    clock.now += 9min;
    schedule.ManualRefreshStarted();
    clock.now += 9min;
    EXPECT_EQ(schedule.Tick(clear), RefreshDecision::NotDue);
    schedule.SetInterval(3);
    clock.now += 3min;
    EXPECT_EQ(schedule.Tick(clear), RefreshDecision::Run);
    schedule.SetInterval(600);
    EXPECT_EQ(schedule.IntervalMinutes(), crv::WatchRefreshSchedule::kMaxMinutes);
}

TEST_F(WatchRefreshScheduleTest, NothingToFetchWaitsAnotherInterval)
{
    schedule.SetInterval(1);
    clock.now += 1min;
    RefreshConditions empty;
    empty.hasSymbols = false;
    EXPECT_EQ(schedule.Tick(empty), RefreshDecision::NoSymbols);
    EXPECT_EQ(schedule.Tick(clear), RefreshDecision::NotDue);
    EXPECT_FALSE(schedule.Running());
}

} // namespace
