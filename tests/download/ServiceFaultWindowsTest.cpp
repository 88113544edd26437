#include "QuoteServerProcess.h"
#include "download/ProgressDlg.h"
#include "resources/CommandIds.h"
#include "shell/ChildFrame.h"
#include "shell/DownloadController.h"
#include "shell/MainFrame.h"
#include "shell/NwDoc.h"
#include "shell/ShellTestSupport.h"
#include "shell/WatchDownloadCommand.h"
#include "watch/MSFlexGrid.h"
#include "watch/WatchDlg.h"
#include "watch/WatchListFile.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// The program keeps its files in the current folder.
struct CurrentFolder {
    // Initialised before the constructor body changes the folder, so it holds the folder to go
    // back to.
    fs::path previous = fs::current_path();
    explicit CurrentFolder(const fs::path& folder) { fs::current_path(folder); }
    ~CurrentFolder() { fs::current_path(previous); }
};

// Newest day first, the day of the test: the day's quote adds nothing to it.
const std::string kCachedHistory = "Date,Open,High,Low,Close,Volume,Adj. Close*\n"
                                   "4-Apr-05,90.00,91.00,89.00,90.50,1000,90.50\n"
                                   "1-Apr-05,89.00,90.00,88.00,89.50,1200,89.50\n"
                                   "31-Mar-05,88.00,89.00,87.00,88.50,1100,88.50\n";
// The row begins with its line end. The 1.23 after the symbol is what the grid shows in column 1,
// so quotes replaced by a download would be noticed there.
const std::string kOldQuotes = "\r\n\"ZZZ\",1.23,+0.10,1.20,,1.30,1.10,,,,,5000";

enum class Command { NewChart, UpdateAll, UpdateWatchLists };

