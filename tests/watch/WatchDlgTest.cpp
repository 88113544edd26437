#include "watch/WatchDlg.h"
#include "platform/MessageBoxPrompt.h"
#include "platform/Prompt.h"
#include "settings/ChartSettings.h"
#include "settings/MemoryProfile.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"
#include "watch/MSFlexGrid.h"
#include "watch/SymbolEdit.h"
#include "watch/WatchListFile.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <deque>

namespace {

// The first line is empty and each quote follows on its own line. In the first row 80.10 is shown
// under Last, -0.20 under Change and the twelfth field, 900, under Volume.
const char kBasicQuotes[] = "\r\n"
                            "\"IBM\",80.10,-0.20,80.30,,80.90,79.80,,,,,900\r\n"
                            "\"MSFT\",25.10,+0.10,25.00,,25.20,24.90,,,,,15000";

// Short form of a list for WriteLists; the other fields of the items keep their defaults.
struct ListContent {
    std::string name;
    std::vector<std::string> symbols;
};

class WatchDlgTest : public ::testing::Test {
protected:
    WatchDlgTest()
    {
        dir.Write("quotes.csv", kBasicQuotes);
        // Every message and question of these tests is scripted; one beyond the script fails.
        prompt.failWhenUnscripted = true;
        prompt.whenNoAnswer = crv::PromptAnswer::No;
    }

    // Replaces list.wch as a whole. Call it before Open, since a window that is already open does
    // not show the change.
    void WriteLists(const std::vector<ListContent>& contents)
    {
        std::vector<std::unique_ptr<CWatchList>> lists;
        for (const ListContent& wanted : contents) {
            auto list = std::make_unique<CWatchList>();
            list->m_name = wanted.name;
            for (const std::string& symbol : wanted.symbols) {
                auto item = std::make_unique<CWatchItem>();
                item->m_symbol = symbol;
                list->m_items.push_back(std::move(item));
            }
            lists.push_back(std::move(list));
        }
        dir.Write("list.wch", crv::WriteWatchListFile(lists, 1));
    }

    // The window goes on using the fixture's prompt and settings, so a test can queue answers or
    // change the server setting after opening.
    std::unique_ptr<CWatchDlg> Open()
    {
        auto dlg = std::make_unique<CWatchDlg>(profile, prompt, settings,
                                               CWatchDlg::Files{dir.File("list.wch"), dir.File("quotes.csv")});
        dlg->resize(500, 700); // every row up to 20 or so in view
        dlg->show();
        dlg->activateWindow();
        // A widget has the keyboard focus only in the active window, and EditorOpenOnRow checks
        // the focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents(); // the grid lays out its rows
        return dlg;
    }

    // The table inside the grid, needed for its cell positions, scroll bars and header.
    static QTableWidget* Table(const CWatchDlg& dlg) { return dlg.Grid()->findChild<QTableWidget*>(); }

    // The grid counts the title line as row 0 but the table's model does not, so grid row 1 is
    // model row 0. The click goes to the viewport because visualRect gives its coordinates.
    static void ClickCell(CWatchDlg& dlg, int row, int col)
    {
        QTableWidget* table = Table(dlg);
        const QRect cell = table->visualRect(table->model()->index(row - 1, col));
        // A click outside the viewport would hit no cell. The assertion leaves only this helper,
        // and the calling test goes on after the failure.
        ASSERT_TRUE(table->viewport()->rect().contains(cell.center()))
            << "row " << row << " not in view: " << cell.x() << "," << cell.y() << " " << cell.width() << "x"
            << cell.height() << " in " << table->viewport()->width() << "x" << table->viewport()->height();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }

    static void ClickTitle(CWatchDlg& dlg, int col)
    {
        QHeaderView* header = Table(dlg)->horizontalHeader();
        // Where a real click lands: the header's viewport, not the header widget.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2));
    }

    // Types into the open editor and ends with a key that moves on.
    static void Type(CWatchDlg& dlg, const QString& text, Qt::Key end = Qt::Key_Return)
    {
        // A freshly opened editor has its text selected, so the keys replace it. If something was
        // typed before, the new keys are added to it. An empty text sends only the end key.
        QTest::keyClicks(dlg.Editor(), text);
        QTest::keyClick(dlg.Editor(), end);
        QCoreApplication::processEvents(); // the move is posted
    }

