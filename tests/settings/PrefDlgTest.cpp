#include "settings/PrefDlg.h"
#include "ExpectedRanges.h"
#include "settings/ColorCombo.h"
#include "settings/MemoryProfile.h"
#include "settings/PreferenceRules.h"
#include "support/RecordingPrompt.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Holds one open sheet together with the prompt that records its messages. A new one is made
// wherever an earlier OK or refusal must not affect the next case.
struct Sheet {
    explicit Sheet(const CChartSettings& settings = CChartSettings{}, const crv::QuoteServiceAddresses& urls = {})
        : dialog(settings, urls, prompt)
    {
        // The sheet is shown at once because the tests look at its visibility and focus, and a
        // closed sheet must differ from one never opened.
        dialog.show();
    }

    // Looks a control up by object name and type. A failed EXPECT does not end the test, so a
    // wrong name is reported and null is returned.
    template <typename T> T* Find(const char* name) const
    {
        T* widget = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit* Edit(const char* name) const { return Find<QLineEdit>(name); }
    QWidget* Page(int index) const { return dialog.Tabs()->widget(index); }
    // The search starts at the page because several pages have a button named "reset". It fits
    // just the Color, Indicators and Moving Averages pages, as the other two have no such button.
    void Reset(int page) const { Page(page)->findChild<QPushButton*>(QStringLiteral("reset"))->click(); }

    // Presses OK; true when the sheet closed.
    bool PressOk()
    {
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        // Both conditions are needed: the result tells that the values were accepted, and the
        // visibility tells that the sheet went away.
        return dialog.result() == QDialog::Accepted && !dialog.isVisible();
    }

    // Must stay above dialog. Members are built in order of declaration and the dialog is given
    // the prompt, and in the reverse order of destruction the prompt outlives the dialog.
    RecordingPrompt prompt;
    CPrefDlg dialog;
};

// Tab positions, in the order of the captions checked in the first test. Moving a page means
// changing these numbers as well.
constexpr int kChartsTab = 0;
constexpr int kColorTab = 1;
constexpr int kIndicatorsTab = 2;
constexpr int kMovingAveragesTab = 3;
constexpr int kWatchListsTab = 4;

} // namespace

// Fixes the outer shape of the sheet that the other tests build on, above all the page order
// behind the tab constants.
TEST(PrefDlg, FivePagesInOrderWithOkAndCancelOnly)
{
    Sheet sheet;
    EXPECT_EQ(sheet.dialog.windowTitle(), "Preferences");
    const QStringList captions = {"Charts", "Color", "Indicators", "Moving Averages", "Watch Lists"};
    ASSERT_EQ(sheet.dialog.Tabs()->count(), captions.size());
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(sheet.dialog.Tabs()->tabText(i), captions[i]);
    // The sheet opens on Charts, so a test that ends on another tab shows that the sheet itself
    // switched.
    EXPECT_EQ(sheet.dialog.Tabs()->currentIndex(), kChartsTab);
    auto* buttons = sheet.dialog.findChild<QDialogButtonBox*>();
    EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Reset on three pages only.
    const bool hasReset[] = {false, true, true, true, false};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sheet.Page(i)->findChild<QPushButton*>(QStringLiteral("reset")) != nullptr, hasReset[i]) << i;
    // The indicator choosers are lists: a selection always exists.
    auto* slot = sheet.Find<QComboBox>("m_indicators_0");
    EXPECT_FALSE(slot->isEditable());
    // The eight entries are the codes 0 to 7, so the row of an entry is also the value stored for
    // it.
    ASSERT_EQ(slot->count(), 8);
    EXPECT_EQ(slot->itemText(0), "None");
    EXPECT_EQ(slot->itemText(7), "Volume");
}

