#include "ShellTestSupport.h"

#include "pricehistory/PriceFileImport.h"
#include "pricehistory/StockData.h"
#include "shell/ImportDlg.h"
#include "shell/PriceFileImporter.h"
#include "support/RecordingPrompt.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

crv::PriceFileImport ReadFixture(const std::string& name)
{
    return crv::ImportPriceFile(ReadFileBytes(FixturePath("import/" + name)));
}

QString Cell(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    return item == nullptr ? QString() : item->text();
}

// Runs act on the import dialog once it is shown modally, for as long as it lives.
class WhenImportDialogShows {
public:
    explicit WhenImportDialogShows(std::function<void(crv::ImportDlg&)> act) : m_act(std::move(act))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<crv::ImportDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            m_shown = true;
            m_timer.stop();
            m_act(*dialog);
        });
        m_timer.start();
    }
    bool Shown() const { return m_shown; }

private:
    std::function<void(crv::ImportDlg&)> m_act;
    QTimer m_timer;
    bool m_shown = false;
};

TEST(ImportDlg, ThePreviewShowsHowTheFileWasRead)
{
    TempDir folder;
    RecordingPrompt prompt;
    const QString path = QString::fromStdString(FixturePath("import/european-semicolon.csv"));
    crv::ImportDlg dialog(path, ReadFixture("european-semicolon.csv"), folder.Path().string(), prompt);
    const QString summary = dialog.SummaryText();
    EXPECT_TRUE(summary.contains("Delimiter: Semicolon, decimal comma")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("Dates: DD.MM.YYYY, oldest first")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("3 days, 11 Mar 2024 to 14 Mar 2024")) << summary.toStdString();

    const QTableWidget& rows = *dialog.RowsTable();
    ASSERT_EQ(rows.columnCount(), 7);
    EXPECT_EQ(rows.horizontalHeaderItem(4)->text(), "Close");
    EXPECT_EQ(rows.verticalHeaderItem(1)->text(), "First row (line 2)");
    EXPECT_EQ(rows.verticalHeaderItem(2)->text(), "Last row (line 4)");
    const QStringList columns = {"Date", "Open", "High", "Low", "Close", "Volume", "(none)"};
    const QStringList first = {"11 Mar 2024", "172.5", "174.25", "171.125", "173.75", "4123400", ""};
    const QStringList last = {"14 Mar 2024", "175.1", "175.9", "172.05", "172.8", "3987000", ""};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(Cell(rows, 0, column), columns[column]) << column;
        EXPECT_EQ(Cell(rows, 1, column), first[column]) << column;
        EXPECT_EQ(Cell(rows, 2, column), last[column]) << column;
    }
    EXPECT_EQ(dialog.SymbolEdit()->text(), "EUROPEAN-SEMICOLON");
    EXPECT_TRUE(dialog.ImportButton()->isEnabled());
    EXPECT_TRUE(prompt.shown.empty());
}

TEST(ImportDlg, ColumnsTheFileLacksAndLeftOutRowsAreSaid)
{
    TempDir folder;
    RecordingPrompt prompt;
    const crv::ImportDlg closeOnly("c.csv", ReadFixture("close-only-1948.csv"), folder.Path().string(), prompt);
    for (int column = 1; column <= 3; ++column) {
        EXPECT_EQ(Cell(*closeOnly.RowsTable(), 0, column), "(the close)");
        EXPECT_EQ(Cell(*closeOnly.RowsTable(), 1, column), "");
    }
    EXPECT_EQ(Cell(*closeOnly.RowsTable(), 0, 4), "close");
    EXPECT_EQ(Cell(*closeOnly.RowsTable(), 0, 5), "(none)");

    const crv::ImportDlg yahoo("y.csv", ReadFixture("yahoo-iso.csv"), folder.Path().string(), prompt);
    EXPECT_TRUE(yahoo.SummaryText().contains("1 row of null (no prices) left out"))
        << yahoo.SummaryText().toStdString();
    EXPECT_EQ(Cell(*yahoo.RowsTable(), 0, 6), "Adj Close");
    EXPECT_EQ(Cell(*yahoo.RowsTable(), 1, 6), "172.9012");

    const crv::ImportDlg future("f.csv", crv::ImportPriceFile("Date,Close\n2-Jan-45,5\n1-Jan-45,5\n"),
                                folder.Path().string(), prompt);
    EXPECT_TRUE(future.SummaryText().contains("The newest day, 2 Jan 2045, lies after today"))
        << future.SummaryText().toStdString();
    EXPECT_FALSE(yahoo.SummaryText().contains("after today"));

    const crv::ImportDlg noted("n.csv", crv::ImportPriceFile("Date,High,Low,Close\n2024-03-11,9,10,9.5\n"),
                               folder.Path().string(), prompt);
    EXPECT_TRUE(noted.SummaryText().contains("Line 2: the high is below the low (kept)"));
}

TEST(ImportDlg, TheSymbolMustNameAFileAndReplacingOneIsAsked)
{
    TempDir folder;
    RecordingPrompt prompt;
    const std::string old = folder.Write("ibm.stk", "the old history\r\n");
    crv::ImportDlg dialog("/x/nasdaq-us.csv", ReadFixture("nasdaq-us.csv"), folder.Path().string(), prompt);
    QLabel* target = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text().contains("data folder") || label->text().contains("symbol"))
            target = label;
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->text(), "Writes NASDAQ-US.stk in the data folder.");

    dialog.SymbolEdit()->setText("IBM MSFT");
    EXPECT_FALSE(dialog.ImportButton()->isEnabled());
    EXPECT_TRUE(target->text().startsWith("A symbol holds no blank")) << target->text().toStdString();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.SymbolEdit()->setText(" IBM ");
    EXPECT_TRUE(dialog.ImportButton()->isEnabled());
    EXPECT_EQ(target->text(), "Replaces ibm.stk in the data folder.");
    // Keeping the old file leaves the dialog open for another symbol.
    prompt.answers = {crv::PromptAnswer::No};
    dialog.accept();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0], "ibm.stk exists already. Replace it with the days of this file?");
    EXPECT_EQ(ReadFileBytes(old), "the old history\r\n");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.WrittenPath().empty());

    prompt.answers = {crv::PromptAnswer::Yes};
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.WrittenPath(), old);
    EXPECT_EQ(CStockData(old).m_records.size(), 3u);
}