    // rows counts the rows below the titles, so the result has one entry more: rows = 3 gives the
    // title and three cells.
    static std::vector<std::string> Column(const CWatchDlg& dlg, int col, int rows)
    {
        std::vector<std::string> texts;
        for (int row = 0; row <= rows; ++row)
            texts.push_back(dlg.Grid()->GetTextMatrix(row, col).toStdString());
        return texts;
    }

    // No list gives the same empty result as a list without items; a test that must tell them
    // apart checks the pointer too.
    static std::vector<std::string> Symbols(const CWatchList* list)
    {
        std::vector<std::string> symbols;
        if (list)
            for (const auto& item : list->m_items)
                symbols.push_back(item->m_symbol);
        return symbols;
    }

    static QStringList ChooserLines(const CWatchDlg& dlg)
    {
        QStringList lines;
        for (int i = 0; i < dlg.ListChooser()->count(); ++i)
            lines << dlg.ListChooser()->itemText(i);
        return lines;
    }

    // Qt emits activated only for a choice made by the user, so setting the index is not enough
    // and the signal is sent by hand.
    static void Choose(CWatchDlg& dlg, int line)
    {
        dlg.ListChooser()->setCurrentIndex(line);
        emit dlg.ListChooser()->activated(line);
    }

    // The editor is a widget of its own laid over the cell, so its top must equal the grid's top
    // plus the cell's top within the grid. Row and column alone prove nothing, because a cell can
    // be current with no editor open.
    static bool EditorOpenOnRow(const CWatchDlg& dlg, int row)
    {
        return dlg.Grid()->GetRow() == row && dlg.Grid()->GetCol() == 0 && dlg.Editor()->hasFocus() &&
               dlg.Editor()->geometry().top() == dlg.Grid()->pos().y() + dlg.Grid()->GetCellTop() &&
               dlg.Editor()->width() > 0;
    }

    TempDir dir;
    crv::MemoryProfile profile;
    RecordingPrompt prompt;
    CChartSettings settings;
};

TEST_F(WatchDlgTest, FirstStartTypingASymbolMakesAnUnnamedListThatIsNamedOnClosing)
{
    auto dlg = Open();
    EXPECT_EQ(ChooserLines(*dlg), QStringList{"New"});
    EXPECT_EQ(dlg->ListChooser()->currentIndex(), -1);
    EXPECT_EQ(Column(*dlg, 0, 1), (std::vector<std::string>{"Symbol", ""}));
    QStringList titles;
    for (int col = 0; col < 8; ++col)
        titles << dlg->Grid()->GetTextMatrix(0, col);
    EXPECT_EQ(titles, (QStringList{"Symbol", "Last", "Change", "% Change", "Open", "Day High", "Day Low", "Volume"}));

    ClickCell(*dlg, 1, 0);
    ASSERT_TRUE(EditorOpenOnRow(*dlg, 1));
    Type(*dlg, "ibm");
    const CWatchList* list = dlg->Model().Current();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_name, "");
    EXPECT_EQ(Symbols(list), std::vector<std::string>{"IBM"});
    EXPECT_EQ(dlg->Grid()->GetTextMatrix(1, 0), "IBM");
    EXPECT_EQ(dlg->Grid()->GetTextMatrix(1, 1), "80.10");
    EXPECT_EQ(dlg->Grid()->GetTextMatrix(1, 2), "-0.20");
    EXPECT_EQ(ChooserLines(*dlg), QStringList{"New"}); // no entry for the unnamed list
    EXPECT_TRUE(EditorOpenOnRow(*dlg, 2));
    EXPECT_TRUE(dlg->AsOfLabel()->text().startsWith("As of: ")) << dlg->AsOfLabel()->text().toStdString();
    EXPECT_GT(dlg->AsOfLabel()->text().size(), 7);

    prompt.texts.push_back("Mine");
    EXPECT_EQ(dlg->SaveLists().outcome, crv::WatchListStore::SaveOutcome::Written);
    ASSERT_EQ(prompt.questions.size(), 1u);
    EXPECT_EQ(prompt.questions[0].title, "Watch List Name");
    EXPECT_EQ(prompt.questions[0].label, "Enter name for your watch list:");
    EXPECT_EQ(profile.GetString("Init", "watch", ""), "Mine");
    const crv::WatchListFileContents saved = crv::ReadWatchListFile(ReadFileBytes(dir.File("list.wch")));
    ASSERT_EQ(saved.lists.size(), 1u);
    EXPECT_EQ(saved.lists[0]->m_name, "Mine");
    EXPECT_EQ(Symbols(saved.lists[0].get()), std::vector<std::string>{"IBM"});
}

