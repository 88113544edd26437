#include "tool/IndicatorsCommand.h"
#include "settings/ChartSettings.h"
#include "support/TempDir.h"
#include "tool/SettingsOverride.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

// Runs the command with its output captured in temporary files.
struct CommandResult {
    int code = 0;
    std::string out;
    std::string err;
};

// Reads the file from its start and closes it, so the caller must not use the handle again.
std::string ReadAll(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    std::fclose(file);
    return text;
}

CommandResult RunWith(const crv::IndicatorsOptions& options)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    CommandResult run;
    run.code = crv::RunIndicators(options, out, err);
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
}

// Matches the prefix only at the start of a line, and returns the lines without their line breaks.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

// Thirty trading days in June (file order: newest first), closing from 41 up to 70.
std::string History()
{
    std::string text = "Date,Open,High,Low,Close,Volume\n";
    // The first row is "30-Jun-05,70,71,69,70,1000" and the last is "1-Jun-05,41,42,40,41,1029".
    int day = 30;
    for (int i = 0; i < 30; ++i, --day) {
        const int close = 70 - i;
        text += std::to_string(day) + "-Jun-05," + std::to_string(close) + "," + std::to_string(close + 1) + "," +
                std::to_string(close - 1) + "," + std::to_string(close) + "," + std::to_string(1000 + i) + "\n";
    }
    return text;
}

} // namespace

TEST(IndicatorsCommand, OneBlockPerPaneInOrder)
{
    TempDir dir;
    crv::IndicatorsOptions options;
    options.path = dir.Write("abc.stk", History());
    options.span = 63;
    options.settings = {"RSI=9"};
    const CommandResult run = RunWith(options);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(LinesStartingWith(run.out, "pane "),
              (std::vector<std::string>{"pane price", "pane macd", "pane macdhist", "pane momentum", "pane rsi",
                                        "pane stochastic", "pane slowstochastic", "pane volume"}));
    EXPECT_EQ(LinesStartingWith(run.out, "title ").front(), "title ABC 06/30/05");
    // Closes rise by 1 a day: momentum 12 is 12 wherever it is computed.
    const std::string momentum = run.out.substr(run.out.find("pane momentum"));
    EXPECT_NE(momentum.find("axis -1 13\nlabel 1 0\nseries 0 first 0 shown 1 values 0 0 0 0 0 0 0 0 0 0 0 0 12 12"),
              std::string::npos);
    // RSI 9 over a rising close: 50 for the first ten days, then 100.
    const std::string rsi = run.out.substr(run.out.find("pane rsi"));
    EXPECT_NE(rsi.find("series 0 first 0 shown 1 values 50 50 50 50 50 50 50 50 50 50 100 100"), std::string::npos);
    EXPECT_NE(rsi.find("label 100 \n"), std::string::npos);
    // SMA 50 and 200 and EMA 50 are longer than the history: hidden, so no values.
    const std::string price = run.out.substr(0, run.out.find("pane macd"));
    EXPECT_EQ(LinesStartingWith(price, "series ").size(), 7u); // prices, EMA 13, two bands
    EXPECT_NE(price.find("series 6 first 0 shown 1 values"), std::string::npos);
    EXPECT_NE(price.find("series 9 first 19 shown 1 values"), std::string::npos);
}

TEST(IndicatorsCommand, MissingCompareFileIsReportedAndTheLineLeftOut)
{
    TempDir dir;
    crv::IndicatorsOptions options;
    options.path = dir.Write("abc.stk", History());
    options.compare = "zz9";
    const CommandResult run = RunWith(options);
    ASSERT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "crvtool: No data for comparison ticker ZZ9.\nOpen a chart for ZZ9 first.\n");
    EXPECT_EQ(run.out.find("series 8 "), std::string::npos);
}