TEST(ImportDlg, AFailedWriteIsToldAndTheDialogStaysOpen)
{
    TempDir folder;
    RecordingPrompt prompt;
    // A folder where the file should go: the write cannot replace it.
    std::filesystem::create_directory(folder.Path() / "BULK.stk");
    crv::ImportDlg dialog("bulk.txt", ReadFixture("bulk-ascii.txt"), folder.Path().string(), prompt);
    prompt.answers = {crv::PromptAnswer::Yes};
    dialog.accept();
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[1].rfind("BULK.stk could not be written: ", 0), 0u) << prompt.shown[1];
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "BULK.stk"));
}

TEST(ImportDlg, ARefusedOrUnreadableFileIsToldWithoutAPreview)
{
    TempDir folder;
    RecordingPrompt prompt;
    const WhenImportDialogShows shown([](crv::ImportDlg& dialog) { dialog.reject(); });
    EXPECT_EQ(
        crv::ImportPriceFileInteractively(QString::fromStdString(FixturePath("import/refused-impossible-date.csv")),
                                          folder.Path().string(), prompt, nullptr),
        QString());
    EXPECT_EQ(crv::ImportPriceFileInteractively(QString::fromStdString(folder.File("missing.csv")),
                                                folder.Path().string(), prompt, nullptr),
              QString());
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[0], "refused-impossible-date.csv cannot be imported.\n\n"
                               "Line 4: the date \"2023-02-30\" does not exist.\n\nNothing was written.");
    EXPECT_EQ(prompt.shown[1], "missing.csv cannot be read.");
    EXPECT_FALSE(shown.Shown());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// The whole road of a dropped price file: preview, Import, the chart opens as Open
// Chart opens it; a chart already open shows the new days.
class ImportDropTest : public ::testing::Test {
protected:
    ImportDropTest() : previous(std::filesystem::current_path()) { std::filesystem::current_path(folder.Path()); }
    ~ImportDropTest() override
    {
        session.reset();
        ProcessEvents();
        std::filesystem::current_path(previous);
    }

    TempDir folder;
    std::filesystem::path previous;
    crv::MemoryProfile profile;
    std::unique_ptr<ShellSession> session = std::make_unique<ShellSession>(profile);
};

TEST_F(ImportDropTest, CancelInThePreviewWritesAndOpensNothing)
{
    ASSERT_TRUE(session->Start());
    const std::string source = folder.Write("ibm.csv", ReadFileBytes(FixturePath("import/nasdaq-us.csv")));
    const WhenImportDialogShows shown([](crv::ImportDlg& dialog) { dialog.reject(); });
    session->app.ImportFile(QString::fromStdString(source));
    EXPECT_TRUE(shown.Shown());
    EXPECT_TRUE(session->app.MainFrame()->ChartFrames().empty());
    EXPECT_FALSE(std::filesystem::exists(folder.File("IBM.stk")));
    EXPECT_TRUE(session->prompt.shown.empty());
}

TEST_F(ImportDropTest, ADroppedPriceFileIsPreviewedWrittenAndOpenedAsAChart)
{
    ASSERT_TRUE(session->Start());
    const std::string source =
        folder.Write("ibm.csv", ReadFileBytes(FixturePath("import/alphavantage-newest-first.csv")));
    const WhenImportDialogShows shown([](crv::ImportDlg& dialog) {
        EXPECT_EQ(dialog.SymbolEdit()->text(), "IBM");
        dialog.ImportButton()->click();
    });
    session->app.MainFrame()->OnDropFiles({QUrl::fromLocalFile(QString::fromStdString(source))});
    EXPECT_TRUE(shown.Shown());
    ASSERT_EQ(session->app.MainFrame()->ChartFrames().size(), 1u);
    EXPECT_EQ(session->app.MainFrame()->ChartFrames()[0]->windowTitle(), QStringLiteral("IBM.stk"));
    CNwDoc* doc = session->Docs().Documents().front();
    EXPECT_EQ(doc->m_stockData.m_records.size(), 3u);
    ASSERT_FALSE(session->app.RecentFiles().Entries().empty());
    EXPECT_EQ(std::filesystem::path(session->app.RecentFiles().Entries()[0]).filename(), "IBM.stk");

    // Importing the symbol again, now with an adjusted close, asks, replaces and reloads
    // the open chart.
    const std::string longer = folder.Write("more.csv", ReadFileBytes(FixturePath("import/yahoo-iso.csv")));
    session->prompt.answers = {crv::PromptAnswer::Yes};
    const WhenImportDialogShows again([](crv::ImportDlg& dialog) {
        dialog.SymbolEdit()->setText("IBM");
        dialog.ImportButton()->click();
    });
    session->app.ImportFile(QString::fromStdString(longer));
    EXPECT_TRUE(again.Shown());
    ASSERT_EQ(session->app.MainFrame()->ChartFrames().size(), 1u);
    EXPECT_EQ(doc->m_stockData.m_records.size(), 3u);
    EXPECT_EQ(doc->m_stockData.m_hasAdjClose, 1);
}

} // namespace
