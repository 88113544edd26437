#include "FileFaultCases.h"
#include "download/LatestQuoteMerge.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Merge = crv::QuoteMerge;

constexpr char kHistory[] = "Date,Open,High,Low,Close,Volume,Adj. Close*\r\n"
                            "1-Apr-05,90.00,91.00,89.00,90.50,1000,90.50\r\n"
                            "31-Mar-05,89.00,90.00,88.00,89.50,900,89.50\r\n";
// The day's quote of 4 April: a later day than the history's newest, so the file is rewritten.
constexpr char kChartQuotes[] = "\r\n\"IBM\",91.04,-0.26,91.50,,91.80,90.60,,,,,5000,,,\"4/4/2005\"";

class LatestQuoteMergeFault : public ::testing::TestWithParam<WriteFault> {};

// The merge has no message of its own (the download batch reports it); it must say
// it failed and leave the history exactly as downloaded.
TEST_P(LatestQuoteMergeFault, LeavesTheHistoryAsItWasAndSaysSo)
{
    TempDir dir;
    const std::string quotes = dir.Write("cquotes.csv", kChartQuotes);
    const std::string path = dir.Write("IBM.stk", kHistory);
    CStockData data(path);
    ASSERT_EQ(data.m_records.size(), 2u);

    WriteFaultSetup fault(GetParam(), path);
    if (!fault.SkipReason().empty())
        GTEST_SKIP() << fault.SkipReason();
    const crv::QuoteMergeResult result = crv::AppendLatestQuote(data, quotes);

    EXPECT_EQ(result.outcome, Merge::WriteFailed);
    EXPECT_TRUE(result.error);
    EXPECT_TRUE(fault.TargetUnchanged());
    EXPECT_TRUE(LeftoverTemporaries(dir.Path()).empty());

    // With the fault gone the same merge goes through.
    fault.Lift();
    if (GetParam() == WriteFault::TargetIsFolder)
        return;
    EXPECT_EQ(crv::AppendLatestQuote(data, quotes).outcome, Merge::Merged);
    EXPECT_EQ(ReadFileBytes(path).rfind("Date,Open,High,Low,Close,Volume,Adj. Close*\r\n4-Apr-05,91.50,", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, LatestQuoteMergeFault, ::testing::ValuesIn(AllWriteFaults()),
                         [](const auto& info) { return std::string(WriteFaultName(info.param)); });

} // namespace
