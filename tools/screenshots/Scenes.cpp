#include "Scenes.h"

#include "ScriptedPrompt.h"

#include "download/ProgressDlg.h"
#include "graph/DataBoxDlg.h"
#include "graph/DataBoxWindow.h"
#include "graph/GraphWnd.h"
#include "platform/AtomicFile.h"
#include "resources/CommandIds.h"
#include "settings/ChartSettings.h"
#include "settings/MemoryProfile.h"
#include "settings/PrefDlg.h"
#include "settings/QuoteServiceAddresses.h"
#include "shell/ChildFrame.h"
#include "shell/CorvaneApp.h"
#include "shell/DialogDockBar.h"
#include "shell/DownloadController.h"
#include "shell/ImportDlg.h"
#include "shell/LibraryInit.h"
#include "shell/MainFrame.h"
#include "shell/NwDoc.h"
#include "shell/PaneFactory.h"
#include "shell/QuickChartDlg.h"
#include "shell/WatchDownloadCommand.h"
#include "watch/MSFlexGrid.h"
#include "watch/SymbolEdit.h"
#include "watch/WatchDlg.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QWheelEvent>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace cmd = crv::cmd;

namespace {

constexpr int kDownloadTimeoutMs = 60000;

// Returns false so that a scene can end with shown || Fail(...), which prints only when shown is
// false.
bool Fail(const char* what)
{
    std::fprintf(stderr, "crv-screenshots: %s\n", what);
    return false;
}

// The defaults a user would pick for a full chart: candles with both kinds of moving
// average, Bollinger bands and the compare line, over volume, MACD and RSI.
void WriteChartDefaults(crv::MemoryProfile& profile, const std::string& service)
{
    CChartSettings settings;
    settings.m_indicators = {crv::kIndicatorVolume, crv::kIndicatorMacd, crv::kIndicatorRsi, 0, 0, 0};
    settings.m_priceType = crv::kPriceCandlestick;
    settings.m_timeline = 1;
    settings.m_showSma = 1;
    settings.m_showBollinger = 1;
    settings.m_showCompare = 1;
    settings.SaveSettings(profile);
    crv::QuoteServiceAddresses urls;
    urls.m_history = urls.m_basic = urls.m_realTime = service;
    urls.Save(profile);
}

// The quote file's time is shown under the list chooser; pin it to the session's day.
void PinFileTime(const std::filesystem::path& path, const SceneOptions& options)
{
    std::tm local{};
    // tm counts years from 1900 and months from 0: 15 March 2024 becomes 124, 2 and 15.
    local.tm_year = options.year - 1900;
    local.tm_mon = options.month - 1;
    local.tm_mday = options.day;
    local.tm_hour = 16;
    local.tm_min = 5;
    // With -1 mktime works out itself whether summer time holds on that day, so the time is 16:05
    // local at any season.
    local.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
    std::error_code error;
    // The error_code overload does not throw: if the time cannot be set, the run goes on with the
    // time the file has.
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(when), error);
}

CChildFrame* FrameOf(CMainFrame& frame, const std::string& symbol)
{
    for (CChildFrame* chart : frame.ChartFrames())
        if (chart->Document().m_stockData.m_symbol == symbol)
            return chart;
    return nullptr;
}