TEST(PrefDlg, OkWithoutChangesGivesBackTheSameValues)
{
    CChartSettings settings;
    settings.m_indicators = {1, 4, 7, 0, 0, 0};
    settings.m_priceType = 3;
    settings.m_timeline = 0;
    settings.m_showEma = 1;
    settings.m_showData = 1;
    settings.m_avgVolume = 0;
    settings.m_colorVolDown = 13;
    settings.m_stochD = 0;
    settings.m_bollingerPeriod = 10000;
    settings.m_compareTicker = "^DJI";
    settings.m_quoteServer = 1;
    crv::QuoteServiceAddresses urls;
    urls.m_basic = "https://example.com/q";
    Sheet sheet(settings, urls);
    ASSERT_TRUE(sheet.PressOk());
    EXPECT_EQ(sheet.dialog.Values(), settings);
    EXPECT_EQ(sheet.dialog.Urls(), urls);
    EXPECT_TRUE(sheet.prompt.shown.empty());

    CChartSettings record = settings;
    const crv::PreferencesChange change = crv::TakePreferences(record, sheet.dialog.Values());
    EXPECT_FALSE(change.indicatorsChanged);
    EXPECT_FALSE(change.serverChanged);
}

// Each row puts one bad value in one field. OK must then show one message, bring up the page of
// that field and focus it, with the sheet still open.
TEST(PrefDlg, OutOfRangeAndNonNumericValuesKeepThePageOpenWithTheFieldFocused)
{
    const struct {
        const char* field;
        const char* text;
        int tab;
        const char* message;
    } rejected[] = {
        {"m_rsiPeriod", "256", kIndicatorsTab, "Please enter an integer between 0 and 255."},
        {"m_macdShort", "-1", kIndicatorsTab, "Please enter an integer between 0 and 255."},
        {"m_stochK", "abc", kIndicatorsTab, "Please enter an integer."},
        {"m_bollingerPeriod", "0", kMovingAveragesTab, "Please enter an integer between 1 and 10000."},
        {"m_bollingerStdDev", "6", kMovingAveragesTab, "Please enter an integer between 1 and 5."},
        {"m_compareTicker", "ABCDEFGHI", kMovingAveragesTab, "Please enter no more than 8 characters."},
        {"m_smaLine2", "10001", kMovingAveragesTab, "Please enter an integer between 0 and 10000."},
        {"m_volumeAvgPeriod", "0", kMovingAveragesTab, "Please enter an integer between 1 and 10000."},
        {"m_emaLine1", "", kMovingAveragesTab, "Please enter an integer."},
        {"m_realTime", "ftp://x", kWatchListsTab, "Please enter an address that begins with http:// or https://."},
    };
    for (const auto& c : rejected) {
        // A new sheet for each row keeps the bad value of the previous row out of the check.
        Sheet sheet;
        QLineEdit* edit = sheet.Edit(c.field);
        ASSERT_NE(edit, nullptr);
        // setText bypasses an input validator but cuts at the maximum length of the edit. The
        // ticker row therefore also relies on the edit taking nine characters, so that the length
        // is refused by message and not silently shortened.
        edit->setText(QString::fromLatin1(c.text));
        EXPECT_FALSE(sheet.PressOk()) << c.field;
        EXPECT_TRUE(sheet.dialog.isVisible());
        EXPECT_EQ(sheet.prompt.shown, std::vector<std::string>{c.message}) << c.field;
        EXPECT_EQ(sheet.dialog.Tabs()->currentIndex(), c.tab) << c.field;
        // The focus widget of the dialog is asked, which does not need the window to be the active
        // one on the desktop.
        EXPECT_EQ(sheet.dialog.focusWidget(), edit) << c.field;
    }
}

TEST(PrefDlg, EveryTypedPeriodIsRefusedJustOutsideItsRangeAndTakenAtItsEnds)
{
    for (const ExpectedRange& field : kExpectedRanges) {
        if (!field.typed)
            continue;
        const std::string message = "Please enter an integer between " + std::to_string(field.minimum) + " and " +
                                    std::to_string(field.maximum) + ".";
        for (int end : {field.minimum, field.maximum}) {
            Sheet sheet;
            QLineEdit* edit = sheet.Edit(field.objectName);
            ASSERT_NE(edit, nullptr);
            for (int outside : {field.minimum - 1, field.maximum + 1}) {
                edit->setText(QString::number(outside));
                EXPECT_FALSE(sheet.PressOk()) << field.objectName << " " << outside;
            }
            EXPECT_EQ(sheet.prompt.shown, (std::vector<std::string>{message, message})) << field.objectName;
            edit->setText(QString::number(end));
            ASSERT_TRUE(sheet.PressOk()) << field.objectName << " " << end;
            crv::MemoryProfile profile;
            ASSERT_TRUE(sheet.dialog.Values().SaveSettings(profile));
            EXPECT_EQ(profile.GetInt(field.section, field.key, -1), end) << field.objectName;
        }
    }
}

