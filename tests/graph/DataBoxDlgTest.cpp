#include "graph/DataBoxDlg.h"
#include "graph/DataBoxWindow.h"

#include "pricehistory/StockData.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <string>

namespace {

class DataBoxDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.setGeometry(100, 120, 800, 600);
        main.show();
        QApplication::processEvents();
    }
    // g_dataBox outlives each test, so its window has to go here; otherwise the next test would
    // find it already there. This runs before the main window, its parent, is destroyed.
    void TearDown() override { g_dataBox.DestroyWindow(); }

    // Sends the key straight to the widget, so the result does not depend on which window has the
    // focus. sendEvent does not take ownership, which is why the events can live on the stack.
    void PressKey(QWidget* widget, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
        QApplication::processEvents();
    }

    QMainWindow main;
};

TEST_F(DataBoxDlgTest, CreateShowsOneBoxCentredOverTheMainWindow)
{
    g_dataBox.Create(&main);
    crv::DataBoxWindow* box = g_dataBox.Window();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    EXPECT_FALSE(box->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(box->windowFlags() & Qt::WindowSystemMenuHint);
    const QRect area = main.frameGeometry();
    const QSize size = box->frameGeometry().size();
    ASSERT_LT(size.width(), area.width());
    EXPECT_EQ(box->frameGeometry().topLeft(),
              area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2));

    g_dataBox.Create(&main); // already there: the same window
    EXPECT_EQ(g_dataBox.Window(), box);
}

TEST_F(DataBoxDlgTest, EveryLabelFitsItsPlaceInTheFontOfTheBox)
{
    g_dataBox.Create(&main);
    crv::DataBoxWindow* box = g_dataBox.Window();
    ASSERT_NE(box, nullptr);
    int labels = 0;
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        if (!label->text().endsWith(QLatin1Char(':')) && !label->text().endsWith(QStringLiteral(": ")))
            continue;
        ++labels;
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text().trimmed()))
            << label->text().toStdString();
        EXPECT_LE(label->geometry().right(), box->width()) << label->text().toStdString();
    }
    EXPECT_EQ(labels, 6);
}

TEST_F(DataBoxDlgTest, ASmallMainWindowGetsTheBoxAtItsTopLeftCorner)
{
    // Smaller than the box, so plain centring would give a negative offset and put the box up and
    // left of the main window.
    main.setGeometry(300, 200, 40, 30);
    QApplication::processEvents();
    g_dataBox.Create(&main);
    ASSERT_NE(g_dataBox.Window(), nullptr);
    EXPECT_EQ(g_dataBox.Window()->frameGeometry().topLeft(), main.frameGeometry().topLeft());
}

TEST_F(DataBoxDlgTest, EnterEscapeAndCloseLeaveItOpen)
{
    g_dataBox.Create(&main);
    crv::DataBoxWindow* box = g_dataBox.Window();
    ASSERT_NE(box, nullptr);
    PressKey(box, Qt::Key_Escape);
    PressKey(box, Qt::Key_Return);
    PressKey(box, Qt::Key_Enter);
    EXPECT_FALSE(box->close());
    QApplication::processEvents();
    ASSERT_EQ(g_dataBox.Window(), box);
    EXPECT_TRUE(box->isVisible());

    g_dataBox.DestroyWindow();
    EXPECT_EQ(g_dataBox.Window(), nullptr);
    g_dataBox.DestroyWindow(); // nothing left to destroy
    g_dataBox.Create(&main);
    EXPECT_NE(g_dataBox.Window(), nullptr);
}

TEST_F(DataBoxDlgTest, FillShowsTheDayAndTheSymbol)
{
    TempDir dir;
    const CStockData data(dir.Write("spx.stk", "Date,Open,High,Low,Close\n7-Mar-05,1,3,0.5,2.25\n4-Mar-05,1,1,1,1\n"));
    ASSERT_EQ(data.m_records.size(), 2u);
    g_dataBox.Fill(data, 2, 2); // no window yet: the texts are kept
    EXPECT_EQ(g_dataBox.m_close, "2.25");
    g_dataBox.Create(&main);
    crv::DataBoxWindow* box = g_dataBox.Window();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "SPX");
    EXPECT_EQ(box->ValueText(crv::DataBoxWindow::kDate), "3/7/05");
    EXPECT_EQ(box->ValueText(crv::DataBoxWindow::kClose), "2.25");
    EXPECT_EQ(box->ValueText(crv::DataBoxWindow::kHigh), "3.00");
    EXPECT_EQ(box->ValueText(crv::DataBoxWindow::kLow), "0.50");
    EXPECT_EQ(box->ValueText(crv::DataBoxWindow::kOpen), "1.00");
    EXPECT_EQ(box->ValueText(crv::DataBoxWindow::kVolume), ""); // the file has no volume column

    g_dataBox.Fill(data, 2, 1);
    EXPECT_EQ(box->ValueText(crv::DataBoxWindow::kDate), "3/4/05");
    EXPECT_EQ(box->ValueText(crv::DataBoxWindow::kClose), "1.00");
}

