#include "tool/DumpCommand.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Dump(const std::string& path, crv::BarPeriod period)
{
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(crv::RunDump(path, out, period), 0);
    std::rewind(out);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        text.append(buffer, n);
    std::fclose(out);
    return text.substr(text.find("records:"));
}

} // namespace

TEST(DumpCommand, BarsOfWeeksAndMonths)
{
    TempDir dir;
    // Monday 31 March and Tuesday 1 April 2025 (one week, two months), and the
    // Friday before.
    const std::string path = dir.Write("abc.stk", "Date,Open,High,Low,Close,Volume,Adj. Close*\n"
                                                  "1-Apr-25,12,14,11,13,300,6.5\n"
                                                  "31-Mar-25,10,12,9,11,200,11\n"
                                                  "28-Mar-25,9,10,8,9.5,100,9.5\n");
    const std::string header =
        "index,month,day,year,open,high,low,close,volume,adjClose,adjRatio,GetClose,GetOpen,GetHigh,GetLow\n";
    EXPECT_EQ(Dump(path, crv::BarPeriod::Weekly), "records: 2\n" + header +
                                                      "0,4,1,25,10,14,9,13,500,6.5,0.5,6.5,5,7,4.5\n"
                                                      "1,3,28,25,9,10,8,9.5,100,9.5,1,9.5,9,10,8\n");
    EXPECT_EQ(Dump(path, crv::BarPeriod::Monthly), "records: 2\n" + header +
                                                       "0,4,1,25,12,14,11,13,300,6.5,0.5,6.5,6,7,5.5\n"
                                                       "1,3,31,25,9,12,8,11,300,11,1,11,9,12,8\n");
}
