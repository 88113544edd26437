#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

class QTableWidget;
class QTableWidgetItem;

// The watch window's grid: a table of text cells with fixed header rows and columns,
// a current cell and a scroll position. It offers only what the watch window asks of
// a grid and raises the three events it reacts to.
//
// Rows and columns count from 0 across the fixed and the scrolling cells alike; fixed
// rows (at most one) are the column header and fixed columns (at most one) the row
// header, so they stay in view while the cells scroll. Cell geometry is in pixels
// relative to this widget.
class CMSFlexGrid : public QWidget {
    Q_OBJECT

public:
    explicit CMSFlexGrid(QWidget* parent = nullptr);

    // Text of the current cell.
    QString GetText() const;
    void SetText(const QString& text);

    void SetRows(int rows);
    int GetRows() const { return m_rows; }
    void SetCols(int cols);
    int GetCols() const { return m_cols; }
    // 0 or 1; the texts of the cells stay where they are.
    void SetFixedRows(int rows);
    void SetFixedCols(int cols);

    // The first scrolling row in view.
    void SetTopRow(int row);
    int GetTopRow() const;
    // The first scrolling column in view.
    void SetLeftCol(int col);

    // The current cell; never a fixed cell. A new row is scrolled into view; a new
    // column is not.
    int GetRow() const;
    void SetRow(int row);
    int GetCol() const;
    void SetCol(int col);

    // The cell under the mouse pointer when it last moved over or pressed the grid;
    // -1 when it was over no cell.
    int GetMouseRow() const { return m_mouseRow; }
    int GetMouseCol() const { return m_mouseCol; }

    // Geometry of the current cell.
    int GetCellLeft() const;
    int GetCellTop() const;
    int GetCellWidth() const;
    int GetCellHeight() const;

    QString GetTextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);

    // How a cell looks beyond its text. An invalid colour or a null icon is the default.
    void SetCellForeground(int row, int col, const QColor& color);
    void SetCellBackground(int row, int col, const QColor& color);
    void SetCellIcon(int row, int col, const QIcon& icon);
    void SetCellToolTip(int row, int col, const QString& text);
    QColor GetCellForeground(int row, int col) const;
    QColor GetCellBackground(int row, int col) const;
    bool HasCellIcon(int row, int col) const;
    QString GetCellToolTip(int row, int col) const;

    // The arrow on a column title that tells the sort shown; col -1 shows none.
    void SetSortIndicator(int col, bool descending);
    // The column of the arrow, -1 for none, and whether it points down.
    int GetSortIndicatorCol() const;
    bool GetSortIndicatorDescending() const;

    // Empties every cell, the fixed ones included, with its colours, icon and tip; rows,
    // columns and the current cell stay.
    void Clear();

signals:
    // A cell became the current cell, or a header cell was pressed.
    void CellEntered();
    // A scrolling cell was clicked.
    void Clicked();
    // The cells scrolled.
    void Scrolled();
    // A scrolling cell was double-clicked (GetMouseRow and GetMouseCol tell which).
    void DoubleClicked();
    // The right button was pressed over the grid; the current cell stays where it was.
    void ContextMenuRequested(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect CurrentCellRect() const;
    void TrackMouse(QObject* watched, const QPoint& pos);
    void Relayout(int rows, int cols, int fixedRows, int fixedCols);
    QTableWidgetItem* Item(int row, int col) const;
    // The cell's item, made when it has none yet; null outside the grid and in the corner.
    QTableWidgetItem* MadeItem(int row, int col);

    QTableWidget* m_table;
    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
};