// Puts values at the limits on several pages at once and needs a single OK to take them all. The
// service address has a port and a path, which must come back unchanged.
TEST(PrefDlg, BoundaryValuesAreAccepted)
{
    Sheet sheet;
    sheet.Edit("m_rsiPeriod")->setText("0");
    sheet.Edit("m_macdLong")->setText("255");
    sheet.Edit("m_bollingerPeriod")->setText("1");
    sheet.Edit("m_bollingerStdDev")->setText("5");
    sheet.Edit("m_compareTicker")->setText("ABCDEFGH");
    sheet.Edit("m_smaLine2")->setText("10000");
    sheet.Edit("m_emaLine1")->setText("0");
    sheet.Edit("m_history")->setText("https://quotes.example.com:8443/base");
    // If OK is refused, the first message is printed to show which rule objected.
    ASSERT_TRUE(sheet.PressOk()) << (sheet.prompt.shown.empty() ? "" : sheet.prompt.shown.front());
    const CChartSettings& v = sheet.dialog.Values();
    EXPECT_EQ(v.m_rsiPeriod, 0);
    EXPECT_EQ(v.m_macdLong, 255);
    EXPECT_EQ(v.m_bollingerPeriod, 1);
    EXPECT_EQ(v.m_bollingerStdDev, 5);
    EXPECT_EQ(v.m_compareTicker, "ABCDEFGH");
    EXPECT_EQ(v.m_smaLine2, 10000);
    EXPECT_EQ(v.m_emaLine1, 0);
    EXPECT_EQ(sheet.dialog.Urls().m_history, "https://quotes.example.com:8443/base");
}

TEST(PrefDlg, LeavingAPageWithABadValueReturnsToIt)
{
    Sheet sheet;
    sheet.dialog.Tabs()->setCurrentIndex(kIndicatorsTab);
    QLineEdit* rsi = sheet.Edit("m_rsiPeriod");
    rsi->setText("300");
    // The tab is changed from code, and the sheet must check the page being left and go back to
    // it.
    sheet.dialog.Tabs()->setCurrentIndex(kWatchListsTab);
    EXPECT_EQ(sheet.dialog.Tabs()->currentIndex(), kIndicatorsTab);
    // Exactly one message is expected, so the move back to the page must not start a second check.
    EXPECT_EQ(sheet.prompt.shown, std::vector<std::string>{"Please enter an integer between 0 and 255."});
    EXPECT_EQ(sheet.dialog.focusWidget(), rsi);

    rsi->setText("21");
    sheet.dialog.Tabs()->setCurrentIndex(kWatchListsTab);
    EXPECT_EQ(sheet.dialog.Tabs()->currentIndex(), kWatchListsTab);
    // The count stays at 1 because a corrected page is left without a message.
    EXPECT_EQ(sheet.prompt.shown.size(), 1u);
    ASSERT_TRUE(sheet.PressOk());
    EXPECT_EQ(sheet.dialog.Values().m_rsiPeriod, 21);
}

// Reset puts defaults into the controls of its own page and leaves the sheet open. The new values
// reach the result with OK, like typed ones.
TEST(PrefDlg, ResetOfMovingAveragesRestoresOnlyThatPage)
{
    CChartSettings settings;
    settings.m_compareTicker = "^DJI";
    settings.m_emaLine1 = 5;
    settings.m_emaLine2 = 6;
    settings.m_smaLine1 = 7;
    settings.m_smaLine2 = 8;
    settings.m_bollingerPeriod = 9;
    settings.m_rsiPeriod = 30;
    settings.m_colorPrice = 4;
    Sheet sheet(settings);
    // An edit on another page that has not been confirmed yet. It must survive the reset, so the
    // sheet may not refill its other pages from the settings it was opened with.
    sheet.Edit("m_macdShort")->setText("40");
    sheet.Reset(kMovingAveragesTab);
    EXPECT_EQ(sheet.Edit("m_compareTicker")->text(), "^SPX");
    EXPECT_EQ(sheet.Edit("m_emaLine1")->text(), "13");
    EXPECT_EQ(sheet.Edit("m_smaLine1")->text(), "50");
    EXPECT_EQ(sheet.Edit("m_smaLine2")->text(), "200");
    EXPECT_EQ(sheet.Edit("m_emaLine2")->text(), "50");
    EXPECT_EQ(sheet.Edit("m_bollingerPeriod")->text(), "20");
    ASSERT_TRUE(sheet.PressOk());
    const CChartSettings& v = sheet.dialog.Values();
    EXPECT_EQ(v.m_compareTicker, "^SPX");
    EXPECT_EQ(v.m_emaLine1, 13);
    EXPECT_EQ(v.m_smaLine2, 200);
    // Other pages keep what they showed.
    EXPECT_EQ(v.m_rsiPeriod, 30);
    EXPECT_EQ(v.m_macdShort, 40);
    EXPECT_EQ(v.m_colorPrice, 4);
}

