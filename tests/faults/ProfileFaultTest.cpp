#include "FileFaultCases.h"
#include "export/ExportDlg.h"
#include "resources/CommandIds.h"
#include "settings/PrefDlg.h"
#include "settings/QSettingsProfile.h"
#include "shell/CorvaneApp.h"
#include "shell/MainFrame.h"
#include "shell/PaneFactory.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>

#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

constexpr char kSettingsNotSaved[] = "Your settings could not be saved to ";

// Files larger than the limit cannot be written: the write stops halfway with EFBIG,
// as on a full disk. Holds for root too.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~ScopedFileSizeLimit() { Lift(); }
    void Lift()
    {
        if (m_lifted)
            return;
        m_lifted = true;
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_lifted = false;
};

// The faults the profile's store can meet. QSettings writes its file itself (through
// a temporary file and a rename), so the platform layer's hook does not reach it: a
// full disk is made with a file size limit instead.
enum class ProfileFault { DiskFullHalfway, TargetIsFolder, ReadOnlyFolder };

const char* ProfileFaultName(ProfileFault fault)
{
    switch (fault) {
    case ProfileFault::DiskFullHalfway:
        return "DiskFullHalfway";
    case ProfileFault::TargetIsFolder:
        return "TargetIsFolder";
    case ProfileFault::ReadOnlyFolder:
        return "ReadOnlyFolder";
    }
    return "?";
}

// The fault on the settings file at ini, for as long as the object lives.
class ProfileFaultSetup {
public:
    ProfileFaultSetup(ProfileFault fault, const std::string& ini)
    {
        switch (fault) {
        case ProfileFault::DiskFullHalfway:
            m_limit = std::make_unique<ScopedFileSizeLimit>(64);
            break;
        case ProfileFault::TargetIsFolder:
            m_files = std::make_unique<WriteFaultSetup>(WriteFault::TargetIsFolder, ini);
            break;
        case ProfileFault::ReadOnlyFolder:
            m_files = std::make_unique<WriteFaultSetup>(WriteFault::ReadOnlyFolder, ini);
            break;
        }
    }
    std::string SkipReason() const { return m_files ? m_files->SkipReason() : std::string(); }
    void Lift()
    {
        if (m_limit)
            m_limit->Lift();
        if (m_files)
            m_files->Lift();
    }

private:
    std::unique_ptr<ScopedFileSizeLimit> m_limit;
    std::unique_ptr<WriteFaultSetup> m_files;
};

std::set<std::string> Entries(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Runs `act` on the modal dialog of type D as soon as it is up.
template <typename D> void WhenModal(std::function<void(D&)> act, bool* seen)
{
    QTimer::singleShot(0, [act, seen] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        *seen = dialog != nullptr;
        if (dialog != nullptr)
            act(*dialog);
    });
}

void PressOk(QDialog& dialog)
{
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

void ProcessEvents()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// One run of the program on a settings file in a folder of its own.
class ProfileFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings a previous run left.
        crv::QSettingsProfile previous(QString::fromStdString(ini));
        previous.WriteInt("period", "RSI", 21);
        ASSERT_FALSE(previous.Flush());
    }
    void TearDown() override
    {
        app.reset();
        profile.reset();
        ProcessEvents();
        QDir::setCurrent(m_previousFolder);
    }

    void Start()
    {
        // The watch window reads and writes list.wch in the current folder.
        QDir::setCurrent(QString::fromStdString(data.Path().string()));
        profile = std::make_unique<crv::QSettingsProfile>(QString::fromStdString(ini));
        app = std::make_unique<CCorvaneApp>(*profile, prompt, crv::CreateChartPane);
        ASSERT_TRUE(app->InitInstance({}, [] { return true; }));
    }
    CMainFrame& Frame() { return *app->MainFrame(); }

    void RunPreferences(const std::function<void(CPrefDlg&)>& edit)
    {
        bool seen = false;
        WhenModal<CPrefDlg>(
            [edit](CPrefDlg& sheet) {
                edit(sheet);
                PressOk(sheet);
            },
            &seen);
        Frame().OnCommand(crv::cmd::Preferences);
        ProcessEvents();
        ASSERT_TRUE(seen);
    }

    TempDir settingsFolder;
    TempDir data;
    const std::string ini = settingsFolder.File("Corvane.ini");
    RecordingPrompt prompt;
    std::unique_ptr<crv::QSettingsProfile> profile;
    std::unique_ptr<CCorvaneApp> app;
    QString m_previousFolder = QDir::currentPath();
};

class ProfileSaveAtExit : public ProfileFaultTest, public ::testing::WithParamInterface<ProfileFault> {};

