#include "ShellTestSupport.h"

#include "export/ExportDlg.h"
#include "resources/CommandIds.h"
#include "settings/ColorCombo.h"
#include "settings/PrefDlg.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/NwDoc.h"
#include "watch/MSFlexGrid.h"
#include "watch/WatchDlg.h"
#include "watch/WatchGridLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace cmd = crv::cmd;

namespace {

// Runs `act` on the modal dialog of type D as soon as it is up.
template <typename D> void WhenModal(std::function<void(D&)> act, bool* seen)
{
    // The zero timer fires once an event loop runs, which is the dialog's own loop after the
    // command opens it. By then this function has returned, so act is copied, and seen must point
    // to something that still exists.
    QTimer::singleShot(0, [act, seen] {
        // With no modal widget, or one of another type, the cast gives null and seen stays false
        // for the caller to assert on.
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        *seen = dialog != nullptr;
        if (dialog == nullptr)
            return;
        act(*dialog);
    });
}

void PressOk(QDialog& dialog)
{
    // Needs a button box with an OK button in the dialog. Clicking it takes the same route as a
    // user's click.
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

struct ChartState {
    CChildFrame* frame;
    std::string path;
    std::size_t panes;
    crv::WindowPlacementRecord placement;
};

class PreferencesCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session->Start());
        for (const char* name : {"AAA.stk", "BBB.stk"})
            ASSERT_NE(session->app.OpenDocumentFile(QString::fromStdString(folder.Write(name, MakeStkText(300)))),
                      nullptr);
        ProcessEvents();
        // One chart in a normal window at a place of its own, one maximised.
        CChildFrame* first = Frame().ChartFrames().front();
        first->showNormal();
        first->setGeometry(30, 40, 420, 310);
        ProcessEvents();
        for (CNwDoc* doc : session->Docs().Documents())
            subscriptions.push_back(doc->Subscribe([this] { ++updates; }));
    }
    void TearDown() override
    {
        subscriptions.clear();
        session.reset();
        ProcessEvents();
    }

    CMainFrame& Frame() { return *session->app.MainFrame(); }

    std::vector<ChartState> Charts()
    {
        std::vector<ChartState> charts;
        for (CChildFrame* frame : Frame().ChartFrames())
            charts.push_back(
                {frame, frame->Document().GetPathName(), frame->Panes().size(), frame->CurrentPlacement()});
        return charts;
    }

    // Runs the Preferences command; `edit` changes the sheet before OK.
    void RunPreferences(const std::function<void(CPrefDlg&)>& edit)
    {
        bool seen = false;
        WhenModal<CPrefDlg>(
            [edit](CPrefDlg& sheet) {
                edit(sheet);
                PressOk(sheet);
            },
            &seen);
        // Returns only after the queued callback has closed the sheet, which keeps the local flag
        // alive for as long as the callback needs it.
        Frame().OnCommand(cmd::Preferences);
        ProcessEvents();
        // A failed assertion leaves only this helper; the calling test is marked failed but runs
        // on.
        ASSERT_TRUE(seen);
    }

    TempDir folder;
    crv::MemoryProfile profile;
    std::unique_ptr<ShellSession> session = std::make_unique<ShellSession>(profile);
    int updates = 0;
    std::vector<crv::Subscription> subscriptions;
};

} // namespace

TEST_F(PreferencesCommandTest, OkWithoutChangesRedrawsEveryChartInPlaceAndWritesNothing)
{
    const std::vector<ChartState> before = Charts();
    ASSERT_EQ(before.size(), 2u);
    const crv::MemoryProfile stored = profile;
    const CChartSettings settings = Frame().Settings();
    RunPreferences([](CPrefDlg&) {});
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(Frame().Settings(), settings);
    const std::vector<ChartState> after = Charts();
    ASSERT_EQ(after.size(), 2u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].frame, before[i].frame);
        EXPECT_EQ(after[i].panes, before[i].panes);
    }
    EXPECT_EQ(profile.Size(), stored.Size());
    EXPECT_FALSE(profile.Contains("indicators", "ind1"));
    EXPECT_FALSE(profile.Contains("Quote Service", "History"));
}