// Presses two resets in turn and checks after each that the next page is still untouched: RSI
// stays 30 after the colour reset and becomes 14 after its own.
TEST(PrefDlg, ResetOfColorAndIndicatorsRestoresOnlyTheirOwnPage)
{
    CChartSettings settings;
    settings.m_colorPrice = 4;
    settings.m_colorVolAvg = 14;
    settings.m_rsiPeriod = 30;
    settings.m_stochDSmoothing = 0;
    settings.m_emaLine1 = 5;
    Sheet sheet(settings);
    sheet.Reset(kColorTab);
    EXPECT_EQ(sheet.Find<CColorCombo>("m_colorPrice")->currentIndex(), 9);
    EXPECT_EQ(sheet.Find<CColorCombo>("m_colorVolAvg")->currentIndex(), 0);
    EXPECT_EQ(sheet.Edit("m_rsiPeriod")->text(), "30");
    sheet.Reset(kIndicatorsTab);
    EXPECT_EQ(sheet.Edit("m_rsiPeriod")->text(), "14");
    EXPECT_EQ(sheet.Edit("m_stochDSmoothing")->text(), "3");
    EXPECT_EQ(sheet.Edit("m_emaLine1")->text(), "5");
    ASSERT_TRUE(sheet.PressOk());
    EXPECT_EQ(sheet.dialog.Values().m_colorPrice, 9);
    EXPECT_EQ(sheet.dialog.Values().m_rsiPeriod, 14);
    EXPECT_EQ(sheet.dialog.Values().m_emaLine1, 5);
}