TEST_F(WatchDlgTest, TypingBelowAListAppendsToItsEnd)
{
    WriteLists({{"Tech", {"A", "B", "C"}}});
    profile.WriteString("Init", "watch", "Tech");
    auto dlg = Open();
    EXPECT_EQ(dlg->ListChooser()->currentText(), "Tech");

    // A symbol in the quote file refills at once: it shows in row 4, the editor opens below.
    ClickCell(*dlg, 10, 0);
    Type(*dlg, "MSFT");
    EXPECT_EQ(Symbols(dlg->Model().Current()), (std::vector<std::string>{"A", "B", "C", "MSFT"}));
    EXPECT_EQ(Column(*dlg, 0, 5), (std::vector<std::string>{"Symbol", "A", "B", "C", "MSFT", ""}));
    EXPECT_EQ(dlg->Grid()->GetTextMatrix(10, 0), "");
    EXPECT_EQ(dlg->Grid()->GetTextMatrix(4, 1), "25.10");
    EXPECT_EQ(dlg->Grid()->GetTextMatrix(4, 6), ""); // the other fields wait for the next update
    EXPECT_TRUE(EditorOpenOnRow(*dlg, 5));

    // An unknown one shows in its own row at once too.
    ClickCell(*dlg, 12, 0);
    Type(*dlg, "zzz");
    EXPECT_EQ(Symbols(dlg->Model().Current()), (std::vector<std::string>{"A", "B", "C", "MSFT", "ZZZ"}));
    EXPECT_EQ(Column(*dlg, 0, 6), (std::vector<std::string>{"Symbol", "A", "B", "C", "MSFT", "ZZZ", ""}));
    EXPECT_EQ(dlg->Grid()->GetTextMatrix(12, 0), "");
    EXPECT_TRUE(EditorOpenOnRow(*dlg, 6));
}

TEST_F(WatchDlgTest, AnEditChangesOnlyTheRowItWasTypedIn)
{
    WriteLists({{"Tech", {"A", "B", "C"}}});
    profile.WriteString("Init", "watch", "Tech");
    auto dlg = Open();

    // Neither symbol is in the quote file. csco in an empty row, Enter, hpq, Up, then a
    // click on another cell.
    ClickCell(*dlg, 5, 0);
    Type(*dlg, "csco");
    Type(*dlg, "hpq", Qt::Key_Up);
    EXPECT_EQ(dlg->Editor()->text(), dlg->Grid()->GetTextMatrix(dlg->Grid()->GetRow(), 0));
    ClickCell(*dlg, 1, 3);
    QCoreApplication::processEvents();

    const std::vector<std::string> expected{"A", "B", "C", "CSCO", "HPQ"};
    EXPECT_EQ(Symbols(dlg->Model().Current()), expected);
    EXPECT_EQ(Column(*dlg, 0, 6), (std::vector<std::string>{"Symbol", "A", "B", "C", "CSCO", "HPQ", ""}));
    EXPECT_EQ(dlg->SaveLists().outcome, crv::WatchListStore::SaveOutcome::Written);
    const crv::WatchListFileContents saved = crv::ReadWatchListFile(ReadFileBytes(dir.File("list.wch")));
    ASSERT_EQ(saved.lists.size(), 1u);
    EXPECT_EQ(Symbols(saved.lists[0].get()), expected);
}

TEST_F(WatchDlgTest, AClickOnARowAndAwayKeepsTheItemThatIsThere)
{
    WriteLists({{"Tech", {"A", "B", "C"}}});
    profile.WriteString("Init", "watch", "Tech");
    auto dlg = Open();

    ClickCell(*dlg, 10, 0);
    Type(*dlg, "zzz"); // not in the quote file
    ASSERT_EQ(Symbols(dlg->Model().Current()), (std::vector<std::string>{"A", "B", "C", "ZZZ"}));
    // Row 4 shows the item that is there, and a click there and away leaves it.
    ClickCell(*dlg, 4, 0);
    EXPECT_EQ(dlg->Editor()->text(), "ZZZ");
    ClickCell(*dlg, 2, 5);
    QCoreApplication::processEvents();
    EXPECT_EQ(Symbols(dlg->Model().Current()), (std::vector<std::string>{"A", "B", "C", "ZZZ"}));
    EXPECT_EQ(Column(*dlg, 0, 5), (std::vector<std::string>{"Symbol", "A", "B", "C", "ZZZ", ""}));
}