// A click of the left button at a point of a widget, as the mouse would give it.
void Click(QWidget& widget, const QPoint& at)
{
    const QPointF local(at);
    const QPointF global(widget.mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    // On release the left button is still named as the cause but no longer counts as held, hence
    // NoButton.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

class Session {
public:
    explicit Session(const SceneOptions& options)
        : m_options(options), m_pictures(options.outFolder, options.width),
          m_app(m_profile, m_prompt, crv::CreateChartPane)
    {
    }

    bool Run()
    {
        WriteChartDefaults(m_profile, m_options.service);
        if (!m_app.InitInstance({}, [this] { return m_network.Initialise(); }))
            return Fail("Corvane did not start");
        m_frame = m_app.MainFrame();
        m_downloads = std::make_unique<crv::DownloadController>(m_frame->Documents(), m_frame->Commands(), m_prompt,
                                                                m_profile, *m_frame);
        AttachWatchDownload(*m_downloads, m_frame->Commands(), *m_frame->WatchDlg(), m_frame->Settings());
        crv::DownloadSettings settings = m_downloads->Batch().Settings();
        const crv::RequestDate today{m_options.year, m_options.month, m_options.day};
        settings.today = [today] { return today; };
        m_downloads->Batch().SetSettings(settings);

        m_frame->showNormal();
        // Two pixels of the picture go to the frame drawn round the window.
        m_frame->setGeometry(0, 0, m_options.width - 2, m_options.height);
        Settle();
        return NewChart() && WatchList() && MainWindow() && UpdateAll() && Crosshair() && Navigation() &&
               Preferences() && Export() && PrintPreview() && ImportPreview() && !m_pictures.Failed();
    }

    const std::vector<std::string>& Messages() const { return m_prompt.m_messages; }

private:
    bool BatchOver()
    {
        // An empty queue is not enough: the last items may have left it and still be with a
        // worker.
        return !m_downloads->Batch().ProgressDialogOpen() && m_downloads->Batch().DownloadQueue().empty() &&
               m_downloads->Batch().RunningWorkers() == 0;
    }

    // File > New Chart: the symbols typed into Quick Chart are fetched and opened.
    bool NewChart()
    {
        const bool shown = WithModalDialog([this] { m_frame->OnCommand(cmd::NewChart); },
                                           [this](QWidget& dialog) {
                                               auto* quick = qobject_cast<CQuickChartDlg*>(&dialog);
                                               if (quick == nullptr)
                                                   return;
                                               quick->SymbolEdit()->setText(QStringLiteral("^SPX IBM MSFT"));
                                               Settle();
                                               m_pictures.Save(dialog, QStringLiteral("new-chart"));
                                               quick->accept();
                                           });
        if (!shown)
            return Fail("the Quick Chart dialog did not come up");
        // The first symbol is being fetched now; its answer is handled once events run.
        if (CProgressDlg* progress = m_downloads->ProgressDlg())
            m_pictures.Save(*progress, QStringLiteral("progress"));
        if (!WaitUntil([this] { return BatchOver() && m_frame->ChartFrames().size() == 3; }, kDownloadTimeoutMs))
            return Fail("New Chart did not open three charts");
        // The index was only wanted for the compare line.
        if (CChildFrame* index = FrameOf(*m_frame, "^SPX"))
            m_frame->Documents().Close(index->Document());
        Settle();
        return FrameOf(*m_frame, "IBM") != nullptr || Fail("no IBM chart");
    }

    // A watch list named by the user, symbols typed into its grid, then Watch > Update
    // Watch Lists, and the list sorted by the change of the day.
    bool WatchList()
    {
        CWatchDlg* watch = m_frame->WatchDlg();
        m_prompt.m_texts.push_back("Technology");
        m_frame->OnCommand(cmd::NewWatchList);
        const char* const symbols[] = {"IBM", "MSFT", "AAPL", "ORCL", "INTC", "CSCO", "HPQ", "TXN"};
        int row = 1;
        for (const char* symbol : symbols) {
            // As a click on the cell does: the editor opens on that row.
            watch->OpenEditor(row++);
            watch->Editor()->setText(QString::fromLatin1(symbol));
            watch->CommitEdit();
        }
        // Price alerts: IBM's fires at its first price, MSFT's waits far above.
        crv::PriceAlert fires;
        fires.above = crv::AlertLevel{1, false};
        watch->SetAlert(1, fires);
        crv::PriceAlert waits;
        waits.above = crv::AlertLevel{10000, false};
        watch->SetAlert(2, waits);
        bool arrived = false;
        QObject::connect(m_downloads.get(), &crv::DownloadController::quotesArrived, [&arrived] { arrived = true; });
        m_frame->OnCommand(cmd::UpdateWatchLists);
        if (!WaitUntil([&arrived] { return arrived; }, kDownloadTimeoutMs))
            return Fail("the watch-list quotes did not arrive");
        PinFileTime(watch->Model().QuoteFile(), m_options);
        watch->SortByColumn(2);
        Settle();
        if (watch->Grid()->GetTextMatrix(1, 1).isEmpty())
            return Fail("the watch grid shows no quotes");
        // Widened for the picture, as a user drags the bar's edge, so that every column shows.
        CDialogDockBar* bar = m_frame->WatchBar();
        const int width = bar->width();
        auto* table = watch->Grid()->findChild<QTableWidget*>();
        const int columns = table != nullptr ? table->horizontalHeader()->length() : 500;
        m_frame->resizeDocks({bar}, {columns + 60}, Qt::Horizontal);
        Settle();
        const bool saved = m_pictures.Save(*bar, QStringLiteral("watch-list"));
        m_frame->resizeDocks({bar}, {width}, Qt::Horizontal);
        Settle();
        return saved;
    }

    bool MainWindow()
    {
        CChildFrame* ibm = FrameOf(*m_frame, "IBM");
        m_frame->MdiArea()->setActiveSubWindow(ibm);
        Settle();
        Settle(300);
        return m_pictures.Save(*m_frame, QStringLiteral("main-window"));
    }

    // Charts > Update All: every chart of the folder fetched again and redrawn.
    bool UpdateAll()
    {
        m_frame->OnCommand(cmd::UpdateAll);
        // BatchOver is asked before any events run, so the wait ends at once if the command has
        // queued nothing by then.
        if (!WaitUntil([this] { return BatchOver(); }, kDownloadTimeoutMs))
            return Fail("Update All did not end");
        Settle();
        return true;
    }

    // The IBM chart zoomed in with the wheel around a bar, and the mouse resting over a
    // bar: the legend of every pane shows its values.
    bool Navigation()
    {
        CChildFrame* ibm = FrameOf(*m_frame, "IBM");
        m_frame->MdiArea()->setActiveSubWindow(ibm);
        auto* graph = ibm->Panes().front()->findChild<CGraphWnd*>();
        if (graph == nullptr)
            return Fail("the price pane has no graph window");
        Settle();
        const QPointF at(graph->width() * 6 / 10, graph->height() / 2);
        for (int notch = 0; notch < 4; ++notch) {
            QWheelEvent wheel(at, graph->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(graph, &wheel);
        }
        Settle();
        QMouseEvent move(QEvent::MouseMove, at, graph->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(graph, &move);
        Settle(300);
        if (graph->Legend().empty())
            return Fail("the mouse over the chart shows no legend");
        const bool saved = m_pictures.Save(*m_frame, QStringLiteral("navigation"));
        CNwDoc& doc = ibm->Document();
        doc.ShowSpan(doc.m_timeline);
        Settle();
        return saved;
    }

    // The crosshair placed on the price pane, with the data box over the chart.
    bool Crosshair()
    {
        m_frame->OnCommand(cmd::Crosshair);
        CChildFrame* ibm = FrameOf(*m_frame, "IBM");
        auto* graph = ibm->Panes().front()->findChild<CGraphWnd*>();
        if (graph == nullptr)
            return Fail("the price pane has no graph window");
        Settle();
        Click(*graph, QPoint(graph->width() * 7 / 10, graph->height() / 2));
        Settle(300);
        crv::DataBoxWindow* box = g_dataBox.Window();
        if (box == nullptr || box->ValueText(crv::DataBoxWindow::kClose).isEmpty())
            return Fail("the data box shows nothing");
        const bool saved =
            m_pictures.Save(PictureWriter::GrabWithWindowsOnTop(*m_frame, {box}), QStringLiteral("crosshair"));
        m_frame->OnCommand(cmd::Crosshair);
        Settle();
        return saved;
    }

    // Charts > Preferences...: three pages of the sheet, then Cancel.
    bool Preferences()
    {
        // The sheet shows the addresses a new user has, not the simulator's passing port.
        crv::QuoteServiceAddresses defaults;
        defaults.Save(m_profile);
        const bool shown =
            WithModalDialog([this] { m_frame->OnCommand(cmd::Preferences); },
                            [this](QWidget& dialog) {
                                auto* sheet = qobject_cast<CPrefDlg*>(&dialog);
                                if (sheet == nullptr)
                                    return;
                                // Charts, Indicators and Watch Lists: the pages the guide shows.
                                const std::pair<int, const char*> pages[] = {{0, "preferences-charts"},
                                                                             {2, "preferences-indicators"},
                                                                             {4, "preferences-watch-lists"}};
                                for (const auto& [page, name] : pages) {
                                    sheet->Tabs()->setCurrentIndex(page);
                                    Settle();
                                    m_pictures.Save(dialog, QString::fromLatin1(name));
                                }
                                sheet->reject();
                            });
        return shown || Fail("the Preferences sheet did not come up");
    }

    // Charts > Export...: the cached charts and the fields, with IBM chosen.
    bool Export()
    {
        // A folder in a home folder rather than the path of this build.
        m_profile.WriteString("export", "folder", "/home/you/Corvane/Export");
        const bool shown = WithModalDialog([this] { m_frame->OnCommand(cmd::Export); },
                                           [this](QWidget& dialog) {
                                               // IBM, and the fields of a plain price table.
                                               auto* charts = dialog.findChild<QListWidget*>(QStringLiteral("charts"));
                                               auto* fields =
                                                   dialog.findChild<QListWidget*>(QStringLiteral("available"));
                                               auto* add = dialog.findChild<QPushButton*>(QStringLiteral("add"));
                                               if (charts != nullptr && charts->count() > 0)
                                                   charts->item(0)->setSelected(true);
                                               for (int row : {7, 0, 1, 2, 3, 4}) {
                                                   if (fields == nullptr || add == nullptr || row >= fields->count())
                                                       break;
                                                   fields->setCurrentRow(row);
                                                   add->click();
                                               }
                                               Settle();
                                               m_pictures.Save(dialog, QStringLiteral("export"));
                                               static_cast<QDialog&>(dialog).reject();
                                           });
        return shown || Fail("the Export dialog did not come up");
    }

    // File > Print Preview: the chart on its one page.
    bool PrintPreview()
    {
        const bool shown = WithModalDialog([this] { m_frame->OnCommand(cmd::FilePrintPreview); },
                                           [this](QWidget& dialog) {
                                               // Resized before fitInView, so that the page is
                                               // fitted to the new size and not the old.
                                               dialog.resize(900, 760);
                                               if (auto* preview = dialog.findChild<QPrintPreviewWidget*>())
                                                   preview->fitInView();
                                               Settle(300);
                                               m_pictures.Save(dialog, QStringLiteral("print-preview"));
                                               static_cast<QDialog&>(dialog).reject();
                                           });
        return shown || Fail("the print preview did not come up");
    }

    // File > Import of a price file from a data site: the preview, left with Cancel.
    bool ImportPreview()
    {
        std::string text = "Date,Close/Last,Volume,Open,High,Low\r\n";
        double close = 169.12;
        for (int day = 13; day >= 2; --day) {
            char line[96];
            std::snprintf(line, sizeof line, "06/%02d/2025,$%.2f,%d,$%.2f,$%.2f,$%.2f\r\n", day, close,
                          3100000 + day * 41237, close - 0.85, close + 1.37, close - 1.92);
            text += line;
            close -= (day % 3 - 1) * 1.17;
        }
        const std::string path = "aapl.csv";
        if (crv::WriteFileAtomically(path, text))
            return Fail("the price file to import could not be written");
        const bool shown = WithModalDialog([this, path] { m_app.ImportFile(QString::fromStdString(path)); },
                                           [this](QWidget& dialog) {
                                               Settle();
                                               m_pictures.Save(dialog, QStringLiteral("import"));
                                               static_cast<QDialog&>(dialog).reject();
                                           });
        std::filesystem::remove(path);
        return shown || Fail("the Import preview did not come up");
    }

    SceneOptions m_options;
    PictureWriter m_pictures;
    crv::MemoryProfile m_profile;
    ScriptedPrompt m_prompt;
    crv::NetworkLibrary m_network;
    // Built from the profile and the prompt, so it must stand after them: members are constructed
    // in the order of declaration, whatever the initialiser list says.
    CCorvaneApp m_app;
    CMainFrame* m_frame = nullptr;
    // Last, so that it is destroyed first, while the application it was built on still exists.
    std::unique_ptr<crv::DownloadController> m_downloads;
};

} // namespace

int RunScenes(const SceneOptions& options)
{
    Session session(options);
    const bool done = session.Run();
    for (const std::string& message : session.Messages())
        std::fprintf(stderr, "crv-screenshots: a message box came up: %s\n", message.c_str());
    // A message box counts as a failure even when every picture was saved, since it shows that the
    // session left its script.
    return done && session.Messages().empty() ? 0 : 1;
}