TEST_F(PreferencesCommandTest, ColourAndPeriodChangesRedrawAtOnceWithoutTouchingTheProfile)
{
    const std::vector<ChartState> before = Charts();
    const std::size_t storedKeys = profile.Size();
    RunPreferences([](CPrefDlg& sheet) {
        sheet.findChild<CColorCombo*>(QStringLiteral("m_colorPrice"))->setCurrentIndex(9 + 3);
        sheet.findChild<QLineEdit*>(QStringLiteral("m_rsiPeriod"))->setText("0");
        sheet.findChild<QRadioButton*>(QStringLiteral("m_priceType_3"))->click();
    });
    EXPECT_EQ(Frame().Settings().m_colorPrice, 12);
    EXPECT_EQ(Frame().Settings().m_rsiPeriod, 0);
    EXPECT_EQ(updates, 2);
    for (CNwDoc* doc : session->Docs().Documents())
        EXPECT_EQ(doc->m_priceType, 3);
    EXPECT_EQ(Charts()[0].frame, before[0].frame);
    EXPECT_EQ(Charts()[1].frame, before[1].frame);
    EXPECT_EQ(profile.Size(), storedKeys);
    // The record reaches the profile at exit.
    Frame().close();
    EXPECT_EQ(profile.GetInt("Line Colors", "price", -1), 12);
}

TEST_F(PreferencesCommandTest, OkTakesIntoTheChartsOnlyTheDefaultsItChanged)
{
    // The first chart's own choices, made with its commands.
    CChildFrame* first = Frame().ChartFrames().front();
    Frame().MdiArea()->setActiveSubWindow(first);
    ASSERT_EQ(Frame().ActiveChartFrame(), first);
    for (int command : {cmd::PriceCandlestick, cmd::ThreeMonths, cmd::Sma})
        Frame().OnCommand(command);
    const crv::DisplayChoices own = first->Document().DisplayChoices();
    const crv::DisplayChoices defaults = Frame().ChartFrames().back()->Document().DisplayChoices();
    ASSERT_NE(own, defaults);

    RunPreferences([](CPrefDlg&) {});
    EXPECT_EQ(first->Document().DisplayChoices(), own);

    // A changed default reaches every chart; the first keeps the rest of its choices.
    RunPreferences([](CPrefDlg& sheet) { sheet.findChild<QCheckBox*>(QStringLiteral("m_showEma"))->click(); });
    crv::DisplayChoices expected = own;
    expected[4] = 1; // EMA
    EXPECT_EQ(first->Document().DisplayChoices(), expected);
    EXPECT_EQ(Frame().ChartFrames().back()->Document().m_showEma, 1);
    EXPECT_EQ(first->Document().m_daysShown, 63);

    // New panes reopen the charts; each comes back with its own choices.
    RunPreferences([](CPrefDlg& sheet) {
        sheet.findChild<QComboBox*>(QStringLiteral("m_indicators_1"))->setCurrentIndex(crv::kIndicatorRsi);
        sheet.findChild<QCheckBox*>(QStringLiteral("m_showBollinger"))->click();
    });
    ASSERT_EQ(Frame().ChartFrames().size(), 2u);
    expected[2] = 1; // Bollinger
    EXPECT_EQ(Frame().ChartFrames().front()->Document().DisplayChoices(), expected);
    EXPECT_EQ(Frame().ChartFrames().front()->Document().m_daysShown, 63);
    EXPECT_EQ(Frame().ChartFrames().back()->Document().m_showBollinger, 1);
    EXPECT_EQ(Frame().ChartFrames().back()->Document().m_priceType, defaults[0]);
}

TEST_F(PreferencesCommandTest, ANewIndicatorSlotReopensEveryChartWithItsPanesInItsPlacement)
{
    const std::vector<ChartState> before = Charts();
    ASSERT_EQ(before[0].panes, 2u); // price and volume
    ASSERT_EQ(before[0].placement.rect.left, 30);
    ASSERT_EQ(before[0].placement.rect.top, 40);
    RunPreferences([](CPrefDlg& sheet) {
        sheet.findChild<QComboBox*>(QStringLiteral("m_indicators_0"))->setCurrentIndex(crv::kIndicatorNone);
        sheet.findChild<QComboBox*>(QStringLiteral("m_indicators_2"))->setCurrentIndex(crv::kIndicatorRsi);
    });
    EXPECT_EQ(Frame().Settings().m_indicators, (std::array<int, 6>{crv::kIndicatorRsi, 0, 0, 0, 0, 0}));
    EXPECT_EQ(profile.GetInt("indicators", "ind1", -1), crv::kIndicatorRsi);
    EXPECT_EQ(profile.GetInt("indicators", "ind3", -1), 0);
    EXPECT_EQ(profile.GetInt("Window size", "total", -1), 2);
    const std::vector<ChartState> after = Charts();
    ASSERT_EQ(after.size(), 2u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NE(after[i].frame, before[i].frame);
        EXPECT_EQ(after[i].path, before[i].path);
        EXPECT_EQ(after[i].panes, 2u); // price and RSI
        EXPECT_EQ(after[i].placement, before[i].placement) << i;
        EXPECT_EQ(after[i].frame->Document().m_panes, (std::array<int, 6>{crv::kIndicatorRsi, 0, 0, 0, 0, 0}));
    }
}

