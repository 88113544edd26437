/*
 * Drives the grid through its own interface and compares the result with the QTableWidget inside
 * it. Grid rows count the fixed header row as row 0, while the table keeps that row in its
 * horizontal header, so the two row numbers differ by one as long as one row is fixed. Mouse
 * clicks go to the table's viewports and signal spies count what the grid raises in response.
 */
#include "watch/MSFlexGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MSFlexGridTest : public ::testing::Test {
protected:
    MSFlexGridTest()
    {
        grid.resize(400, 300);
        grid.SetRows(100);
        grid.SetCols(7);
        grid.SetFixedCols(0);
        grid.SetFixedRows(1);
        // The grid is shown so that its child widgets are laid out before tests ask for cell
        // rectangles or send clicks.
        grid.show();
        table = grid.findChild<QTableWidget*>();
    }

    QPoint CellCentre(int row, int col) const
    {
        // Grid row 3 is table row 2. This holds only with one fixed row, and the point is in the
        // coordinates of the table's viewport, which is where clicks must be sent.
        return table->visualRect(table->model()->index(row - 1, col)).center();
    }

    CMSFlexGrid grid;
    QTableWidget* table = nullptr;
};

TEST_F(MSFlexGridTest, FixedRowIsTheHeaderAndEveryCellKeepsItsText)
{
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 99);
    EXPECT_EQ(table->columnCount(), 7);
    EXPECT_TRUE(table->horizontalHeader()->isVisibleTo(&grid));
    EXPECT_FALSE(table->verticalHeader()->isVisibleTo(&grid));

    grid.SetTextMatrix(0, 2, "Change");
    grid.SetTextMatrix(99, 6, "last cell");
    grid.SetRow(5);
    grid.SetCol(3);
    grid.SetText("current");
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "Change");
    EXPECT_EQ(grid.GetTextMatrix(5, 3), "current");
    EXPECT_EQ(grid.GetText(), "current");
    EXPECT_EQ(grid.GetTextMatrix(99, 6), "last cell");
    EXPECT_EQ(grid.GetTextMatrix(100, 0), ""); // outside the grid
    // A header without a title shows nothing, not a section number.
    EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), "");

    // Turning the header into a scrolling row and back keeps every text in its cell.
    grid.SetFixedRows(0);
    // Without a fixed row, grid row 0 becomes table row 0, so the table grows from 99 to 100 rows
    // and both numberings agree.
    EXPECT_EQ(table->rowCount(), 100);
    EXPECT_EQ(grid.GetTextMatrix(0, 2), "Change");
    EXPECT_EQ(table->item(0, 2)->text(), "Change");
    grid.SetFixedRows(1);
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "Change");
    EXPECT_EQ(grid.GetTextMatrix(5, 3), "current");

    grid.Clear();
    // One header cell and two body cells, so Clear must empty both kinds while the grid keeps its
    // size.
    for (const auto& [row, col] : {std::pair{0, 2}, {5, 3}, {99, 6}})
        EXPECT_EQ(grid.GetTextMatrix(row, col), "") << row << "," << col;
    EXPECT_EQ(grid.GetRows(), 100);
    EXPECT_EQ(grid.GetCols(), 7);
}

TEST_F(MSFlexGridTest, CurrentCellIsNeverAFixedCell)
{
    // Row numbers are clamped to the scrolling rows 1 to 99: 0 becomes 1 and 250 becomes 99.
    grid.SetRow(0);
    EXPECT_EQ(grid.GetRow(), 1);
    grid.SetRow(250);
    EXPECT_EQ(grid.GetRow(), 99);
    grid.SetCol(6);
    EXPECT_EQ(grid.GetCol(), 6);
    EXPECT_EQ(table->horizontalScrollBar()->value(), 0); // the first column stays in view
    EXPECT_EQ(grid.GetRow(), 99);
}

TEST_F(MSFlexGridTest, RaisesCellEnteredOnlyWhenTheCurrentCellChanges)
{
    grid.SetRow(3);
    // Created after SetRow(3), so that move is not counted. The repeated SetRow(4) raises nothing,
    // which leaves one signal for the row and one for the column.
    QSignalSpy entered(&grid, &CMSFlexGrid::CellEntered);
    grid.SetRow(4);
    grid.SetRow(4);
    grid.SetCol(2);
    EXPECT_EQ(entered.count(), 2);
}

TEST_F(MSFlexGridTest, HeaderPressIsACellEventOverRowZero)
{
    grid.SetRow(2);
    grid.SetCol(1);
    QSignalSpy entered(&grid, &CMSFlexGrid::CellEntered);
    QHeaderView* header = table->horizontalHeader();
    // The middle of column 4's title, in the coordinates of the header's viewport;
    // sectionViewportPosition takes any horizontal scrolling into account.
    const QPoint title(header->sectionViewportPosition(4) + header->sectionSize(4) / 2, header->height() / 2);
    // A real click lands on the header's viewport, not on the header widget.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title); // the same title again is raised again
    EXPECT_EQ(entered.count(), 2);
    EXPECT_EQ(grid.GetMouseRow(), 0);
    EXPECT_EQ(grid.GetMouseCol(), 4);
    // The press does not select the column.
    EXPECT_EQ(grid.GetRow(), 2);
    EXPECT_EQ(grid.GetCol(), 1);
}

TEST_F(MSFlexGridTest, ClickOnACellMakesItCurrentAndTellsWhereTheMouseIs)
{
    QSignalSpy clicked(&grid, &CMSFlexGrid::Clicked);
    QSignalSpy entered(&grid, &CMSFlexGrid::CellEntered);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, CellCentre(3, 0));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(grid.GetMouseRow(), 3);
    EXPECT_EQ(grid.GetMouseCol(), 0);
    EXPECT_EQ(grid.GetRow(), 3);
    EXPECT_EQ(grid.GetCol(), 0);

    // Cell positions are reported relative to the grid widget, but visualRect is relative to the
    // table's viewport, so the viewport's origin within the grid has to be added. Width and height
    // need no shift.
    const QRect cell = table->visualRect(table->model()->index(2, 0));
    const QPoint origin = table->viewport()->mapTo(&grid, QPoint(0, 0));
    EXPECT_EQ(grid.GetCellLeft(), cell.left() + origin.x());
    EXPECT_EQ(grid.GetCellTop(), cell.top() + origin.y());
    EXPECT_EQ(grid.GetCellWidth(), cell.width());
    EXPECT_EQ(grid.GetCellHeight(), cell.height());
    EXPECT_GT(grid.GetCellTop(), table->horizontalHeader()->height() - 1); // below the header
}

TEST_F(MSFlexGridTest, ScrollingRaisesScrolledAndMovesTheTopRow)
{
    QSignalSpy scrolled(&grid, &CMSFlexGrid::Scrolled);
    grid.SetTopRow(40);
    EXPECT_EQ(grid.GetTopRow(), 40);
    EXPECT_EQ(scrolled.count(), 1);
    grid.SetTopRow(1);
    EXPECT_EQ(grid.GetTopRow(), 1);
    EXPECT_EQ(scrolled.count(), 2);
    // Row 1 is already on top, so nothing scrolls and the count stays at 2.
    grid.SetTopRow(1);
    EXPECT_EQ(scrolled.count(), 2);
}

} // namespace
