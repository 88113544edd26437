#include "export/ExportDlg.h"
#include "export/ExportField.h"
#include "settings/MemoryProfile.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const std::string kCharts = FixturePath("export-charts");

struct Dialog {
    explicit Dialog(const std::string& data = kCharts) : dialog(profile, prompt, data, "/default/Export") {}

    // A wrong name is reported as a failure but still returns null, and the helpers below use the
    // result unchecked, so the name in the failure output is the clue to a crash that follows.
    template <typename T> T* Find(const char* name) const
    {
        T* widget = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QListWidget* List(const char* name) const { return Find<QListWidget>(name); }
    void Click(const char* button) const { Find<QPushButton>(button)->click(); }
    // The number at the end of a radio button's name is the value stored for that choice, such as
    // m_delimiter_2 for tab.
    void Choose(const char* radio) const { Find<QRadioButton>(radio)->click(); }
    void PressOk() { dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

    // Clicks a row of a list as the user does.
    void ClickRow(QListWidget* list, int row) const
    {
        // The position comes from the list's layout, so the tests show the dialog before they
        // click rows.
        const QPoint at = list->visualItemRect(list->item(row)).center();
        // Mouse events of an item view arrive at its viewport, not at the list itself. The press
        // reports the left button as held, the release reports none.
        QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once, so the selection has changed when this method returns and
        // the events can live on the stack.
        QApplication::sendEvent(list->viewport(), &press);
        QApplication::sendEvent(list->viewport(), &release);
    }

    QStringList Texts(const char* name) const
    {
        QStringList texts;
        QListWidget* list = List(name);
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }
    // Adds an available field to the chosen list by its row.
    void AddField(int availableRow)
    {
        // Making a row current also selects it, and Add works on the selection. Added fields stay
        // in the available list, so row numbers keep their meaning from one call to the next.
        List("available")->setCurrentRow(availableRow);
        Click("add");
    }

    crv::MemoryProfile profile;
    RecordingPrompt prompt;
    CExportDlg dialog;
};

} // namespace

TEST(ExportDlg, OpensWithTheChartsFieldsAndDefaults)
{
    Dialog d;
    d.dialog.show();
    EXPECT_EQ(d.dialog.windowTitle(), "Export to Text File");
    EXPECT_EQ(d.Texts("charts"), (QStringList{"IBM", "MSFT"}));
    EXPECT_EQ(d.Texts("available"), (QStringList{"Open", "High", "Low", "Close", "Volume", "Adj Close", "Symbol",
                                                 "Date MM/DD/YY", "Date YYYYMMDD", "Null"}));
    EXPECT_EQ(d.List("available")->currentRow(), 0);
    EXPECT_TRUE(d.Texts("chosen").isEmpty());
    const crv::ExportChoices choices = d.dialog.Choices();
    EXPECT_EQ(choices.m_folder, "/default/Export");
    EXPECT_EQ(choices.m_fileMode, crv::ExportChoices::kMultipleFiles);
    EXPECT_EQ(choices.m_delimiter, crv::ExportChoices::kComma);
    EXPECT_EQ(choices.m_singleName, "export.csv");
    EXPECT_EQ(choices.m_days, "510");
    EXPECT_EQ(choices.m_order, crv::ExportChoices::kDescending);
    EXPECT_EQ(d.Find<QLineEdit>("m_days")->maxLength(), 4);
}

TEST(ExportDlg, ReopensWithTheStoredChoices)
{
    crv::MemoryProfile profile;
    crv::ExportChoices stored;
    stored.m_folder = "/out";
    stored.m_fileMode = crv::ExportChoices::kSingleFile;
    stored.m_delimiter = crv::ExportChoices::kSpace;
    stored.m_singleName = "all.txt";
    stored.m_days = "30";
    stored.m_order = crv::ExportChoices::kAscending;
    stored.m_fields = {crv::kExportSymbol, crv::kExportClose, crv::kExportSymbol};
    stored.Save(profile);
    RecordingPrompt prompt;
    CExportDlg dialog(profile, prompt, kCharts, "/unused");
    EXPECT_EQ(dialog.Choices(), stored);
    auto* chosen = dialog.findChild<QListWidget*>(QStringLiteral("chosen"));
    EXPECT_EQ(chosen->currentRow(), 0);
    EXPECT_EQ(chosen->item(1)->text(), "Close");
}

TEST(ExportDlg, EveryClickTogglesAChartAndTheButtonsSelectOrClearAll)
{
    Dialog d;
    d.dialog.show();
    QListWidget* charts = d.List("charts");
    // MSFT is clicked before IBM, yet the selection is returned in list order. No modifier key is
    // held: a plain click on one chart leaves the other as it was.
    d.ClickRow(charts, 1);
    d.ClickRow(charts, 0);
    ASSERT_EQ(d.dialog.SelectedCharts().size(), 2u);
    EXPECT_EQ(d.dialog.SelectedCharts()[0].m_name, "IBM");
    d.ClickRow(charts, 1);
    ASSERT_EQ(d.dialog.SelectedCharts().size(), 1u);
    EXPECT_EQ(d.dialog.SelectedCharts()[0].m_name, "IBM");
    d.Click("clearAll");
    EXPECT_TRUE(d.dialog.SelectedCharts().empty());
    d.Click("selectAll");
    EXPECT_EQ(d.dialog.SelectedCharts().size(), 2u);
}

TEST(ExportDlg, AddAppendsTheSelectedFieldAndRemoveSelectsTheNextOne)
{
    Dialog d;
    d.AddField(3);
    d.AddField(3);
    d.AddField(9);
    d.AddField(4);
    EXPECT_EQ(d.Texts("chosen"), (QStringList{"Close", "Close", "Null", "Volume"}));
    EXPECT_EQ(d.dialog.Choices().m_fields,
              (std::vector<int>{crv::kExportClose, crv::kExportClose, crv::kExportNull, crv::kExportVolume}));

    // Nothing selected in the available list: Add does nothing.
    d.List("available")->clearSelection();
    d.Click("add");
    EXPECT_EQ(d.List("chosen")->count(), 4);

    QListWidget* chosen = d.List("chosen");
    chosen->setCurrentRow(1);
    d.Click("remove");
    EXPECT_EQ(d.Texts("chosen"), (QStringList{"Close", "Null", "Volume"}));
    EXPECT_EQ(chosen->currentRow(), 1);
    chosen->setCurrentRow(2);
    d.Click("remove");
    EXPECT_EQ(d.Texts("chosen"), (QStringList{"Close", "Null"}));
    EXPECT_EQ(chosen->currentRow(), 1);
    d.Click("remove");
    d.Click("remove");
    EXPECT_TRUE(d.Texts("chosen").isEmpty());
    d.Click("remove");
    EXPECT_TRUE(d.Texts("chosen").isEmpty());
}

TEST(ExportDlg, OkWithoutChartsOrFieldsSaysWhyStaysOpenAndKeepsTheChoices)
{
    TempDir out;
    Dialog d;
    d.dialog.show();
    d.Find<QLineEdit>("m_folder")->setText(QString::fromStdString(out.Path().string()));
    d.Find<QLineEdit>("m_days")->setText("90");
    d.PressOk();
    EXPECT_TRUE(d.dialog.isVisible());
    EXPECT_EQ(d.dialog.LastOutcome(), crv::ExportOutcome::kNoChartSelected);
    EXPECT_EQ(d.prompt.shown.back(), "Please select charts to export by\nselecting from the list provided.");
    EXPECT_EQ(d.profile.GetString("export", "days"), "90");
    EXPECT_EQ(d.profile.GetString("export", "folder"), out.Path().string());

    d.Click("selectAll");
    d.PressOk();
    EXPECT_TRUE(d.dialog.isVisible());
    EXPECT_EQ(d.prompt.shown.back(), "Select fields to export using Add button");
    EXPECT_TRUE(fs::is_empty(out.Path()));
}

TEST(ExportDlg, WritesTheSameBytesAsTheCommandLineExport)
{
    TempDir out;
    Dialog d;
    d.dialog.show();
    d.Find<QLineEdit>("m_folder")->setText(QString::fromStdString(out.Path().string()));
    for (int row : {8, 3, 4, 9, 6}) // yyyymmdd, close, volume, null, symbol
        d.AddField(row);
    d.Choose("m_delimiter_2");
    d.Choose("m_fileMode_1");
    d.Find<QLineEdit>("m_singleName")->setText("all.txt");
    d.Find<QLineEdit>("m_days")->setText("3");
    d.Choose("m_order_0");
    d.Click("selectAll");
    d.PressOk();
    EXPECT_EQ(d.dialog.LastOutcome(), crv::ExportOutcome::kExported);
    EXPECT_FALSE(d.dialog.isVisible());
    EXPECT_EQ(ReadFileBytes(out.File("all.txt")), ReadFileBytes(FixturePath("export-expected/all.txt")));
    EXPECT_EQ(std::distance(fs::directory_iterator(out.Path()), {}), 1);
}

TEST(ExportDlg, CreatesAMissingFolderWhenTheUserAgrees)
{
    TempDir out;
    const std::string folder = out.File("Export");
    Dialog d;
    d.dialog.show();
    d.Find<QLineEdit>("m_folder")->setText(QString::fromStdString(folder));
    for (int row : {7, 0, 5}) // mmddyy, open, adj close
        d.AddField(row);
    d.ClickRow(d.List("charts"), 0);
    d.prompt.answers = {crv::PromptAnswer::Cancel};
    d.PressOk();
    EXPECT_TRUE(d.dialog.isVisible());
    EXPECT_FALSE(fs::exists(folder));
    d.prompt.answers = {crv::PromptAnswer::Ok};
    d.PressOk();
    EXPECT_FALSE(d.dialog.isVisible());
    EXPECT_EQ(d.prompt.shown, (std::vector<std::string>{"Export folder does not exist.\nCreate folder?",
                                                        "Export folder does not exist.\nCreate folder?"}));
    EXPECT_EQ(ReadFileBytes(folder + "/IBM.csv"), ReadFileBytes(FixturePath("export-expected/IBM.csv")));
}