// Everything is recorded at exit; when the settings file cannot be replaced the user
// hears of it once, the file keeps the previous settings, and the values are still
// pending: they are stored by the first flush that works.
TEST_P(ProfileSaveAtExit, KeepsThePreviousSettingsAndTellsOnce)
{
    Start();
    const std::string before = ReadFileBytes(ini);
    ASSERT_NE(before.find("RSI=21"), std::string::npos) << before;
    const std::set<std::string> entries = Entries(settingsFolder.Path());
    Frame().Settings().m_rsiPeriod = 9;

    ProfileFaultSetup fault(GetParam(), ini);
    if (!fault.SkipReason().empty())
        GTEST_SKIP() << fault.SkipReason();
    Frame().close();
    ProcessEvents();
    fault.Lift();

    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].rfind(kSettingsNotSaved, 0), 0u) << prompt.shown[0];
    EXPECT_NE(prompt.shown[0].find("Corvane.ini"), std::string::npos) << prompt.shown[0];
    EXPECT_EQ(Entries(settingsFolder.Path()), entries) << "no temporary file is left";
    if (GetParam() == ProfileFault::TargetIsFolder) {
        EXPECT_EQ(ReadFileBytes(ini + "/keep"), "kept");
        return;
    }
    EXPECT_EQ(ReadFileBytes(ini), before);
    EXPECT_FALSE(profile->Flush());
    EXPECT_NE(ReadFileBytes(ini).find("RSI=9"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Faults, ProfileSaveAtExit,
                         ::testing::Values(ProfileFault::DiskFullHalfway, ProfileFault::TargetIsFolder,
                                           ProfileFault::ReadOnlyFolder),
                         [](const auto& info) { return std::string(ProfileFaultName(info.param)); });

// Preferences OK stores the settings; when that fails the user is told then, and not
// a second time when the same values fail again at exit.
TEST_F(ProfileFaultTest, PreferencesThenExitTellOnlyOnce)
{
    Start();
    WriteFaultSetup fault(WriteFault::TargetIsFolder, ini);
    // A new indicator pane makes the charts reopen, which stores the settings.
    RunPreferences([](CPrefDlg& sheet) {
        sheet.findChild<QComboBox*>(QStringLiteral("m_indicators_1"))->setCurrentIndex(crv::kIndicatorRsi);
    });
    EXPECT_EQ(prompt.shown.size(), 1u);
    Frame().close();
    ProcessEvents();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].rfind(kSettingsNotSaved, 0), 0u) << prompt.shown[0];
    EXPECT_EQ(ReadFileBytes(ini + "/keep"), "kept");
}

// Export through the dialog with an export file that cannot be replaced: one message
// in the whole command, the dialog closes, the older export file stays, the choices
// are stored.
TEST_F(ProfileFaultTest, ExportDialogReportsAFailedFileOnce)
{
    {
        crv::QSettingsProfile choices(QString::fromStdString(ini));
        choices.WriteString("export", "folder", data.File("out"));
        choices.WriteInt("export", "fields", 1);
        choices.WriteInt("fields", "0", 32858);
        ASSERT_FALSE(choices.Flush());
    }
    data.Write("AAA.stk", "Date,Open,High,Low,Close,Volume,Adj. Close*\n1-Apr-05,90.00,91.00,89.00,90.50,1000,90.50\n");
    fs::create_directory(data.File("out"));
    const std::string target = data.Write("out/AAA.csv", "older export\r\n");
    Start();

    for (const WriteFault kind : AllWriteFaults()) {
        SCOPED_TRACE(WriteFaultName(kind));
        prompt.shown.clear();
        WriteFaultSetup fault(kind, target);
        if (!fault.SkipReason().empty())
            continue;
        bool seen = false;
        crv::ExportOutcome outcome = crv::ExportOutcome::kExported;
        bool stillOpen = true;
        WhenModal<CExportDlg>(
            [&outcome, &stillOpen](CExportDlg& dialog) {
                dialog.findChild<QPushButton*>(QStringLiteral("selectAll"))->click();
                PressOk(dialog);
                outcome = dialog.LastOutcome();
                stillOpen = dialog.isVisible();
                if (stillOpen)
                    dialog.reject();
            },
            &seen);
        Frame().OnCommand(crv::cmd::Export);
        ProcessEvents();
        ASSERT_TRUE(seen);
        EXPECT_EQ(outcome, crv::ExportOutcome::kExportFailed);
        EXPECT_FALSE(stillOpen);
        EXPECT_EQ(prompt.shown, std::vector<std::string>{"Could not open export file."});
        EXPECT_TRUE(fault.TargetUnchanged());
        EXPECT_TRUE(LeftoverTemporaries(data.File("out")).empty());
        if (kind == WriteFault::TargetIsFolder) {
            fault.Lift();
            fs::remove_all(target);
            data.Write("out/AAA.csv", "older export\r\n");
        }
    }
    EXPECT_EQ(profile->GetInt("export", "fields", 0), 1);
}

} // namespace