TEST_F(WatchDlgTest, EnterAfterChoosingACellOfAnotherColumnAsksForThatRowsChartAndChangesNoItem)
{
    WriteLists({{"Tech", {"A", "B", "C"}}});
    profile.WriteString("Init", "watch", "Tech");
    auto dlg = Open();
    QSignalSpy charts(dlg.get(), &CWatchDlg::chartRequested);

    // No editor opens on a price cell; Enter on that chosen row asks for its chart.
    ClickCell(*dlg, 1, 3);
    QTest::keyClick(Table(*dlg), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Symbols(dlg->Model().Current()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Column(*dlg, 0, 3), (std::vector<std::string>{"Symbol", "A", "B", "C"}));
    ASSERT_EQ(charts.size(), 1);
    EXPECT_EQ(charts[0][0].toString(), "A");
    EXPECT_FALSE(dlg->Editor()->hasFocus());
}

TEST_F(WatchDlgTest, QuotesArrivingWhileASymbolIsTypedKeepTheEdit)
{
    WriteLists({{"Tech", {"A", "B", "C"}}});
    profile.WriteString("Init", "watch", "Tech");
    auto dlg = Open();

    ClickCell(*dlg, 4, 0);
    QTest::keyClicks(dlg->Editor(), "ms");
    dlg->UpdateQuotes();
    EXPECT_TRUE(EditorOpenOnRow(*dlg, 4));
    EXPECT_EQ(dlg->Editor()->text(), "MS");
    EXPECT_EQ(Symbols(dlg->Model().Current()), (std::vector<std::string>{"A", "B", "C"}));
    Type(*dlg, "ft");
    EXPECT_EQ(Symbols(dlg->Model().Current()), (std::vector<std::string>{"A", "B", "C", "MSFT"}));
    EXPECT_EQ(dlg->Grid()->GetTextMatrix(4, 1), "25.10");
}

TEST_F(WatchDlgTest, CollectingTheSymbolsTakesTheOneBeingTypedFirst)
{
    WriteLists({{"Tech", {"A"}}});
    profile.WriteString("Init", "watch", "Tech");
    auto dlg = Open();

    ClickCell(*dlg, 2, 0);
    QTest::keyClicks(dlg->Editor(), "hpq");
    std::vector<std::string> symbols;
    dlg->CollectSymbols(symbols);
    EXPECT_EQ(symbols, (std::vector<std::string>{"A", "HPQ"}));
    EXPECT_EQ(Column(*dlg, 0, 3), (std::vector<std::string>{"Symbol", "A", "HPQ", ""}));
    // The edit is over: keys typed now reach no closed editor.
    EXPECT_FALSE(dlg->Editor()->hasFocus());
}

TEST_F(WatchDlgTest, ACharacterTheListFileCannotHoldIsRefusedAsItIsTyped)
{
    WriteLists({{"Tech", {"A"}}});
    profile.WriteString("Init", "watch", "Tech");
    auto dlg = Open();

    ClickCell(*dlg, 2, 0);
    const auto typeText = [&](const QString& text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(dlg->Editor(), &press);
    };
    typeText("n");
    typeText(QString::fromUtf8("\xC3\xA9")); // é becomes É
    typeText(QString::fromUtf8("\xD0\x96")); // Ж is refused
    EXPECT_EQ(dlg->Editor()->text(), QString::fromUtf8("N\xC3\x89"));
    EXPECT_TRUE(QToolTip::text().contains(QString::fromUtf8("\"\xD0\x96\" cannot be kept in a watch list")))
        << QToolTip::text().toStdString();
    typeText(QString::fromUtf8("\xC2\xB5")); // µ has no capital among the file's characters: it stays
    Type(*dlg, "s");
    EXPECT_EQ(Symbols(dlg->Model().Current()), (std::vector<std::string>{"A", "N\xC3\x89\xC2\xB5S"}));
}

TEST_F(WatchDlgTest, ANameTheListFileCannotHoldIsRefusedAndAskedAgain)
{
    auto dlg = Open();
    prompt.texts.push_back(std::string("\xCE\xA9mega"));
    prompt.answers.push_back(crv::PromptAnswer::Ok);
    prompt.texts.push_back(std::string("Omega"));
    Choose(*dlg, 0);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_NE(prompt.shown[0].find("\xCE\xA9"), std::string::npos);
    EXPECT_EQ(ChooserLines(*dlg), (QStringList{"New", "Omega"}));
    EXPECT_EQ(profile.GetString("Init", "watch", ""), "Omega");
}

TEST_F(WatchDlgTest, ANameOf128AccentedLettersIsKeptWhole)
{
    crv::MessageBoxPrompt dialogs;
    // Built without Open because this test needs real dialogs in place of the scripted prompt.
    CWatchDlg dlg(profile, dialogs, settings, CWatchDlg::Files{dir.File("list.wch"), dir.File("quotes.csv")});
    QTimer answer;
    // NewList blocks in its modal dialog, so the answer has to come from a timer that fires inside
    // the dialog's event loop. Ticks that find no dialog do nothing, and the next one tries again
    // 10 ms later.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        answer.stop();
        dialog->findChild<QLineEdit*>()->setText(QString(130, QChar(0xE9))); // the field holds 128
        dialog->accept();
    });
    answer.start(10);
    dlg.NewList();
    std::string expected;
    // Each letter takes two bytes in UTF-8, so the name is 256 bytes long: the limit of 128 counts
    // characters, not bytes.
    for (int i = 0; i < 128; ++i)
        expected += "\xC3\xA9";
    ASSERT_NE(dlg.Model().Current(), nullptr);
    EXPECT_EQ(dlg.Model().Current()->m_name, expected);
}