TEST(PrefDlg, ChartsAndColorChoicesReachTheValues)
{
    Sheet sheet;
    sheet.Find<QComboBox>("m_indicators_0")->setCurrentIndex(crv::kIndicatorNone);
    sheet.Find<QComboBox>("m_indicators_2")->setCurrentIndex(crv::kIndicatorRsi);
    sheet.Find<QRadioButton>("m_priceType_3")->click();
    sheet.Find<QRadioButton>("m_timeline_0")->click();
    sheet.Find<QAbstractButton>("m_showBollinger")->click();
    sheet.Find<QAbstractButton>("m_avgVolume")->click();
    sheet.Find<CColorCombo>("m_colorCompare")->setCurrentIndex(9);
    sheet.Find<QRadioButton>("m_quoteServer_1")->click();
    ASSERT_TRUE(sheet.PressOk());
    const CChartSettings& v = sheet.dialog.Values();
    EXPECT_EQ(v.m_indicators, (std::array<int, 6>{0, 0, 4, 0, 0, 0}));
    EXPECT_EQ(v.m_priceType, 3);
    EXPECT_EQ(v.m_timeline, 0);
    EXPECT_EQ(v.m_showBollinger, 1);
    EXPECT_EQ(v.m_avgVolume, 0);
    EXPECT_EQ(v.m_colorCompare, 9);
    EXPECT_EQ(v.m_quoteServer, 1);

    CChartSettings record;
    const crv::PreferencesChange change = crv::TakePreferences(record, v);
    EXPECT_TRUE(change.indicatorsChanged);
    EXPECT_TRUE(change.serverChanged);
    EXPECT_EQ(record.m_indicators, (std::array<int, 6>{4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(record.m_colorCompare, 9);
}

TEST(PrefDlg, EditedProfileValuesShowAsTheNearestChoice)
{
    CChartSettings settings;
    settings.m_indicators = {9, -1, 4, 0, 0, 0};
    settings.m_priceType = 8;
    settings.m_colorPrice = 40;
    settings.m_quoteServer = 5;
    Sheet sheet(settings);
    EXPECT_EQ(sheet.Find<QComboBox>("m_indicators_0")->currentIndex(), crv::kIndicatorNone);
    EXPECT_EQ(sheet.Find<QComboBox>("m_indicators_1")->currentIndex(), crv::kIndicatorNone);
    EXPECT_TRUE(sheet.Find<QRadioButton>("m_priceType_3")->isChecked());
    EXPECT_EQ(sheet.Find<CColorCombo>("m_colorPrice")->currentIndex(), 14);
    EXPECT_TRUE(sheet.Find<QRadioButton>("m_quoteServer_0")->isChecked());
    // A period an edited profile put out of range is caught on OK, on its own page.
    CChartSettings badPeriod;
    badPeriod.m_momentumPeriod = 999;
    Sheet second(badPeriod);
    EXPECT_FALSE(second.PressOk());
    EXPECT_EQ(second.dialog.Tabs()->currentIndex(), kIndicatorsTab);
    EXPECT_EQ(second.dialog.focusWidget(), second.Edit("m_momentumPeriod"));
}

// Cancel must work with a bad value on the sheet, so it runs no checks and shows no message.
TEST(PrefDlg, CancelClosesWithoutAccepting)
{
    Sheet sheet;
    sheet.Edit("m_rsiPeriod")->setText("999");
    sheet.dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(sheet.dialog.result(), QDialog::Rejected);
    // Rejected is also the result of a dialog before any button is pressed, so the visibility is
    // what shows that Cancel closed it.
    EXPECT_FALSE(sheet.dialog.isVisible());
    EXPECT_TRUE(sheet.prompt.shown.empty());
}

TEST(PrefDlg, AppearanceSwitchesSitOnTheColorPageOffByDefault)
{
    Sheet sheet;
    auto* dark = sheet.Find<QCheckBox>("m_darkPalette");
    auto* modern = sheet.Find<QCheckBox>("m_modernLook");
    ASSERT_NE(dark, nullptr);
    ASSERT_NE(modern, nullptr);
    EXPECT_EQ(dark->text(), "Dark palette");
    EXPECT_EQ(modern->text(), "Modern appearance");
    EXPECT_TRUE(sheet.Page(kColorTab)->isAncestorOf(dark));
    EXPECT_TRUE(sheet.Page(kColorTab)->isAncestorOf(modern));
    EXPECT_FALSE(dark->isChecked());
    EXPECT_FALSE(modern->isChecked());

    // Switched on, they reach the values and from there the record and the profile.
    dark->click();
    modern->click();
    ASSERT_TRUE(sheet.PressOk());
    EXPECT_EQ(sheet.dialog.Values().m_darkPalette, 1);
    EXPECT_EQ(sheet.dialog.Values().m_modernLook, 1);
    CChartSettings record;
    const crv::PreferencesChange change = crv::TakePreferences(record, sheet.dialog.Values());
    EXPECT_FALSE(change.indicatorsChanged);
    EXPECT_EQ(record.m_darkPalette, 1);
    EXPECT_EQ(record.m_modernLook, 1);
    crv::MemoryProfile profile;
    ASSERT_TRUE(record.SaveSettings(profile));
    CChartSettings read;
    read.LoadSettings(profile);
    EXPECT_EQ(read.m_darkPalette, 1);
    EXPECT_EQ(read.m_modernLook, 1);

    // Shown as stored, and Reset on the Color page puts the classic look back.
    CChartSettings stored;
    stored.m_darkPalette = 1;
    Sheet again(stored);
    EXPECT_TRUE(again.Find<QCheckBox>("m_darkPalette")->isChecked());
    EXPECT_FALSE(again.Find<QCheckBox>("m_modernLook")->isChecked());
    again.Reset(kColorTab);
    EXPECT_FALSE(again.Find<QCheckBox>("m_darkPalette")->isChecked());
    ASSERT_TRUE(again.PressOk());
    EXPECT_EQ(again.dialog.Values().m_darkPalette, 0);
}