TEST_F(PreferencesCommandTest, NoneInEverySlotReopensTheChartsWithThePricePaneAlone)
{
    RunPreferences([](CPrefDlg& sheet) {
        for (int slot = 0; slot < crv::kIndicatorPaneCount; ++slot)
            sheet.findChild<QComboBox*>(QStringLiteral("m_indicators_%1").arg(slot))->setCurrentIndex(0);
    });
    ASSERT_EQ(Charts().size(), 2u);
    for (const ChartState& chart : Charts())
        EXPECT_EQ(chart.panes, 1u);
}

TEST_F(PreferencesCommandTest, AChangedServerRebuildsTheWatchGridAndAddressesAreStored)
{
    CMSFlexGrid* grid = Frame().WatchDlg()->Grid();
    const auto headings = [grid] {
        QStringList texts;
        for (int col = 0; col < crv::kWatchGridColumns; ++col)
            texts << grid->GetTextMatrix(0, col);
        return texts;
    };
    const auto expected = [](int server) {
        QStringList texts;
        for (int col = 0; col < crv::kWatchGridColumns; ++col)
            texts << QString::fromStdString(crv::WatchColumnTitle(server, col));
        return texts;
    };
    ASSERT_NE(expected(0), expected(1));
    EXPECT_EQ(headings(), expected(0));
    RunPreferences([](CPrefDlg&) {});
    EXPECT_EQ(headings(), expected(0));
    RunPreferences([](CPrefDlg& sheet) {
        sheet.findChild<QRadioButton*>(QStringLiteral("m_quoteServer_1"))->click();
        sheet.findChild<QLineEdit*>(QStringLiteral("m_basic"))->setText("http://10.1.2.3:9000");
    });
    EXPECT_EQ(headings(), expected(1));
    EXPECT_EQ(Frame().Settings().m_quoteServer, 1);
    EXPECT_EQ(profile.GetString("Quote Service", "Basic"), "http://10.1.2.3:9000");
    EXPECT_EQ(profile.GetString("Quote Service", "History", "none"), "http://127.0.0.1:8642");
}

TEST_F(PreferencesCommandTest, CancelChangesNothing)
{
    bool seen = false;
    WhenModal<CPrefDlg>(
        [](CPrefDlg& sheet) {
            // RunPreferences presses OK, so this test queues its own callback. The typed 99 must
            // be lost and the period stay at 14.
            sheet.findChild<QLineEdit*>(QStringLiteral("m_rsiPeriod"))->setText("99");
            sheet.reject();
        },
        &seen);
    const std::vector<ChartState> before = Charts();
    Frame().OnCommand(cmd::Preferences);
    ProcessEvents();
    ASSERT_TRUE(seen);
    EXPECT_EQ(Frame().Settings().m_rsiPeriod, 14);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(Charts()[0].frame, before[0].frame);
}

TEST_F(PreferencesCommandTest, ExportOffersTheChartsOfTheCurrentFolderAndAFolderBesideThem)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder.Path().string())));
    QStringList charts;
    std::string exportFolder;
    bool seen = false;
    WhenModal<CExportDlg>(
        [&charts, &exportFolder](CExportDlg& dialog) {
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("charts"));
            for (int row = 0; row < list->count(); ++row)
                charts << list->item(row)->text();
            // The texts and the folder are copied out here because the dialog is closed before the
            // checks run.
            exportFolder = dialog.Choices().m_folder;
            dialog.reject();
        },
        &seen);
    Frame().OnCommand(cmd::Export);
    // The current folder belongs to the whole process, so it is put back before the assertions,
    // where a failure would leave the test early.
    QDir::setCurrent(previous);
    ASSERT_TRUE(seen);
    EXPECT_EQ(charts, (QStringList{"AAA", "BBB"}));
    // Not the program's folder, which the test binary's folder would stand for here.
    EXPECT_EQ(exportFolder, (folder.Path() / "Export").string());
}