TEST_F(WatchDlgTest, ClosingWritesTheListsWhateverListIsShown)
{
    WriteLists({{"Dividends", {"T"}}, {"Tech", {"IBM"}}});
    profile.WriteString("Init", "watch", "Tech");
    {
        auto dlg = Open();
        prompt.texts.push_back(std::string("Daily Watch"));
        Choose(*dlg, 0);
        ASSERT_EQ(dlg->Model().Current()->m_name, "Daily Watch");
        EXPECT_EQ(dlg->SaveLists().outcome, crv::WatchListStore::SaveOutcome::Written);
    }
    {
        auto dlg = Open();
        EXPECT_EQ(ChooserLines(*dlg), (QStringList{"New", "Dividends", "Tech", "Daily Watch"}));
        EXPECT_EQ(dlg->ListChooser()->currentText(), "Daily Watch");
        Choose(*dlg, 2);
        prompt.answers.push_back(crv::PromptAnswer::Yes);
        dlg->AskDeleteSelectedList();
        ASSERT_EQ(dlg->Model().Current(), nullptr);
        EXPECT_EQ(dlg->SaveLists().outcome, crv::WatchListStore::SaveOutcome::Written);
    }
    auto dlg = Open();
    EXPECT_EQ(ChooserLines(*dlg), (QStringList{"New", "Dividends", "Daily Watch"}));
}

