// The watch grid's habits: double-click and Enter ask for a chart, Delete removes an
// item, title clicks sort up, down and back, list names are unique, alerts show on
// their rows and prices carry their colours.
#include "platform/Prompt.h"
#include "settings/ChartSettings.h"
#include "settings/MemoryProfile.h"
#include "support/TempDir.h"
#include "watch/MSFlexGrid.h"
#include "watch/SetAlertDlg.h"
#include "watch/SymbolEdit.h"
#include "watch/WatchDlg.h"
#include "watch/WatchListFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

namespace {

class AnsweringPrompt : public crv::Prompt {
public:
    crv::PromptAnswer ShowMessage(const std::string& text, crv::PromptButtons, crv::PromptIcon) override
    {
        messages.push_back(text);
        return crv::PromptAnswer::Ok;
    }
    bool AskText(const std::string&, const std::string&, std::string& text, int) override
    {
        if (names.empty())
            return false;
        text = names.front();
        names.pop_front();
        return true;
    }
    std::deque<std::string> names;
    std::vector<std::string> messages;
};

// IBM up, MSFT down, T unchanged, ZZZ unknown to the service.
const char kQuotes[] = "\r\n"
                       "\"IBM\",80.10,+0.20,80.30,,80.90,79.80,,,,,900\r\n"
                       "\"MSFT\",25.10,-0.10,25.00,,25.20,24.90,,,,,15000\r\n"
                       "\"T\",30.00,0.00,30.00,,30.10,29.90,,,,,500\r\n"
                       "\"ZZZ\",0.00,N/A,N/A,,N/A,N/A,,,,,N/A";

class WatchGridHabitsTest : public ::testing::Test {
protected:
    WatchGridHabitsTest()
    {
        dir.Write("quotes.csv", kQuotes);
        std::vector<std::unique_ptr<CWatchList>> lists;
        for (const auto& [name, symbols] :
             {std::pair<const char*, std::vector<const char*>>{"Tech", {"MSFT", "IBM", "T", "ZZZ"}},
              std::pair<const char*, std::vector<const char*>>{"Banks", {"C"}}}) {
            auto list = std::make_unique<CWatchList>();
            list->m_name = name;
            for (const char* symbol : symbols) {
                list->m_items.push_back(std::make_unique<CWatchItem>());
                list->m_items.back()->m_symbol = symbol;
            }
            lists.push_back(std::move(list));
        }
        dir.Write("list.wch", crv::WriteWatchListFile(lists, 1));
        profile.WriteString("Init", "watch", "Tech");
    }

    std::unique_ptr<CWatchDlg> Open()
    {
        auto dlg = std::make_unique<CWatchDlg>(profile, prompt, settings,
                                               CWatchDlg::Files{dir.File("list.wch"), dir.File("quotes.csv")});
        dlg->resize(600, 700);
        dlg->show();
        dlg->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        QCoreApplication::processEvents();
        dlg->UpdateQuotes();
        return dlg;
    }

    static QTableWidget* Table(const CWatchDlg& dlg) { return dlg.Grid()->findChild<QTableWidget*>(); }

    static QPoint CellCenter(const CWatchDlg& dlg, int row, int col)
    {
        QTableWidget* table = Table(dlg);
        return table->visualRect(table->model()->index(row - 1, col)).center();
    }

    static void ClickCell(CWatchDlg& dlg, int row, int col)
    {
        QTest::mouseClick(Table(dlg)->viewport(), Qt::LeftButton, {}, CellCenter(dlg, row, col));
        QCoreApplication::processEvents();
    }

    static void ClickTitle(CWatchDlg& dlg, int col)
    {
        QHeaderView* header = Table(dlg)->horizontalHeader();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2));
        QCoreApplication::processEvents();
    }

    static std::vector<std::string> Symbols(const CWatchDlg& dlg)
    {
        std::vector<std::string> symbols;
        for (const auto& item : dlg.Model().Current()->m_items)
            symbols.push_back(item->m_symbol);
        return symbols;
    }

    TempDir dir;
    crv::MemoryProfile profile;
    AnsweringPrompt prompt;
    CChartSettings settings;
};

TEST_F(WatchGridHabitsTest, DoubleClickAsksForTheChartOfTheRowAndEditsNothing)
{
    auto dlg = Open();
    QSignalSpy charts(dlg.get(), &CWatchDlg::chartRequested);
    // QTest makes a double-click of the second click of two, as a hand does.
    ClickCell(*dlg, 2, 4);
    QTest::mouseDClick(Table(*dlg)->viewport(), Qt::LeftButton, {}, CellCenter(*dlg, 2, 4));
    QCoreApplication::processEvents();
    // On the symbol itself, where the first click opened the editor over it.
    QTest::mouseClick(Table(*dlg)->viewport(), Qt::LeftButton, {}, CellCenter(*dlg, 3, 0));
    QCoreApplication::processEvents();
    ASSERT_GT(dlg->Editor()->width(), 0) << "the editor is open on the symbol";
    QTest::mouseDClick(dlg->Editor(), Qt::LeftButton, {}, QPoint(5, dlg->Editor()->height() / 2));
    QCoreApplication::processEvents();
    // A double-click on an empty row asks for nothing.
    ClickCell(*dlg, 8, 3);
    QTest::mouseDClick(Table(*dlg)->viewport(), Qt::LeftButton, {}, CellCenter(*dlg, 8, 3));
    QCoreApplication::processEvents();

    ASSERT_EQ(charts.size(), 2);
    EXPECT_EQ(charts[0][0].toString(), "IBM");
    EXPECT_EQ(charts[1][0].toString(), "T");
    EXPECT_EQ(Symbols(*dlg), (std::vector<std::string>{"MSFT", "IBM", "T", "ZZZ"}));
}

