#include "shell/DialogDockBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class DialogDockBarTest : public ::testing::Test {
protected:
    DialogDockBarTest()
    {
        frame.resize(900, 600);
        frame.setCentralWidget(new QWidget(&frame));
        dialog->resize(200, 300);
        // EXPECT and not ASSERT, since an ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(bar->Create(&frame, dialog, "Watch List", 103));
        frame.addDockWidget(Qt::LeftDockWidgetArea, bar);
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
        bar->DockAt(Qt::LeftDockWidgetArea);
        Settle();
    }

    // Handling one event can post another, as the layout does, so a single pass would not be
    // enough.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QAbstractButton* Button(const char* name) const { return bar->findChild<QAbstractButton*>(name); }

    // Drags the separator between the bar and the frame's centre by dx pixels.
    void DragInnerEdge(int dx)
    {
        // Works only for a bar docked on the left, whose separator lies to its right.
        // QRect::right() is the last pixel inside the bar, so one more is the separator's first,
        // and half its width more its middle.
        const QRect geometry = bar->geometry();
        const int separator = frame.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &frame);
        const QPoint start(geometry.right() + 1 + separator / 2, geometry.center().y());
        QTest::mousePress(&frame, Qt::LeftButton, {}, start);
        // Moves with the button held, sent directly: the frame moves its separator on them.
        for (const QPoint& to : {start + QPoint(dx / 2, 0), start + QPoint(dx, 0)}) {
            // A move is caused by no button, while the left one is reported as held; without that
            // the frame would not take it for a drag.
            QMouseEvent move(QEvent::MouseMove, to, frame.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&frame, &move);
            QTest::qWait(10); // the frame lays out on a zero timer
        }
        QTest::mouseRelease(&frame, Qt::LeftButton, {}, start + QPoint(dx, 0));
        Settle();
    }

    // The frame owns the bar once it is docked, and the bar owns the dialog it hosts, so the two
    // raw pointers below need no delete.
    QMainWindow frame;
    QWidget* dialog = new QWidget;
    CDialogDockBar* bar = new CDialogDockBar;
};

TEST_F(DialogDockBarTest, SizesComeFromTheHostedDialog)
{
    // Docking adds 9 pixels to the dialog's 200 by 300 in one direction only: to the height at the
    // top or bottom, 309, and to the width at a side, 209.
    EXPECT_EQ(bar->FloatingSize(), QSize(200, 300));
    EXPECT_EQ(bar->HorizontalSize(), QSize(200, 309));
    EXPECT_EQ(bar->VerticalSize(), QSize(209, 300));
    EXPECT_EQ(bar->DockedArea(), Qt::LeftDockWidgetArea);
    EXPECT_EQ(bar->width(), 209);
    EXPECT_EQ(bar->widget(), dialog);
    EXPECT_EQ(bar->windowTitle(), "Watch List");
}

TEST_F(DialogDockBarTest, InnerEdgeResizesTheBarDownToItsMinimum)
{
    DragInnerEdge(50);
    EXPECT_EQ(bar->width(), 259);
    EXPECT_EQ(bar->VerticalSize().width(), 259);

    // From 259 this asks for less than nothing, so the width stops at the larger of the bar's own
    // minimum and what Qt's layout needs.
    DragInnerEdge(-400);
    EXPECT_EQ(bar->width(), std::max(CDialogDockBar::kMinimumSize, bar->minimumSizeHint().width()));
    EXPECT_LT(bar->width(), 100);
}

TEST_F(DialogDockBarTest, FloatsAndDocksAgainWithTheSizesOfEachPlace)
{
    DragInnerEdge(40);
    ASSERT_EQ(bar->width(), 249);
    QAbstractButton* floatButton = Button("qt_dockwidget_floatbutton");
    ASSERT_NE(floatButton, nullptr);
    floatButton->click();
    Settle();
    EXPECT_TRUE(bar->isFloating());
    EXPECT_EQ(bar->DockedArea(), Qt::NoDockWidgetArea);
    EXPECT_EQ(bar->size(), QSize(200, 300));

    // A double click on the dialog of the floating bar docks it again, as wide as before.
    QTest::mouseDClick(dialog, Qt::LeftButton, {}, QPoint(10, 10));
    Settle();
    EXPECT_FALSE(bar->isFloating());
    EXPECT_EQ(bar->DockedArea(), Qt::LeftDockWidgetArea);
    EXPECT_EQ(bar->width(), 249);

    // A double click on the title floats the docked bar.
    QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 3, 6));
    Settle();
    EXPECT_TRUE(bar->isFloating());

    bar->DockAt(Qt::TopDockWidgetArea);
    Settle();
    EXPECT_EQ(bar->DockedArea(), Qt::TopDockWidgetArea);
    EXPECT_EQ(bar->height(), 309);
    EXPECT_TRUE(bar->features().testFlag(QDockWidget::DockWidgetVerticalTitleBar));
}

TEST_F(DialogDockBarTest, CloseButtonHidesAndTheViewCommandDocksItOnTheLeftAgain)
{
    QSignalSpy shown(bar, &CDialogDockBar::ShownChanged);
    bar->DockAt(Qt::RightDockWidgetArea);
    Settle();
    QAbstractButton* closeButton = Button("qt_dockwidget_closebutton");
    ASSERT_NE(closeButton, nullptr);
    closeButton->click();
    Settle();
    EXPECT_TRUE(bar->isHidden());
    // Asked first, because last() on an empty list is not allowed.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_FALSE(shown.last().at(0).toBool());

    // The bar was last docked on the right, so ending on the left shows that the command does not
    // return it to its previous place.
    bar->ToggleAndDockLeft();
    Settle();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->DockedArea(), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(shown.last().at(0).toBool());

    // On a visible bar the command hides it, and a floating one is docked as well, so that it does
    // not come back floating.
    bar->setFloating(true);
    bar->ToggleAndDockLeft();
    Settle();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(bar->isFloating());
    EXPECT_FALSE(shown.last().at(0).toBool());
}

} // namespace
