#include "tool/RenderCommand.h"
#include "support/TempDir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Sixty trading days of a rising price with volume.
std::string History()
{
    std::string text = "Date,Open,High,Low,Close,Volume\n";
    // Newest first: rows 0 to 27 are 28 March down to 1 March, the next 28 are February, and the
    // last four are 28 to 25 January. The close falls from 80 to 50.5 down the file, so it rises
    // with time.
    for (int i = 0; i < 60; ++i) {
        const int day = 28 - i % 28;
        const char* month = i < 28 ? "Mar" : (i < 56 ? "Feb" : "Jan");
        const double close = 80 - i * 0.5;
        char line[128];
        std::snprintf(line, sizeof line, "%d-%s-05,%.2f,%.2f,%.2f,%.2f,%d\n", day, month, close, close + 1, close - 1,
                      close, 100000 + i * 1000);
        text += line;
    }
    return text;
}

} // namespace

TEST(RenderCommand, WritesAPngOfTheAskedSizeWithEveryPane)
{
    TempDir dir;
    crv::RenderOptions options;
    const char* args[] = {"--width", "500", "--height", "400", "--type", "candle", "--panes", "volume,rsi", "--sma"};
    ASSERT_EQ(crv::ParseRenderArguments(9, const_cast<char**>(args), options), "no .stk file given");
    options.path = dir.Write("abc.stk", History());
    options.output = dir.File("chart.png");
    ASSERT_EQ(crv::RunRender(options, stderr), 0);
    QImage image(QString::fromStdString(options.output));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(500, 400));
    // The up-day volume bars are red, the price candles red too; the RSI line is red.
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 100);
}

TEST(RenderCommand, RefusesBadArgumentsAndUnreadableFiles)
{
    const struct {
        std::vector<const char*> args;
        const char* problem;
    } cases[] = {
        {{"a.stk"}, "no output file given (-o chart.png)"},
        {{"a.stk", "-o", "x.png", "--type", "pie"}, "--type takes line, hlc, ohlc or candle"},
        {{"a.stk", "-o", "x.png", "--panes", "volume,foo"}, "unknown pane \"foo\""},
        {{"a.stk", "-o", "x.png", "--width", "0"}, "--width takes a number of pixels from 1 to 10000"},
        {{"a.stk", "-o", "x.png", "--span", "100"}, "--span takes 63, 126, 252 or 504"},
        {{"a.stk", "-o", "x.png", "--panes", "rsi,rsi,rsi,rsi,rsi,rsi,rsi"}, "at most six indicator panes"},
        {{"a.stk", "-o", "x.png", "--panes", "macd", "--span", "63"}, ""},
        {{"a.stk", "-o", "x.png", "--from", "2005-02-01", "--period", "weekly"}, ""},
        {{"a.stk", "-o", "x.png", "--from", "2005-02-01", "--to", "2005-01-31"}, "--from is later than --to"},
        {{"a.stk", "-o", "x.png", "--period", "hourly"}, "--period takes daily, weekly or monthly"},
    };
    for (const auto& c : cases) {
        crv::RenderOptions options;
        EXPECT_EQ(
            crv::ParseRenderArguments(static_cast<int>(c.args.size()), const_cast<char**>(c.args.data()), options),
            c.problem);
    }
    TempDir dir;
    crv::RenderOptions options;
    options.path = dir.File("missing.stk");
    options.output = dir.File("chart.png");
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(crv::RunRender(options, err), 1);
    std::fclose(err);
    EXPECT_EQ(ReadFileBytes(options.output), "");
}

TEST(RenderCommand, LogDarkAndModernReachTheChart)
{
    TempDir dir;
    const std::string path = dir.Write("abc.stk", History());
    const std::string output = dir.File("chart.png");
    const char* args[] = {path.c_str(), "-o",  output.c_str(), "--width", "500",
                          "--height",   "400", "--log",        "--dark",  "--modern"};
    crv::RenderOptions options;
    ASSERT_EQ(crv::ParseRenderArguments(10, const_cast<char**>(args), options), "");
    EXPECT_TRUE(options.log);
    EXPECT_TRUE(options.dark);
    EXPECT_TRUE(options.modern);
    ASSERT_EQ(crv::RunRender(options, stderr), 0);
    QImage image(QString::fromStdString(output));
    ASSERT_FALSE(image.isNull());
    // a dark window: the corners and most of the picture are dark
    EXPECT_LT(image.pixelColor(2, 2).lightness(), 60);
    EXPECT_LT(image.pixelColor(image.width() - 3, image.height() - 3).lightness(), 60);
    // the history rises day by day: the modern look draws its bars, the volume bars
    // and the tag in its green, and none of the classic red is left
    int classicRed = 0;
    int modernGreen = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            classicRed += c == QColor(255, 0, 0);
            modernGreen += c == QColor(60, 196, 120);
        }
    }
    EXPECT_EQ(classicRed, 0);
    EXPECT_GT(modernGreen, 100);
    // Without the switches the same chart is the classic one on white.
    crv::RenderOptions plain;
    const char* plainArgs[] = {path.c_str(), "-o", output.c_str()};
    ASSERT_EQ(crv::ParseRenderArguments(3, const_cast<char**>(plainArgs), plain), "");
    EXPECT_FALSE(plain.log || plain.dark || plain.modern);
    ASSERT_EQ(crv::RunRender(plain, stderr), 0);
    EXPECT_EQ(QImage(QString::fromStdString(output)).pixelColor(2, 2), QColor(Qt::white));
}

TEST(RenderCommand, AWindowOfWeeksAndOneWithoutBars)
{
    TempDir dir;
    crv::RenderOptions options;
    options.path = dir.Write("abc.stk", History());
    options.output = dir.File("weeks.png");
    options.from = 20050201;
    options.period = crv::BarPeriod::Weekly;
    ASSERT_EQ(crv::RunRender(options, stderr), 0);
    EXPECT_FALSE(QImage(QString::fromStdString(options.output)).isNull());

    options.output = dir.File("none.png");
    options.from = 20060101;
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(crv::RunRender(options, err), 1);
    std::fclose(err);
    EXPECT_EQ(ReadFileBytes(options.output), "");
}