TEST_F(WatchGridHabitsTest, EnterOpensTheChosenRowsChartOnlyWithoutAnEditor)
{
    auto dlg = Open();
    QSignalSpy charts(dlg.get(), &CWatchDlg::chartRequested);
    ClickCell(*dlg, 2, 1);
    EXPECT_EQ(dlg->SelectedRow(), 2);
    QTest::keyClick(Table(*dlg), Qt::Key_Down); // the arrow keys choose too
    EXPECT_EQ(dlg->SelectedRow(), 3);
    QTest::keyClick(Table(*dlg), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(charts.size(), 1);
    EXPECT_EQ(charts[0][0].toString(), "T");

    // In the editor Enter still commits and moves down, as it always has.
    ClickCell(*dlg, 5, 0);
    QTest::keyClicks(dlg->Editor(), "hpq");
    QTest::keyClick(dlg->Editor(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(charts.size(), 1);
    EXPECT_EQ(Symbols(*dlg), (std::vector<std::string>{"MSFT", "IBM", "T", "ZZZ", "HPQ"}));
    EXPECT_EQ(dlg->Grid()->GetRow(), 6);
    EXPECT_TRUE(dlg->Editor()->hasFocus());
}

TEST_F(WatchGridHabitsTest, DeleteRemovesTheChosenRowsItemButNotInTheEditor)
{
    auto dlg = Open();
    ClickCell(*dlg, 2, 2);
    QTest::keyClick(Table(*dlg), Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(Symbols(*dlg), (std::vector<std::string>{"MSFT", "T", "ZZZ"}));
    EXPECT_EQ(dlg->Grid()->GetTextMatrix(2, 0), "T");
    EXPECT_EQ(dlg->SelectedRow(), 2) << "the next item is chosen now";

    // Delete in the editor deletes a character of the symbol being typed.
    ClickCell(*dlg, 1, 0);
    QTest::keyClick(dlg->Editor(), Qt::Key_Home);
    QTest::keyClick(dlg->Editor(), Qt::Key_Delete);
    EXPECT_EQ(dlg->Editor()->text(), "SFT");
    EXPECT_EQ(Symbols(*dlg).size(), 3u);
}

TEST_F(WatchGridHabitsTest, TitleClicksSortUpThenDownThenBackToTheListOrder)
{
    auto dlg = Open();
    ClickTitle(*dlg, 1); // Last, ascending; ZZZ has no price and comes first
    EXPECT_EQ(Symbols(*dlg), (std::vector<std::string>{"ZZZ", "MSFT", "T", "IBM"}));
    EXPECT_EQ(dlg->Grid()->GetSortIndicatorCol(), 1);
    EXPECT_FALSE(dlg->Grid()->GetSortIndicatorDescending());
    ClickTitle(*dlg, 1);
    EXPECT_EQ(Symbols(*dlg), (std::vector<std::string>{"IBM", "T", "MSFT", "ZZZ"}));
    EXPECT_TRUE(dlg->Grid()->GetSortIndicatorDescending());
    ClickTitle(*dlg, 1);
    EXPECT_EQ(Symbols(*dlg), (std::vector<std::string>{"MSFT", "IBM", "T", "ZZZ"}));
    EXPECT_EQ(dlg->Grid()->GetSortIndicatorCol(), -1);

    // Another title after a sort: ascending by it, and still back to the first order.
    ClickTitle(*dlg, 0);
    ClickTitle(*dlg, 3); // % Change
    EXPECT_EQ(Symbols(*dlg), (std::vector<std::string>{"MSFT", "T", "ZZZ", "IBM"}))
        << "T and ZZZ tie at 0 and keep their order";
    ClickTitle(*dlg, 3);
    ClickTitle(*dlg, 3);
    EXPECT_EQ(Symbols(*dlg), (std::vector<std::string>{"MSFT", "IBM", "T", "ZZZ"}));
}

TEST_F(WatchGridHabitsTest, TwoListsCannotShareAName)
{
    auto dlg = Open();
    prompt.names = {"tech", "Energy"};
    dlg->NewList();
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0], "There is already a watch list named \"Tech\". Please choose another name.");
    EXPECT_EQ(dlg->Model().Current()->m_name, "Energy");

    // Renaming Banks to Energy is refused; to its own name in other letters it is not.
    dlg->ListChooser()->setCurrentIndex(2);
    prompt.names = {"Energy", "BANKS"};
    dlg->AskRenameSelectedList();
    EXPECT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(dlg->ListChooser()->itemText(2), "BANKS");
}

TEST_F(WatchGridHabitsTest, PricesAreColouredAndMissingQuotesShowNotAvailable)
{
    auto dlg = Open();
    const CMSFlexGrid& grid = *dlg->Grid();
    const QColor up = grid.GetCellForeground(2, 2);
    const QColor down = grid.GetCellForeground(1, 2);
    ASSERT_TRUE(up.isValid());
    ASSERT_TRUE(down.isValid());
    EXPECT_GT(up.green(), up.red()) << "IBM rose: green";
    EXPECT_GT(down.red(), down.green()) << "MSFT fell: red";
    EXPECT_EQ(grid.GetCellForeground(2, 3), up) << "% Change as Change";
    EXPECT_EQ(grid.GetTextMatrix(2, 3), "+0.25%");
    EXPECT_FALSE(grid.GetCellForeground(3, 2).isValid()) << "no change, no colour";
    EXPECT_FALSE(grid.GetCellForeground(2, 1).isValid()) << "Last keeps its colour";
    EXPECT_EQ(grid.GetTextMatrix(4, 1), "N/A") << "never 0.00";
    EXPECT_EQ(grid.GetTextMatrix(4, 2), "N/A");
}

TEST_F(WatchGridHabitsTest, AnAlertThatFiresMarksItsRowOnceAndIsKeptSpent)
{
    {
        auto dlg = Open();
        crv::PriceAlert alert;
        alert.above = crv::AlertLevel{80.5, false};
        dlg->SetAlert(2, alert); // IBM at 80.10
        EXPECT_TRUE(dlg->Grid()->HasCellIcon(2, 0));
        EXPECT_FALSE(dlg->Grid()->GetCellBackground(2, 0).isValid()) << "waiting, not fired";
        EXPECT_EQ(dlg->Grid()->GetCellToolTip(2, 0), "Alert: above 80.5");

        dir.Write("quotes.csv", "\r\n\"IBM\",81.00,+1.10,80.30,,81.00,79.80,,,,,900");
        QSignalSpy fired(dlg.get(), &CWatchDlg::alertsFired);
        dlg->UpdateQuotes();
        ASSERT_EQ(fired.size(), 1);
        EXPECT_EQ(fired[0][0].toStringList(),
                  QStringList{"IBM rose to 81.00, at or above the alert level 80.5 (Tech)"});
        EXPECT_TRUE(dlg->Grid()->GetCellBackground(2, 0).isValid());
        EXPECT_TRUE(dlg->Grid()->GetCellBackground(2, 5).isValid()) << "the whole row";
        EXPECT_FALSE(dlg->Grid()->GetCellBackground(1, 0).isValid());
        dlg->UpdateQuotes();
        EXPECT_EQ(fired.size(), 1) << "once";
        EXPECT_EQ(dlg->SaveLists().outcome, crv::WatchListStore::SaveOutcome::Written);
    }
    auto restarted = Open();
    const CWatchItem& ibm = *restarted->Model().Current()->m_items[1];
    ASSERT_TRUE(ibm.m_alert.above);
    EXPECT_TRUE(ibm.m_alert.above->spent);
    EXPECT_TRUE(restarted->Grid()->GetCellBackground(2, 0).isValid()) << "marked until set again";
}

TEST_F(WatchGridHabitsTest, TheAlertDialogTakesOnlyPricesInOrder)
{
    crv::PriceAlert current;
    current.below = crv::AlertLevel{20, true};
    crv::SetAlertDlg dialog("MSFT", "25.10", current);
    EXPECT_FALSE(dialog.AboveBox()->isChecked());
    EXPECT_TRUE(dialog.BelowBox()->isChecked());
    EXPECT_EQ(dialog.BelowEdit()->text(), "20");
    EXPECT_TRUE(dialog.Problem().isEmpty());
    const crv::PriceAlert again = dialog.Alert();
    ASSERT_TRUE(again.below);
    EXPECT_FALSE(again.below->spent) << "set again: armed";

    QTest::keyClicks(dialog.AboveEdit(), "abc");
    EXPECT_TRUE(dialog.AboveBox()->isChecked()) << "typing a price ticks its box";
    EXPECT_FALSE(dialog.Problem().isEmpty());
    dialog.accept();
    EXPECT_FALSE(dialog.ProblemLabel()->text().isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.AboveEdit()->setText("15");
    EXPECT_EQ(dialog.Problem(), "The \"below\" price must be lower than the \"above\" price.");
    dialog.AboveEdit()->setText("30");
    EXPECT_TRUE(dialog.Problem().isEmpty());
    dialog.BelowBox()->setChecked(false);
    const crv::PriceAlert aboveOnly = dialog.Alert();
    EXPECT_TRUE(aboveOnly.above);
    EXPECT_FALSE(aboveOnly.below);
}

} // namespace