// The result becomes part of a test name as well as of failure output, so it must be made of
// letters and digits, without spaces.
std::string CommandName(Command command)
{
    switch (command) {
    case Command::NewChart:
        return "NewChart";
    case Command::UpdateAll:
        return "UpdateAll";
    case Command::UpdateWatchLists:
        return "UpdateWatchLists";
    }
    // Reached only for a value that is no enumerator. Without a default case, a compiler can warn
    // when a new command is left out of the switch.
    return {};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Command.
void PrintTo(Command command, std::ostream* out)
{
    *out << CommandName(command);
}

// The program, started in a folder holding zzz.stk (open as a chart), a watch list
// of ZZZ and IBM and the quotes of an earlier download, against crv-quoted with the
// given faults (or, refused, against a port nothing listens on).
struct FaultSession {
    TempDir folder;
    CurrentFolder current{folder.Path()};
    QuoteServerProcess server;
    crv::MemoryProfile profile;
    std::unique_ptr<ShellSession> session;
    std::unique_ptr<crv::DownloadController> downloads;
    CNwDoc* chart = nullptr;

    FaultSession(const Strings& serverArguments, bool refused) : server(WithDay(serverArguments))
    {
        folder.Write("zzz.stk", kCachedHistory);
        folder.Write("quotes.csv", kOldQuotes);
        std::vector<std::unique_ptr<CWatchList>> lists;
        lists.push_back(std::make_unique<CWatchList>());
        lists.back()->m_name = "Tech";
        for (const char* symbol : {"ZZZ", "IBM"}) {
            lists.back()->m_items.push_back(std::make_unique<CWatchItem>());
            lists.back()->m_items.back()->m_symbol = symbol;
        }
        folder.Write("list.wch", crv::WriteWatchListFile(lists, 1));

        const std::string service = refused ? "http://127.0.0.1:" + std::to_string(UnusedPort()) : server.BaseUrl();
        for (const char* key : {"History", "Basic", "Real Time"})
            profile.WriteString("Quote Service", key, service);
        profile.WriteString("Init", "watch", "Tech");
        session = std::make_unique<ShellSession>(profile);
        if (!session->Start())
            return;
        downloads = std::make_unique<crv::DownloadController>(session->Docs(), session->app.MainFrame()->Commands(),
                                                              session->prompt, profile, *session->app.MainFrame());
        AttachWatchDownload(*downloads, session->app.MainFrame()->Commands(), *session->app.MainFrame()->WatchDlg(),
                            session->app.MainFrame()->Settings());
        // A stalled service gives up after a second instead of ten.
        crv::DownloadSettings settings = downloads->Batch().Settings();
        settings.http.receiveTimeoutMs = 1000;
        settings.today = [] { return crv::RequestDate{2005, 4, 4}; };
        downloads->Batch().SetSettings(settings);
        chart = session->Docs().OpenChart(QString::fromStdString(folder.File("zzz.stk")));
        Watch().UpdateQuotes();
    }
    ~FaultSession()
    {
        downloads.reset();
        session.reset();
        ProcessEvents();
    }

    CWatchDlg& Watch() const { return *session->app.MainFrame()->WatchDlg(); }

    // Only starts the command; RunUntilIdle has to follow before results are looked at. New Chart
    // is given its symbol directly, while the two updates take the main window's command path.
    void Run(Command command)
    {
        switch (command) {
        case Command::NewChart:
            downloads->Batch().NewChart("zzz");
            break;
        case Command::UpdateAll:
            session->app.MainFrame()->OnCommand(crv::cmd::UpdateAll);
            break;
        case Command::UpdateWatchLists:
            session->app.MainFrame()->OnCommand(crv::cmd::UpdateWatchLists);
            break;
        }
    }

    // Returns false if the program is still busy after 30 seconds.
    bool RunUntilIdle()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            // Closed dialogs alone are not enough: Cancel closes one while its worker is still
            // waiting for the service.
            if (!downloads->ProgressDlg() && !downloads->WatchProgressDlg() &&
                downloads->Batch().RunningWorkers() == 0) {
                // One more round for events still queued when the last worker ended.
                ProcessEvents();
                return true;
            }
            // processEvents returns at once when nothing is pending, so without the pause this
            // loop would spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // What the open chart shows: its days as file lines.
    Strings ChartDays() const
    {
        // Read from the open document, not from zzz.stk, so the chart and its file are checked
        // separately.
        Strings days;
        for (const CStockRecord& record : chart->m_stockData.m_records)
            days.push_back(record.FormatCsvLine());
        return days;
    }

    Strings GridRow(int row) const
    {
        Strings cells;
        for (int col = 0; col < 7; ++col)
            cells.push_back(Watch().Grid()->GetTextMatrix(row, col).toStdString());
        return cells;
    }

    Strings Messages() const { return session->prompt.shown; }

private:
    // Static because it runs in the initialiser list, before the session's members exist.
    // {"--stall", "zzz"} becomes {"--today", "2005-04-04", "--stall", "zzz"}.
    static Strings WithDay(Strings arguments)
    {
        arguments.insert(arguments.begin(), {"--today", "2005-04-04"});
        return arguments;
    }
};

// One row of the fault table. The name ends up in the test name, and the message lists are
// compared whole, so an empty list means that no message may appear.
struct Fault {
    const char* name;
    Strings serverArguments;
    bool refused;
    Strings chartMessages; // New Chart and Update All
    Strings watchMessages; // Update Watch Lists
};

void PrintTo(const Fault& c, std::ostream* out)
{
    *out << c.name;
}

const char* const kNoData = "No data available for zzz";

// A connection that fails or times out shows no message. An unusable answer is reported by the
// chart commands alone, and the answer of 50,000 bytes by all three, with a different text for the
// watch lists.
const Fault kFaults[] = {
    {"Refused", {}, true, {}, {}},
    {"ResetMidBody", {"--reset", "zzz"}, false, {}, {}},
    {"StalledPastTheTimeOut", {"--stall", "zzz"}, false, {}, {}},
    {"ServerErrorWithBody", {"--http-500", "zzz"}, false, {kNoData}, {}},
    {"ErrorPageOf80Bytes", {"--error-page", "zzz", "--size", "zzz=80"}, false, {kNoData}, {}},
    {"ExactlyTheBufferSize",
     {"--size", "zzz=50000"},
     false,
     {"File overran buffer -- not cached"},
     {"Buffer overrun!"}},
    {"NoLineEnds", {"--no-line-ends", "zzz"}, false, {kNoData}, {}},
    {"BinaryGarbage", {"--garbage", "zzz"}, false, {kNoData}, {}},
};

class ServiceFaultWindows : public ::testing::TestWithParam<std::tuple<Fault, Command>> {};

// Whatever the service does wrong, the cached history, the open chart window and the
// watch window's quotes stay as they were, and the program comes back to rest.
TEST_P(ServiceFaultWindows, KeepTheChartTheCacheAndTheQuotes)
{
    const auto& [fault, command] = GetParam();
    FaultSession s(fault.serverArguments, fault.refused);
    ASSERT_TRUE(s.server.Running());
    ASSERT_TRUE(s.downloads);
    ASSERT_NE(s.chart, nullptr);
    const Strings daysBefore = s.ChartDays();
    ASSERT_EQ(daysBefore.size(), 3u);
    const Strings rowBefore = s.GridRow(1);
    ASSERT_EQ(rowBefore[0], "ZZZ");
    ASSERT_EQ(rowBefore[1], "1.23");

    s.Run(command);
    ASSERT_TRUE(s.RunUntilIdle());

    const std::vector<CNwDoc*> open = s.session->Docs().Documents();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0], s.chart);
    EXPECT_EQ(s.session->Docs().WindowsOf(*s.chart).size(), 1u);
    EXPECT_EQ(s.ChartDays(), daysBefore);
    EXPECT_EQ(ReadFileBytes(s.folder.File("zzz.stk")), kCachedHistory);
    EXPECT_EQ(ReadFileBytes(s.folder.File("quotes.csv")), kOldQuotes);
    EXPECT_EQ(s.GridRow(1), rowBefore);
    EXPECT_EQ(s.Messages(), command == Command::UpdateWatchLists ? fault.watchMessages : fault.chartMessages);
}