// "Charts to compare are not updated. Continue anyway?" cannot be asked on a command
// line: --stale-compare answers it, and without it the line is left out with a word.
TEST(IndicatorsCommand, ACompareFileOfAnotherDayIsDrawnOnlyWithStaleCompare)
{
    TempDir dir;
    crv::IndicatorsOptions options;
    options.path = dir.Write("abc.stk", History());
    const std::string compare = dir.Write("MSFT.stk", History());
    std::filesystem::last_write_time(compare, std::filesystem::last_write_time(options.path) - std::chrono::hours(72));
    options.compare = "msft";
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const CommandResult declined = RunWith(options);
    options.staleCompare = true;
    const CommandResult drawn = RunWith(options);
    std::filesystem::current_path(previous);

    ASSERT_EQ(declined.code, 0);
    EXPECT_EQ(declined.err, "crvtool: the compare line is left out: msft and " + options.path +
                                " were not updated on the same day (--stale-compare draws it)\n");
    EXPECT_EQ(declined.out.find("series 8 "), std::string::npos);
    ASSERT_EQ(drawn.code, 0);
    EXPECT_EQ(drawn.err, "");
    EXPECT_NE(drawn.out.find("series 8 first 0 shown 1 values"), std::string::npos);

    const char* args[] = {"x.stk", "--stale-compare"};
    crv::IndicatorsOptions parsed;
    EXPECT_EQ(crv::ParseIndicatorsArguments(2, const_cast<char**>(args), parsed), "");
    EXPECT_TRUE(parsed.staleCompare);
}

TEST(IndicatorsCommand, BadInputIsRefusedWithAReason)
{
    TempDir dir;
    crv::IndicatorsOptions options;
    options.path = dir.File("missing.stk");
    CommandResult run = RunWith(options);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("missing.stk"), std::string::npos);

    options.path = dir.Write("abc.stk", History());
    options.settings = {"compare=1"};
    run = RunWith(options);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("SECTION/KEY"), std::string::npos);
    EXPECT_TRUE(run.out.empty());

    const char* args[] = {"x.stk", "--span", "100"};
    crv::IndicatorsOptions parsed;
    EXPECT_NE(crv::ParseIndicatorsArguments(3, const_cast<char**>(args), parsed), "");
}

TEST(SettingsOverride, KeysOfTheProfileLayout)
{
    const struct {
        const char* assignment;
        bool accepted;
        int CChartSettings::*field;
        int value;
    } cases[] = {
        {"RSI=9", true, &CChartSettings::m_rsiPeriod, 9},
        {"Stochastic %D Smoothing=1", true, &CChartSettings::m_stochDSmoothing, 1},
        {"price/compare=1", true, &CChartSettings::m_showCompare, 1},
        {"Line Colors/compare=3", true, &CChartSettings::m_colorCompare, 3},
        {"RSI=nine", false, &CChartSettings::m_rsiPeriod, 14},
        {"compare=1", false, &CChartSettings::m_showCompare, 0},
        {"NoSuchKey=1", false, nullptr, 0},
        {"RSI", false, nullptr, 0},
    };
    for (const auto& c : cases) {
        CChartSettings settings;
        const std::string problem = crv::ApplySettingsOverride(settings, c.assignment);
        EXPECT_EQ(problem.empty(), c.accepted) << c.assignment << ": " << problem;
        if (c.field) {
            EXPECT_EQ(settings.*c.field, c.value) << c.assignment;
        }
    }
    CChartSettings settings;
    EXPECT_EQ(crv::ApplySettingsOverride(settings, "Ticker=msft"), "");
    EXPECT_EQ(settings.m_compareTicker, "msft");
    EXPECT_EQ(crv::ApplySettingsOverride(settings, "ind2=4"), "");
    EXPECT_EQ(settings.m_indicators[1], 4);
}