TEST_F(WatchDlgTest, ClearingARowDeletesItsItemAndSameSymbolChangesNothing)
{
    WriteLists({{"Tech", {"A", "B", "C"}}});
    profile.WriteString("Init", "watch", "Tech");
    auto dlg = Open();

    // The same symbol: no refill, so the editor simply moves one row down.
    ClickCell(*dlg, 1, 0);
    EXPECT_EQ(dlg->Editor()->selectedText(), "A");
    Type(*dlg, "", Qt::Key_Down);
    EXPECT_EQ(Symbols(dlg->Model().Current()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(EditorOpenOnRow(*dlg, 2));
    EXPECT_EQ(dlg->Editor()->text(), "B");

    // Clearing row 2 deletes B; C moves up.
    QTest::keyClick(dlg->Editor(), Qt::Key_Backspace);
    Type(*dlg, "");
    EXPECT_EQ(Symbols(dlg->Model().Current()), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Column(*dlg, 0, 3), (std::vector<std::string>{"Symbol", "A", "C", ""}));
}

TEST_F(WatchDlgTest, UpInRowOneAndDownInTheLastRowStayPut)
{
    WriteLists({{"Tech", {"A", "B", "C"}}});
    profile.WriteString("Init", "watch", "Tech");
    auto dlg = Open();

    ClickCell(*dlg, 1, 0);
    Type(*dlg, "", Qt::Key_Up);
    EXPECT_TRUE(EditorOpenOnRow(*dlg, 1));
    EXPECT_EQ(dlg->Editor()->text(), "A");

    Table(*dlg)->scrollToBottom();
    QCoreApplication::processEvents();
    ClickCell(*dlg, 99, 0);
    EXPECT_TRUE(EditorOpenOnRow(*dlg, 99));
    Type(*dlg, "", Qt::Key_Down);
    EXPECT_TRUE(EditorOpenOnRow(*dlg, 99));
    EXPECT_EQ(Symbols(dlg->Model().Current()), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(WatchDlgTest, ScrollingCommitsTheOpenEditor)
{
    WriteLists({{"Tech", {"A", "B", "C"}}});
    profile.WriteString("Init", "watch", "Tech");
    auto dlg = Open();
    ClickCell(*dlg, 2, 0);
    QTest::keyClicks(dlg->Editor(), "ibm");
    Table(*dlg)->verticalScrollBar()->setValue(5);
    EXPECT_EQ(Symbols(dlg->Model().Current()), (std::vector<std::string>{"A", "IBM", "C"}));
    EXPECT_FALSE(dlg->Editor()->hasFocus());
}

TEST_F(WatchDlgTest, DeletingTheShownSecondOfThreeListsThenChoosingTheThird)
{
    WriteLists({{"One", {"A"}}, {"Two", {"B", "BB"}}, {"Three", {"C"}}});
    profile.WriteString("Init", "watch", "Two");
    auto dlg = Open();
    ASSERT_EQ(dlg->GetSelectedListName(), "Two");

    prompt.answers.push_back(crv::PromptAnswer::No);
    dlg->AskDeleteSelectedList();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0], "Delete watch list \"Two\" ?\nIt will be gone forever!");
    EXPECT_EQ(ChooserLines(*dlg), (QStringList{"New", "One", "Two", "Three"}));

    prompt.answers.push_back(crv::PromptAnswer::Yes);
    dlg->AskDeleteSelectedList();
    EXPECT_EQ(ChooserLines(*dlg), (QStringList{"New", "One", "Three"}));
    EXPECT_EQ(dlg->ListChooser()->currentIndex(), -1);
    EXPECT_EQ(dlg->Model().Current(), nullptr);
    EXPECT_EQ(Column(*dlg, 0, 2), (std::vector<std::string>{"", "", ""})); // titles gone too
    EXPECT_EQ(dlg->GetSelectedListName(), std::nullopt);
    dlg->AskDeleteSelectedList(); // nothing chosen: no question
    EXPECT_EQ(prompt.shown.size(), 2u);
    dlg->SortByColumn(0); // nothing shown: nothing sorted, nothing shown
    EXPECT_EQ(dlg->Grid()->GetTextMatrix(0, 0), "");

    Choose(*dlg, 2);
    ASSERT_NE(dlg->Model().Current(), nullptr);
    EXPECT_EQ(dlg->Model().Current()->m_name, "Three");
    EXPECT_EQ(Column(*dlg, 0, 2), (std::vector<std::string>{"Symbol", "C", ""}));
    EXPECT_EQ(profile.GetString("Init", "watch", ""), "Three");
    Choose(*dlg, 1);
    EXPECT_EQ(Column(*dlg, 0, 2), (std::vector<std::string>{"Symbol", "A", ""}));
}

TEST_F(WatchDlgTest, RenamingStoresTheListToShowAtTheNextStart)
{
    WriteLists({{"One", {"A"}}, {"Two", {"B"}}});
    profile.WriteString("Init", "watch", "Two");
    {
        auto dlg = Open();
        Choose(*dlg, 1);
        prompt.texts.push_back("Better");
        dlg->AskRenameSelectedList();
        ASSERT_EQ(prompt.questions.size(), 1u);
        EXPECT_EQ(prompt.questions[0].title, "Rename Watch List");
        EXPECT_EQ(prompt.questions[0].label, "Enter new name for\nOne");
        EXPECT_EQ(ChooserLines(*dlg), (QStringList{"New", "Better", "Two"}));
        EXPECT_EQ(dlg->ListChooser()->currentIndex(), 1);
        EXPECT_EQ(profile.GetString("Init", "watch", ""), "Better");
        EXPECT_EQ(dlg->SaveLists().outcome, crv::WatchListStore::SaveOutcome::Written);
    }
    auto restarted = Open();
    EXPECT_EQ(restarted->ListChooser()->currentText(), "Better");
    EXPECT_EQ(Column(*restarted, 0, 1), (std::vector<std::string>{"Symbol", "A"}));
}

TEST_F(WatchDlgTest, ChoosingNewAndCancellingKeepsTheListShown)
{
    WriteLists({{"One", {"A"}}});
    profile.WriteString("Init", "watch", "One");
    auto dlg = Open();

    prompt.texts.push_back(std::nullopt);
    Choose(*dlg, 0);
    EXPECT_EQ(dlg->ListChooser()->currentText(), "New");
    EXPECT_EQ(dlg->Model().Current()->m_name, "One");
    EXPECT_EQ(dlg->Grid()->GetTextMatrix(1, 0), "A");
    EXPECT_EQ(prompt.questions.at(0).maxLength, 128);

    prompt.texts.push_back("Fresh");
    Choose(*dlg, 0);
    EXPECT_EQ(ChooserLines(*dlg), (QStringList{"New", "One", "Fresh"}));
    EXPECT_EQ(dlg->ListChooser()->currentIndex(), 2);
    EXPECT_EQ(dlg->Model().Current()->m_name, "Fresh");
    EXPECT_EQ(Column(*dlg, 0, 1), (std::vector<std::string>{"Symbol", ""}));
    EXPECT_EQ(profile.GetString("Init", "watch", ""), "Fresh");
}

TEST_F(WatchDlgTest, HeaderClicksSortAndTheOrderSurvivesARestart)
{
    // Quotes whose order differs by text, number and integer.
    dir.Write("quotes.csv", "\n"
                            "\"AAPL\",10.25,,,,,,,,,,15000\n"
                            "\"B\",9.50,,,,,,,,,,900\n"
                            "\"A\",N/A,,,,,,,,,,2000\n"
                            "\"AA\",,,,,,,,,,,100000");
    WriteLists({{"Mix", {"AAPL", "B", "a", "A", "AA"}}});
    profile.WriteString("Init", "watch", "Mix");
    {
        auto dlg = Open();
        dlg->UpdateQuotes();

        ClickTitle(*dlg, 1); // Last: numbers, with empty and N/A as 0 first
        std::vector<std::string> last = Column(*dlg, 1, 5);
        EXPECT_EQ(std::vector<std::string>(last.begin() + 4, last.end()), (std::vector<std::string>{"9.50", "10.25"}));

        ClickTitle(*dlg, 0); // Symbol: bytes, shorter prefix first, upper before lower case
        EXPECT_EQ(Column(*dlg, 0, 5), (std::vector<std::string>{"Symbol", "A", "AA", "AAPL", "B", "a"}));

        ClickTitle(*dlg, 7); // Volume: integers; rows without a last price show N/A
        EXPECT_EQ(Column(*dlg, 7, 5), (std::vector<std::string>{"Volume", "N/A", "900", "N/A", "15000", "N/A"}));
        EXPECT_EQ(dlg->SaveLists().outcome, crv::WatchListStore::SaveOutcome::Written);
    }
    auto restarted = Open();
    EXPECT_EQ(Symbols(restarted->Model().Current()), (std::vector<std::string>{"a", "B", "A", "AAPL", "AA"}));
}

TEST_F(WatchDlgTest, HeaderClickWithoutAListDoesNothing)
{
    auto dlg = Open();
    ClickTitle(*dlg, 1);
    EXPECT_EQ(dlg->Model().Current(), nullptr);
    // The titles stay when there is no list to sort.
    EXPECT_EQ(dlg->Grid()->GetTextMatrix(0, 1), "Last");
}

TEST_F(WatchDlgTest, EscapeNeitherClosesTheWindowNorEndsTheEdit)
{
    WriteLists({{"One", {"A"}}});
    profile.WriteString("Init", "watch", "One");
    auto dlg = Open();
    ClickCell(*dlg, 1, 0);
    QTest::keyClicks(dlg->Editor(), "XY");
    QTest::keyClick(dlg->Editor(), Qt::Key_Escape);
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(EditorOpenOnRow(*dlg, 1));
    EXPECT_EQ(dlg->Editor()->text(), "XY");
    EXPECT_EQ(Symbols(dlg->Model().Current()), std::vector<std::string>{"A"});
}

TEST_F(WatchDlgTest, EnterWhileTheWindowHasTheFocusOpensTheEditorBelow)
{
    WriteLists({{"One", {"A", "B"}}});
    profile.WriteString("Init", "watch", "One");
    auto dlg = Open();
    Table(*dlg)->setFocus();
    QTest::keyClick(Table(*dlg), Qt::Key_Return);
    QCoreApplication::processEvents();
    // The refill left row 2 (the last item) current; its hidden editor changes nothing.
    EXPECT_TRUE(EditorOpenOnRow(*dlg, 3));
    EXPECT_EQ(Symbols(dlg->Model().Current()), (std::vector<std::string>{"A", "B"}));
}

TEST_F(WatchDlgTest, QuoteUpdateFillsEveryColumnOfEitherServerLayout)
{
    dir.Write("quotes.csv", "\n"
                            "\"IBM\",80.10,-0.20,80.30,,80.90,79.80,,,,,900,,,4:00pm,-0.25%,80.05,80.15");
    WriteLists({{"One", {"IBM", "GONE"}}});
    profile.WriteString("Init", "watch", "One");
    auto dlg = Open();
    dlg->UpdateQuotes();
    QStringList basic;
    for (int col = 0; col < 8; ++col)
        basic << dlg->Grid()->GetTextMatrix(1, col);
    EXPECT_EQ(basic, (QStringList{"IBM", "80.10", "-0.20", "-0.25%", "80.30", "80.90", "79.80", "900"}));
    EXPECT_EQ(dlg->Grid()->GetTextMatrix(2, 0), "GONE");
    EXPECT_EQ(dlg->Grid()->GetTextMatrix(2, 1), "N/A");

    // The server changed in the preferences: the other layout.
    settings.m_quoteServer = static_cast<int>(crv::QuoteServer::RealTime);
    dlg->SetupGrid();
    QStringList titles;
    QStringList realTime;
    for (int col = 0; col < 7; ++col) {
        titles << dlg->Grid()->GetTextMatrix(0, col);
        realTime << dlg->Grid()->GetTextMatrix(1, col);
    }
    EXPECT_EQ(titles, (QStringList{"Symbol", "Last", "Change", "%", "Bid", "Ask", "Date"}));
    EXPECT_EQ(realTime, (QStringList{"IBM", "80.10", "-0.20", "-0.25%", "80.05", "80.15", "4:00pm"}));
}

TEST_F(WatchDlgTest, AsOfWithoutAQuoteFileShowsNoTime)
{
    std::remove(dir.File("quotes.csv").c_str());
    WriteLists({{"One", {"A"}}});
    profile.WriteString("Init", "watch", "One");
    auto dlg = Open();
    EXPECT_EQ(dlg->AsOfLabel()->text(), "As of: ");
}

TEST_F(WatchDlgTest, ControlsFollowTheWindowSize)
{
    auto dlg = Open();
    dlg->resize(300, 400);
    QCoreApplication::processEvents();
    const QRect grid = dlg->Grid()->geometry();
    EXPECT_EQ(grid.left(), 5);
    // QRect::right() is left + width - 1, so 294 in a window 300 wide leaves the five pixels 295
    // to 299 free, the same margin as on the left.
    EXPECT_EQ(grid.right(), 300 - 6);
    EXPECT_EQ(grid.bottom(), 400 - 6);
    // The grid starts 1150/1440 of an inch down, scaled to the screen: at 96 dots per inch 1150 *
    // 96 / 1440 gives 76, the fraction being cut off.
    EXPECT_EQ(grid.top(), 1150 * dlg->logicalDpiX() / 1440);
    EXPECT_LT(dlg->ListChooser()->geometry().bottom(), dlg->AsOfLabel()->geometry().top());
    EXPECT_LT(dlg->AsOfLabel()->geometry().bottom(), grid.top());
}

} // namespace

namespace {

// The grid's columns from the left edge: the Symbol column in view.
bool SymbolColumnInView(const CWatchDlg& dlg)
{
    const QTableWidget* table = dlg.Grid()->findChild<QTableWidget*>();
    return table->horizontalScrollBar()->value() == table->horizontalScrollBar()->minimum() &&
           table->columnViewportPosition(0) == 0;
}

} // namespace

// A grid narrower than its columns opens on its left edge, whichever way a list comes up.
TEST_F(WatchDlgTest, ListsComeUpWithTheSymbolColumnInView)
{
    WriteLists({{"One", {"A", "B"}}, {"Two", {}}});
    // No list name is stored in the profile, so the window opens without a list.
    auto dlg = Open();
    dlg->resize(220, 500);
    QCoreApplication::processEvents();
    QTableWidget* table = Table(*dlg);
    // The test means something only if the columns are wider than the window; otherwise column 0
    // would be in view whatever the code did.
    ASSERT_GT(table->horizontalScrollBar()->maximum(), 0) << "the columns fit: nothing to scroll";

    Choose(*dlg, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(SymbolColumnInView(*dlg)) << "a list chosen after starting without one";

    Choose(*dlg, 2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(SymbolColumnInView(*dlg)) << "an empty list chosen";

    prompt.texts.push_back("Fresh");
    Choose(*dlg, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(SymbolColumnInView(*dlg)) << "a new list";
}