INSTANTIATE_TEST_SUITE_P(Faults, ServiceFaultWindows,
                         ::testing::Combine(::testing::ValuesIn(kFaults),
                                            ::testing::Values(Command::NewChart, Command::UpdateAll,
                                                              Command::UpdateWatchLists)),
                         [](const auto& info) {
                             // Gives names such as ResetMidBody_UpdateAll.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    CommandName(std::get<1>(info.param));
                         });

class StalledServiceWindows : public ::testing::TestWithParam<Command> {};

// While the service says nothing, the event loop goes on: a timer keeps firing before
// even the first request is answered, and the progress dialog's Cancel closes it while
// the download is still waiting.
TEST_P(StalledServiceWindows, TimersFireAndCancelWorksWhileTheServiceStalls)
{
    const Command command = GetParam();
    FaultSession s({"--stall", "zzz"}, false);
    ASSERT_TRUE(s.downloads);

    // Counts timer ticks that fall between the arrival of the first request and that of a second
    // one.
    int ticksWhileFirstRequestStalls = 0;
    bool cancelPressed = false;
    bool closedWhileWaiting = false;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const bool waiting = s.downloads->Batch().RunningWorkers() > 0;
        // The watch download has a progress dialog of its own; the two chart commands share the
        // other.
        CProgressDlg* dialog =
            command == Command::UpdateWatchLists ? s.downloads->WatchProgressDlg() : s.downloads->ProgressDlg();
        if (waiting && s.server.Requests().size() == 1)
            ++ticksWhileFirstRequestStalls;
        // Cancel waits for three ticks, which prove that the loop was turning. That the dialog has
        // gone is seen on a later tick, and counts only while a worker is still running.
        if (!cancelPressed && ticksWhileFirstRequestStalls >= 3 && dialog != nullptr) {
            dialog->CancelButton()->click();
            cancelPressed = true;
        } else if (cancelPressed && dialog == nullptr && waiting) {
            closedWhileWaiting = true;
        }
    });
    // Started before the command, so ticks are already due when the first request goes out. At 5
    // ms each, far more than three fit into the one-second time-out.
    timer.start();
    s.Run(command);
    ASSERT_TRUE(s.RunUntilIdle());
    timer.stop();

    EXPECT_GE(ticksWhileFirstRequestStalls, 3);
    EXPECT_TRUE(cancelPressed);
    EXPECT_TRUE(closedWhileWaiting);
    EXPECT_EQ(s.ChartDays().size(), 3u);
    EXPECT_EQ(ReadFileBytes(s.folder.File("zzz.stk")), kCachedHistory);
    EXPECT_EQ(ReadFileBytes(s.folder.File("quotes.csv")), kOldQuotes);
}

INSTANTIATE_TEST_SUITE_P(Commands, StalledServiceWindows,
                         ::testing::Values(Command::NewChart, Command::UpdateAll, Command::UpdateWatchLists),
                         [](const auto& info) { return CommandName(info.param); });

} // namespace