TEST(IndicatorsCommand, WindowAndPeriodArguments)
{
    struct Case {
        std::vector<std::string> args;
        std::string problem; // "" when accepted
        int from, to;
        crv::BarPeriod period;
    };
    const Case cases[] = {
        {{"a.stk", "--from", "2005-06-01", "--to", "2005-06-30"}, "", 20050601, 20050630, crv::BarPeriod::Daily},
        {{"a.stk", "--to", "2005-06-10", "--period", "weekly"}, "", 0, 20050610, crv::BarPeriod::Weekly},
        {{"a.stk", "--from", "2005-06-10", "--period", "monthly"}, "", 20050610, 0, crv::BarPeriod::Monthly},
        {{"a.stk", "--from", "2005-06-10", "--to", "2005-06-10"}, "", 20050610, 20050610, crv::BarPeriod::Daily},
        {{"a.stk", "--from", "2005-06-11", "--to", "2005-06-10"}, "--from is later than --to", 0, 0, {}},
        {{"a.stk", "--from", "2005-6-1"}, "--from takes a date as YYYY-MM-DD", 0, 0, {}},
        {{"a.stk", "--to", "2005-02-29"}, "--to takes a date as YYYY-MM-DD", 0, 0, {}},
        {{"a.stk", "--to", "2005-13-01"}, "--to takes a date as YYYY-MM-DD", 0, 0, {}},
        {{"a.stk", "--from"}, "--from takes a date as YYYY-MM-DD", 0, 0, {}},
        {{"a.stk", "--period", "yearly"}, "--period takes daily, weekly or monthly", 0, 0, {}},
        {{"a.stk", "--span", "63", "--from", "2005-06-01"}, "--span and --from/--to exclude each other", 0, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        std::vector<std::string> args = c.args;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        crv::IndicatorsOptions options;
        const std::string problem = crv::ParseIndicatorsArguments(static_cast<int>(argv.size()), argv.data(), options);
        EXPECT_EQ(problem, c.problem) << c.args[1];
        if (!c.problem.empty())
            continue;
        EXPECT_EQ(options.from, c.from);
        EXPECT_EQ(options.to, c.to);
        EXPECT_EQ(options.period, c.period);
    }
}

TEST(IndicatorsCommand, AWindowOfDatesAndWeeklyBars)
{
    TempDir dir;
    crv::IndicatorsOptions options;
    options.path = dir.Write("abc.stk", History());
    options.from = 20050613;
    options.to = 20050617;
    options.settings = {"Momentum=2"};
    const CommandResult run = RunWith(options);
    ASSERT_EQ(run.code, 0) << run.err;
    // The title is dated by the window's last day; closes rise by 1 a day from 41 on 1 June.
    EXPECT_EQ(LinesStartingWith(run.out, "title ").front(), "title ABC 06/17/05");
    EXPECT_NE(run.out.find("series 0 first 0 shown 1 values 53 54 55 56 57\n"), std::string::npos);
    EXPECT_NE(run.out.find("pane momentum\ntitle Momentum\naxis -1 3\nlabel 1 0\nseries 0 first 0 shown 1 values "
                           "2 2 2 2 2\n"),
              std::string::npos);

    // Every day of the history is a "day" of June 2005, one to thirty: as weeks
    // (Monday to Sunday) they end on 5, 12, 19, 26 and 30 June.
    options.from = 0;
    options.to = 20050625;
    options.period = crv::BarPeriod::Weekly;
    const CommandResult weekly = RunWith(options);
    ASSERT_EQ(weekly.code, 0) << weekly.err;
    EXPECT_EQ(LinesStartingWith(weekly.out, "title ").front(), "title ABC 06/19/05");
    EXPECT_NE(weekly.out.find("series 0 first 0 shown 1 values 45 52 59\n"), std::string::npos);
    EXPECT_NE(weekly.out.find("pane momentum\ntitle Momentum\naxis -1 15\nlabel 1 0\nseries 0 first 0 shown 1 values "
                              "0 0 14\n"),
              std::string::npos);

    // A window without a bar is refused.
    options.from = 20050701;
    options.to = 0;
    const CommandResult none = RunWith(options);
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.err.find("no weekly bar in the window"), std::string::npos);
}