// The box's layout was drawn for a narrow font; with a wider one no label may be cut
// ("Volum") or run into its value, and the values stay inside the box.
TEST_F(DataBoxDlgTest, LabelsAreWholeAndClearOfTheValuesInAnyFont)
{
    const QFont original = QApplication::font();
    for (const QFont& font : {original, QFont(original.family(), 14, QFont::Bold)}) {
        QApplication::setFont(font);
        crv::DataBoxWindow box(&main);
        const QFontMetrics metrics(box.font());
        std::vector<QLabel*> labels;
        std::vector<QLabel*> values;
        for (QLabel* label : box.findChildren<QLabel*>())
            (label->text().isEmpty() ? values : labels).push_back(label);
        ASSERT_EQ(labels.size(), 6u);
        ASSERT_EQ(values.size(), 6u);
        int valuesStart = box.width();
        for (QLabel* value : values) {
            valuesStart = std::min(valuesStart, value->geometry().left());
            EXPECT_LE(value->geometry().right(), box.width()) << font.pointSize();
        }
        for (QLabel* label : labels) {
            EXPECT_GE(label->width(), metrics.horizontalAdvance(label->text())) << label->text().toStdString();
            EXPECT_LT(label->geometry().left() + metrics.horizontalAdvance(label->text()), valuesStart)
                << label->text().toStdString();
        }
    }
    QApplication::setFont(original);
}

struct WideValueCase {
    const char* name;
    const char* line; // one history line: Date,Open,High,Low,Close,Volume
    crv::DataBoxWindow::Value value;
    const char* text;
};

class DataBoxWideValues : public DataBoxDlgTest, public ::testing::WithParamInterface<WideValueCase> {};

// Every value shows whole: its label is as wide as its text and lies inside the box.
TEST_P(DataBoxWideValues, TheBoxGrowsToShowEveryValueWhole)
{
    const WideValueCase& c = GetParam();
    TempDir dir;
    const CStockData data(dir.Write("big.stk", std::string("Date,Open,High,Low,Close,Volume\n") + c.line + "\n"));
    ASSERT_EQ(data.m_records.size(), 1u);
    g_dataBox.Create(&main);
    crv::DataBoxWindow* box = g_dataBox.Window();
    ASSERT_NE(box, nullptr);
    const int templateWidth = box->width();
    g_dataBox.Fill(data, 1, 1);
    ASSERT_EQ(box->ValueText(c.value), c.text);
    for (QLabel* label : box->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
        EXPECT_LT(label->geometry().right(), box->width()) << label->text().toStdString();
    }
    EXPECT_GE(box->width(), templateWidth);
    // a narrow day afterwards leaves the box as it is: it does not jump under the crosshair
    const int grown = box->width();
    QLabel* wide = nullptr;
    for (QLabel* label : box->findChildren<QLabel*>())
        if (label->text() == c.text)
            wide = label;
    ASSERT_NE(wide, nullptr);
    const int valueWidth = wide->width();
    const CStockData small(dir.Write("small.stk", "Date,Open,High,Low,Close,Volume\n7-Mar-05,1,1,1,1,10\n"));
    g_dataBox.Fill(small, 1, 1);
    EXPECT_EQ(box->width(), grown);
    EXPECT_EQ(wide->width(), valueWidth);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataBoxWideValues,
                         ::testing::Values(WideValueCase{"closeOfSixDigits", "7-Mar-05,1,1,1,285349.28,10",
                                                         crv::DataBoxWindow::kClose, "285349.28"},
                                           WideValueCase{"highOfSevenDigits", "7-Mar-05,1,1234567.89,1,1,10",
                                                         crv::DataBoxWindow::kHigh, "1234567.89"},
                                           WideValueCase{"volumeOfElevenDigits", "7-Mar-05,1,1,1,1,35924000000",
                                                         crv::DataBoxWindow::kVolume, "35924000000"},
                                           // wider than the whole box: the box grows
                                           WideValueCase{"volumeOfNineteenDigits",
                                                         "7-Mar-05,1,1,1,1,9223372036854775807",
                                                         crv::DataBoxWindow::kVolume, "9223372036854775807"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_F(DataBoxDlgTest, DarkPaletteDarkensTheBoxNowAndWhenItIsMadeAgain)
{
    const QColor light = QApplication::palette().color(QPalette::Window);
    g_dataBox.Create(&main);
    crv::DataBoxWindow* box = g_dataBox.Window();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->palette().color(QPalette::Window), light);
    g_dataBox.SetDark(true);
    EXPECT_LT(box->palette().color(QPalette::Window).lightness(), 60);
    // the values are light on it
    auto* value = box->findChildren<QLabel*>().back();
    EXPECT_GT(value->palette().color(QPalette::WindowText).lightness(), 180);
    // a box made while the palette is dark is dark from the start
    g_dataBox.DestroyWindow();
    g_dataBox.Create(&main);
    EXPECT_LT(g_dataBox.Window()->palette().color(QPalette::Window).lightness(), 60);
    g_dataBox.SetDark(false);
    EXPECT_EQ(g_dataBox.Window()->palette().color(QPalette::Window), light);
}
