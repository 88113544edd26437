#include "export/ExportWriter.h"
#include "export/ExportField.h"
#include "pricehistory/StockData.h"
#include "settings/MemoryProfile.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr const char kHeader[] = "Date,Open,High,Low,Close,Volume,Adj. Close*\n";
constexpr const char kMonths[][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A history of `count` days, newest first: day i has close 100 + i and volume 1000 + i,
// dated 28 - (i % 28) of month 12 - (i / 28) % 12 in 2005.
std::string History(int count)
{
    std::ostringstream out;
    out << kHeader;
    for (int i = 0; i < count; ++i) {
        out << 28 - i % 28 << '-' << kMonths[11 - (i / 28) % 12] << "-05," << 99 + i << ".5," << 101 + i << ','
            << 98 + i << ',' << 100 + i << ',' << 1000 + i << ',' << 100 + i << "\n";
    }
    return out.str();
}

// Splits at CRLF and drops the line ends. Empty text gives no lines, while a lone CRLF gives one
// empty line, so the two cases stay apart in a comparison.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            // A last line without its CRLF is marked, so it cannot compare equal to a properly
            // ended one.
            lines.push_back("UNTERMINATED:" + text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

crv::ExportChoices Choices(const std::string& folder, std::vector<int> fields)
{
    crv::ExportChoices choices;
    choices.m_folder = folder;
    choices.m_fields = std::move(fields);
    return choices;
}

struct Fixture {
    TempDir data;
    TempDir out;
    RecordingPrompt prompt;
    crv::MemoryProfile profile;

    crv::ExportChart Chart(const std::string& name, const std::string& bytes)
    {
        return crv::ExportChart{name, data.Write(name + ".stk", bytes)};
    }
};

} // namespace

TEST(ExportWriter, WritesTheFieldsOfARecordInBothDateForms)
{
    Fixture f;
    const crv::ExportChart ibm = f.Chart("IBM", std::string(kHeader) + "1-Apr-05,90.00,92.00,89.50,91.04,5000,91.04\n"
                                                                       "1-Apr-99,10.00,11.00,9.00,10.50,7,10.50\n");
    const CStockData data(ibm.m_path);
    crv::ExportChoices choices = Choices("", {crv::kExportDateMmDdYy, crv::kExportClose, crv::kExportVolume});
    EXPECT_EQ(ExportChartText(data, choices), "04/01/05,91.0400,5000\r\n04/01/99,10.5000,7\r\n");
    choices.m_fields = {crv::kExportDateYyyyMmDd};
    EXPECT_EQ(ExportChartText(data, choices), "20050401\r\n19990401\r\n");
    choices.m_fields = {crv::kExportSymbol, crv::kExportOpen, crv::kExportHigh, crv::kExportLow, crv::kExportAdjClose};
    choices.m_delimiter = crv::ExportChoices::kTab;
    EXPECT_EQ(Lines(ExportChartText(data, choices))[0], "IBM\t90.0000\t92.0000\t89.5000\t91.0400");
}

TEST(ExportWriter, NullAndRepeatedFieldsShapeTheLine)
{
    Fixture f;
    const CStockData data(f.Chart("X", History(1)).m_path);
    const struct {
        std::vector<int> fields;
        int delimiter;
        const char* line;
    } cases[] = {
        {{crv::kExportClose, crv::kExportNull, crv::kExportVolume}, crv::ExportChoices::kComma, "100.0000,,1000"},
        {{crv::kExportClose, crv::kExportNull}, crv::ExportChoices::kComma, "100.0000,"},
        {{crv::kExportNull}, crv::ExportChoices::kComma, ""},
        {{crv::kExportVolume, crv::kExportVolume}, crv::ExportChoices::kComma, "1000,1000"},
        {{crv::kExportVolume, crv::kExportNull, crv::kExportVolume}, crv::ExportChoices::kSpace, "1000  1000"},
    };
    for (const auto& c : cases) {
        crv::ExportChoices choices = Choices("", c.fields);
        choices.m_delimiter = c.delimiter;
        EXPECT_EQ(Lines(ExportChartText(data, choices)), std::vector<std::string>{c.line}) << c.line;
    }
}

TEST(ExportWriter, DaysAndOrderChooseTheRecords)
{
    Fixture f;
    const CStockData data(f.Chart("X", History(300)).m_path);
    ASSERT_EQ(data.m_records.size(), 300u);
    const struct {
        const char* days;
        int order;
        std::size_t lines;
        const char* first;
        const char* last;
    } cases[] = {
        {"510", crv::ExportChoices::kDescending, 300, "1000", "1299"},
        {"3", crv::ExportChoices::kDescending, 3, "1000", "1002"},
        {"3", crv::ExportChoices::kAscending, 3, "1002", "1000"},
        {"510", crv::ExportChoices::kAscending, 300, "1299", "1000"},
        {"0", crv::ExportChoices::kDescending, 0, "", ""},
        {"abc", crv::ExportChoices::kDescending, 0, "", ""},
        {"-4", crv::ExportChoices::kAscending, 0, "", ""},
    };
    for (const auto& c : cases) {
        crv::ExportChoices choices = Choices("", {crv::kExportVolume});
        choices.m_days = c.days;
        choices.m_order = c.order;
        const std::vector<std::string> lines = Lines(ExportChartText(data, choices));
        ASSERT_EQ(lines.size(), c.lines) << c.days;
        if (c.lines > 0) {
            EXPECT_EQ(lines.front(), c.first) << c.days;
            EXPECT_EQ(lines.back(), c.last) << c.days;
        }
    }
}

TEST(ExportWriter, MultipleFilesTakeTheExtensionOfTheSingleName)
{
    Fixture f;
    const std::vector<crv::ExportChart> charts = {f.Chart("AAA", History(2)), f.Chart("BBB", History(3))};
    crv::ExportChoices choices = Choices(f.out.Path().string(), {crv::kExportVolume});
    choices.m_singleName = "data.txt";
    ASSERT_TRUE(ExportCharts(choices, charts, f.prompt));
    EXPECT_EQ(ReadFileBytes(f.out.File("AAA.txt")), "1000\r\n1001\r\n");
    EXPECT_EQ(ReadFileBytes(f.out.File("BBB.txt")), "1000\r\n1001\r\n1002\r\n");
    EXPECT_FALSE(fs::exists(f.out.File("data.txt")));

    choices.m_singleName = "nodot";
    choices.m_days = "0";
    ASSERT_TRUE(ExportCharts(choices, charts, f.prompt));
    // Days 0 still creates the files, empty.
    EXPECT_TRUE(fs::exists(f.out.File("AAA.csv")));
    EXPECT_EQ(fs::file_size(f.out.File("AAA.csv")), 0u);
    EXPECT_TRUE(f.prompt.shown.empty());
}

TEST(ExportWriter, SingleFileHoldsTheChartsOneAfterAnother)
{
    Fixture f;
    f.out.Write("all.csv", "old contents that must go\r\n");
    const std::vector<crv::ExportChart> charts = {f.Chart("AAA", History(2)), f.Chart("BBB", History(1))};
    crv::ExportChoices choices = Choices(f.out.Path().string(), {crv::kExportSymbol, crv::kExportVolume});
    choices.m_fileMode = crv::ExportChoices::kSingleFile;
    choices.m_singleName = "all.csv";
    choices.m_order = crv::ExportChoices::kAscending;
    ASSERT_TRUE(ExportCharts(choices, charts, f.prompt));
    EXPECT_EQ(ReadFileBytes(f.out.File("all.csv")), "AAA,1001\r\nAAA,1000\r\nBBB,1000\r\n");
    EXPECT_FALSE(fs::exists(f.out.File("AAA.csv")));
}

TEST(ExportWriter, AChartWhoseFileCannotBeReadGivesAnEmptyFile)
{
    Fixture f;
    const crv::ExportChart gone{"GONE", f.data.File("GONE.stk")};
    ASSERT_TRUE(ExportCharts(Choices(f.out.Path().string(), {crv::kExportClose}), {gone}, f.prompt));
    EXPECT_TRUE(fs::exists(f.out.File("GONE.csv")));
    EXPECT_EQ(ReadFileBytes(f.out.File("GONE.csv")), "");
}

TEST(ExportWriter, AFileThatCannotBeWrittenStopsTheExportAndKeepsWhatWasWritten)
{
    Fixture f;
    const std::vector<crv::ExportChart> charts = {f.Chart("AAA", History(1)), f.Chart("BBB", History(1)),
                                                  f.Chart("CCC", History(1))};
    // BBB.csv is a folder with content: no file can replace it.
    fs::create_directory(f.out.File("BBB.csv"));
    f.out.Write("BBB.csv/keep", "x");
    f.out.Write("CCC.csv", "older export");
    EXPECT_FALSE(ExportCharts(Choices(f.out.Path().string(), {crv::kExportVolume}), charts, f.prompt));
    EXPECT_EQ(f.prompt.shown, std::vector<std::string>{"Could not open export file."});
    EXPECT_EQ(ReadFileBytes(f.out.File("AAA.csv")), "1000\r\n");
    EXPECT_EQ(ReadFileBytes(f.out.File("BBB.csv/keep")), "x");
    EXPECT_EQ(ReadFileBytes(f.out.File("CCC.csv")), "older export");

    // The same in single-file mode: the old single file stays as it was.
    RecordingPrompt prompt;
    crv::ExportChoices single = Choices(f.out.Path().string(), {crv::kExportVolume});
    single.m_fileMode = crv::ExportChoices::kSingleFile;
    single.m_singleName = "BBB.csv";
    EXPECT_FALSE(ExportCharts(single, charts, prompt));
    EXPECT_EQ(prompt.shown, std::vector<std::string>{"Could not open export file."});
}

TEST(ExportWriter, ChartListIsUpperCasedSortedAndOneEntryPerName)
{
    TempDir dir;
    dir.Write("msft.stk", History(1));
    dir.Write("IBM.STK", History(1));
    dir.Write("aapl.txt", "not a chart");
    dir.Write(".stk", "no name");
    fs::create_directory(dir.File("folder.stk"));
    const std::string older = dir.Write("Dell.stk", History(1));
    // Where the file system ignores letter case (Windows) the two names are one file.
    std::string newer = older;
    if (!fs::exists(dir.File("DELL.stk"))) {
        newer = dir.Write("DELL.stk", History(2));
        fs::last_write_time(older, fs::last_write_time(newer) - std::chrono::hours(1));
    }
    const std::vector<crv::ExportChart> charts = crv::ListExportCharts(dir.Path().string());
    const std::vector<crv::ExportChart> expected = {
        {"DELL", newer}, {"IBM", dir.File("IBM.STK")}, {"MSFT", dir.File("msft.stk")}};
    EXPECT_EQ(charts, expected);
    EXPECT_TRUE(crv::ListExportCharts(dir.File("missing")).empty());
}

TEST(ExportConfirm, EachMissingChoiceKeepsTheDialogOpenAndTheChoicesAreStored)
{
    Fixture f;
    const std::vector<crv::ExportChart> charts = {f.Chart("AAA", History(1))};
    crv::ExportChoices choices = Choices(f.out.Path().string(), {crv::kExportClose});
    choices.m_days = "42";

    EXPECT_EQ(ConfirmAndExport(choices, {}, f.profile, f.prompt), crv::ExportOutcome::kNoChartSelected);
    EXPECT_EQ(f.prompt.shown.back(), "Please select charts to export by\nselecting from the list provided.");
    EXPECT_EQ(f.profile.GetString("export", "days"), "42");
    EXPECT_EQ(f.profile.GetInt("fields", "0", 0), crv::kExportClose);

    choices.m_fields.clear();
    EXPECT_EQ(ConfirmAndExport(choices, charts, f.profile, f.prompt), crv::ExportOutcome::kNoFieldChosen);
    EXPECT_EQ(f.prompt.shown.back(), "Select fields to export using Add button");
    EXPECT_EQ(f.profile.GetInt("export", "fields", -1), 0);
    EXPECT_FALSE(fs::exists(f.out.File("AAA.csv")));
    EXPECT_FALSE(crv::ClosesDialog(crv::ExportOutcome::kNoFieldChosen));
}

TEST(ExportConfirm, AMissingFolderIsCreatedOnlyWhenTheUserAgrees)
{
    Fixture f;
    const std::vector<crv::ExportChart> charts = {f.Chart("AAA", History(1))};
    const std::string folder = f.out.File("Export");
    const crv::ExportChoices choices = Choices(folder, {crv::kExportVolume});

    f.prompt.answers = {crv::PromptAnswer::Cancel};
    EXPECT_EQ(ConfirmAndExport(choices, charts, f.profile, f.prompt), crv::ExportOutcome::kFolderNotCreated);
    EXPECT_EQ(f.prompt.shown.back(), "Export folder does not exist.\nCreate folder?");
    EXPECT_FALSE(fs::exists(folder));

    f.prompt.answers = {crv::PromptAnswer::Ok};
    EXPECT_EQ(ConfirmAndExport(choices, charts, f.profile, f.prompt), crv::ExportOutcome::kExported);
    EXPECT_TRUE(crv::ClosesDialog(crv::ExportOutcome::kExported));
    EXPECT_EQ(ReadFileBytes(folder + "/AAA.csv"), "1000\r\n");
    EXPECT_EQ(f.prompt.shown.size(), 2u);
}

TEST(ExportConfirm, AFolderThatCannotBeCreatedIsReported)
{
    Fixture f;
    const std::vector<crv::ExportChart> charts = {f.Chart("AAA", History(1))};
    f.out.Write("file", "a file, not a folder");
    const std::string cases[] = {f.out.File("no/such/parent"), f.out.File("file/sub"), ""};
    for (const std::string& folder : cases) {
        RecordingPrompt prompt;
        prompt.answers = {crv::PromptAnswer::Ok};
        EXPECT_EQ(ConfirmAndExport(Choices(folder, {crv::kExportVolume}), charts, f.profile, prompt),
                  crv::ExportOutcome::kFolderNotCreated)
            << folder;
        ASSERT_EQ(prompt.shown.size(), 2u);
        EXPECT_EQ(prompt.shown[1],
                  "Could not create folder.\nCheck to make sure upper level folders\nalready created.");
    }
    EXPECT_FALSE(fs::exists(f.out.File("no")));
}

TEST(ExportConfirm, AFailedWriteStillClosesTheDialog)
{
    Fixture f;
    const std::vector<crv::ExportChart> charts = {f.Chart("AAA", History(1))};
    fs::create_directory(f.out.File("AAA.csv"));
    f.out.Write("AAA.csv/keep", "x");
    const crv::ExportOutcome outcome =
        ConfirmAndExport(Choices(f.out.Path().string(), {crv::kExportVolume}), charts, f.profile, f.prompt);
    EXPECT_EQ(outcome, crv::ExportOutcome::kExportFailed);
    EXPECT_TRUE(crv::ClosesDialog(outcome));
    EXPECT_EQ(f.prompt.shown, std::vector<std::string>{"Could not open export file."});
}
