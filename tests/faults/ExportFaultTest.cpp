#include "FileFaultCases.h"
#include "export/ExportField.h"
#include "export/ExportWriter.h"
#include "settings/MemoryProfile.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr char kHistory[] = "Date,Open,High,Low,Close,Volume,Adj. Close*\n"
                            "1-Apr-05,90.00,91.00,89.00,90.50,1000,90.50\n";
constexpr char kCouldNotOpen[] = "Could not open export file.";

struct ExportCase {
    const char* name;
    bool singleFile;
};

class ExportFault : public ::testing::TestWithParam<std::tuple<ExportCase, WriteFault>> {};

// The first export file that cannot be written stops the export with one message; the
// older file of that name stays, and the export is not reported as done.
TEST_P(ExportFault, StopsWithOneMessageAndKeepsTheOlderFile)
{
    const auto& [mode, kind] = GetParam();
    TempDir data;
    TempDir out;
    const std::vector<crv::ExportChart> charts = {{"AAA", data.Write("AAA.stk", kHistory)},
                                                  {"BBB", data.Write("BBB.stk", kHistory)}};
    crv::ExportChoices choices;
    choices.m_folder = out.Path().string();
    choices.m_fields = {crv::kExportVolume};
    choices.m_fileMode = mode.singleFile ? crv::ExportChoices::kSingleFile : crv::ExportChoices::kMultipleFiles;
    choices.m_singleName = "all.csv";
    const std::string target = out.Write(mode.singleFile ? "all.csv" : "AAA.csv", "older export\r\n");
    const std::string next = out.File("BBB.csv");

    WriteFaultSetup fault(kind, target);
    if (!fault.SkipReason().empty())
        GTEST_SKIP() << fault.SkipReason();
    crv::MemoryProfile profile;
    RecordingPrompt prompt;
    const crv::ExportOutcome outcome = ConfirmAndExport(choices, charts, profile, prompt);

    EXPECT_EQ(outcome, crv::ExportOutcome::kExportFailed);
    EXPECT_EQ(prompt.shown, std::vector<std::string>{kCouldNotOpen});
    EXPECT_TRUE(fault.TargetUnchanged());
    EXPECT_TRUE(LeftoverTemporaries(out.Path()).empty());
    // The export stopped at the first file: the next chart was not written.
    EXPECT_FALSE(std::filesystem::exists(next));
}

const ExportCase kModes[] = {{"MultipleFiles", false}, {"SingleFile", true}};

INSTANTIATE_TEST_SUITE_P(Faults, ExportFault,
                         ::testing::Combine(::testing::ValuesIn(kModes), ::testing::ValuesIn(AllWriteFaults())),
                         [](const auto& info) {
                             // Joins both parameters into a name such as SingleFile_RenameFails.
                             // Test names have to be unique and may hold only letters, digits and
                             // underscores.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    WriteFaultName(std::get<1>(info.param));
                         });

} // namespace
