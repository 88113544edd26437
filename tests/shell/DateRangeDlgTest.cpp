#include "shell/DateRangeDlg.h"
#include "support/RecordingPrompt.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QDate kOldest(2004, 3, 8);
const QDate kNewest(2005, 3, 7);

// Presses OK as a user would, through the dialog's button.
void PressOk(crv::DateRangeDlg& dialog)
{
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

} // namespace

TEST(DateRangeDlg, EditsStayInsideTheHistoryAndStartAtTheShownDays)
{
    RecordingPrompt prompt;
    crv::DateRangeDlg dialog(kOldest, kNewest, QDate(2004, 9, 1), kNewest, prompt);
    for (QDateEdit* edit : {dialog.FirstEdit(), dialog.LastEdit()}) {
        EXPECT_EQ(edit->minimumDate(), kOldest);
        EXPECT_EQ(edit->maximumDate(), kNewest);
    }
    EXPECT_EQ(dialog.FirstEdit()->date(), QDate(2004, 9, 1));
    EXPECT_EQ(dialog.LastEdit()->date(), kNewest);

    // Typing past either end of the history ends at that end.
    dialog.FirstEdit()->setDate(QDate(1999, 1, 1));
    dialog.LastEdit()->setDate(QDate(2030, 1, 1));
    EXPECT_EQ(dialog.FirstEdit()->date(), kOldest);
    EXPECT_EQ(dialog.LastEdit()->date(), kNewest);
}

TEST(DateRangeDlg, OkTakesTheDatesExactly)
{
    RecordingPrompt prompt;
    crv::DateRangeDlg dialog(kOldest, kNewest, kOldest, kNewest, prompt);
    dialog.FirstEdit()->setDate(QDate(2004, 6, 15));
    dialog.LastEdit()->setDate(QDate(2004, 6, 15)); // a single day is a range
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_first, QDate(2004, 6, 15));
    EXPECT_EQ(dialog.m_last, QDate(2004, 6, 15));
    EXPECT_TRUE(prompt.shown.empty());
}

TEST(DateRangeDlg, FirstAfterLastIsToldAndKeepsTheDialogOpenUntilCorrected)
{
    RecordingPrompt prompt;
    crv::DateRangeDlg dialog(kOldest, kNewest, kOldest, kNewest, prompt);
    dialog.show();
    dialog.FirstEdit()->setDate(QDate(2005, 1, 10));
    dialog.LastEdit()->setDate(QDate(2005, 1, 9));
    PressOk(dialog);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0], crv::DateRangeDlg::OrderMessage());
    EXPECT_TRUE(dialog.isVisible());
    // Nothing was taken: the proposed dates stay.
    EXPECT_EQ(dialog.m_first, kOldest);
    EXPECT_EQ(dialog.m_last, kNewest);

    dialog.LastEdit()->setDate(QDate(2005, 1, 14));
    PressOk(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_first, QDate(2005, 1, 10));
    EXPECT_EQ(dialog.m_last, QDate(2005, 1, 14));
    EXPECT_EQ(prompt.shown.size(), 1u);
}

TEST(DateRangeDlg, TheRangeCheckCanTurnDatesDown)
{
    RecordingPrompt prompt;
    crv::DateRangeDlg dialog(kOldest, kNewest, kOldest, kNewest, prompt);
    std::vector<std::pair<QDate, QDate>> asked;
    dialog.SetRangeCheck([&](QDate first, QDate last) -> std::string {
        asked.emplace_back(first, last);
        return first.dayOfWeek() >= 6 && first == last ? "No trading day." : "";
    });
    dialog.show();
    dialog.FirstEdit()->setDate(QDate(2005, 1, 8)); // a Saturday
    dialog.LastEdit()->setDate(QDate(2005, 1, 8));
    PressOk(dialog);
    EXPECT_EQ(prompt.shown, (std::vector<std::string>{"No trading day."}));
    EXPECT_TRUE(dialog.isVisible());
    // A first date after the last is told before the check is asked.
    dialog.LastEdit()->setDate(QDate(2005, 1, 7));
    PressOk(dialog);
    EXPECT_EQ(prompt.shown.back(), crv::DateRangeDlg::OrderMessage());
    EXPECT_EQ(asked.size(), 1u);
}
