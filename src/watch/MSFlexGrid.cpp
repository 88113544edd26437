#include "watch/MSFlexGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

CMSFlexGrid::CMSFlexGrid(QWidget* parent) : QWidget(parent), m_table(new QTableWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    setFocusProxy(m_table);

    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_table->setCornerButtonEnabled(false);
    m_table->setWordWrap(false);
    // A header press is reported as a cell event, not turned into a column selection.
    m_table->horizontalHeader()->setSectionsClickable(false);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->verticalHeader()->setSectionsClickable(false);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    // Wide enough for the longest title and an eight-digit volume.
    const QFontMetrics metrics = m_table->fontMetrics();
    m_table->horizontalHeader()->setDefaultSectionSize(std::max(metrics.horizontalAdvance(QStringLiteral("Day High")),
                                                                metrics.horizontalAdvance(QStringLiteral("88888888"))) +
                                                       12);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();

    // The mouse reaches a header through its viewport; the header widget itself only
    // gets the events sent to it directly.
    for (QWidget* tracked : {m_table->viewport(), static_cast<QWidget*>(m_table->horizontalHeader()),
                             m_table->horizontalHeader()->viewport(), static_cast<QWidget*>(m_table->verticalHeader()),
                             m_table->verticalHeader()->viewport()}) {
        tracked->setMouseTracking(true);
        tracked->installEventFilter(this);
    }

    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (row >= 0 && col >= 0)
            emit CellEntered();
    });
    connect(m_table, &QTableWidget::cellClicked, this, [this](int, int) { emit Clicked(); });
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int, int) { emit DoubleClicked(); });
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int) { emit Scrolled(); });
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int) { emit Scrolled(); });
}

QString CMSFlexGrid::GetText() const
{
    return GetTextMatrix(GetRow(), GetCol());
}

void CMSFlexGrid::SetText(const QString& text)
{
    SetTextMatrix(GetRow(), GetCol(), text);
}

void CMSFlexGrid::SetRows(int rows)
{
    // Going down to 0 rows also sets the fixed row count to 0, and adding rows later does not
    // bring it back; SetFixedRows has to be called again.
    Relayout(std::max(rows, 0), m_cols, m_fixedRows, m_fixedCols);
}

void CMSFlexGrid::SetCols(int cols)
{
    Relayout(m_rows, std::max(cols, 0), m_fixedRows, m_fixedCols);
}

void CMSFlexGrid::SetFixedRows(int rows)
{
    Relayout(m_rows, m_cols, std::clamp(rows, 0, 1), m_fixedCols);
}

void CMSFlexGrid::SetFixedCols(int cols)
{
    Relayout(m_rows, m_cols, m_fixedRows, std::clamp(cols, 0, 1));
}

void CMSFlexGrid::SetTopRow(int row)
{
    // Vertical scrolling is per item, so the bar's value is a table row: with one fixed row, row 5
    // sets it to 4. The bar limits the value to its range, so a row near the end may not reach the
    // top.
    m_table->verticalScrollBar()->setValue(std::max(row - m_fixedRows, 0));
}

void CMSFlexGrid::SetLeftCol(int col)
{
    const int tableCol = std::clamp(col - m_fixedCols, 0, std::max(m_table->columnCount() - 1, 0));
    // The horizontal bar counts columns or pixels depending on the scroll mode, which this class
    // leaves at its default. With one fixed column and sections 60 pixels wide, column 3 is table
    // column 2: value 2 per item, 120 per pixel.
    const bool perItem = m_table->horizontalScrollMode() == QAbstractItemView::ScrollPerItem;
    m_table->horizontalScrollBar()->setValue(perItem ? tableCol
                                                     : m_table->horizontalHeader()->sectionPosition(tableCol));
}

int CMSFlexGrid::GetTopRow() const
{
    // rowAt gives -1 when no row lies at the top of the viewport, as in a table without rows; the
    // first scrolling row's number is returned then.
    const int row = m_table->rowAt(0);
    return (row < 0 ? 0 : row) + m_fixedRows;
}

int CMSFlexGrid::GetRow() const
{
    // Without a current cell the table answers -1, which counts as its first row here, so the
    // result is at least m_fixedRows even when the grid is empty.
    return std::max(m_table->currentRow(), 0) + m_fixedRows;
}

void CMSFlexGrid::SetRow(int row)
{
    // A row outside the scrolling part moves to the nearest one inside it: with one fixed row,
    // asking for row 0 selects row 1. The inner max keeps the upper bound from falling below the
    // lower one when the table has no rows.
    const int tableRow = std::clamp(row - m_fixedRows, 0, std::max(m_table->rowCount() - 1, 0));
    m_table->setCurrentCell(tableRow, std::max(m_table->currentColumn(), 0));
}

int CMSFlexGrid::GetCol() const
{
    return std::max(m_table->currentColumn(), 0) + m_fixedCols;
}

void CMSFlexGrid::SetCol(int col)
{
    const int tableCol = std::clamp(col - m_fixedCols, 0, std::max(m_table->columnCount() - 1, 0));
    // Choosing a column does not scroll sideways: a grid set up on its last column
    // still shows its first one.
    const bool autoScroll = m_table->hasAutoScroll();
    m_table->setAutoScroll(false);
    m_table->setCurrentCell(std::max(m_table->currentRow(), 0), tableCol);
    m_table->setAutoScroll(autoScroll);
}

QRect CMSFlexGrid::CurrentCellRect() const
{
    // visualRect answers in viewport coordinates, which leave out the headers; mapTo adds their
    // offset so that the result is relative to this widget. Without a current cell in the table
    // the index may be invalid, and the rectangle then has no size.
    const QModelIndex index = m_table->model()->index(GetRow() - m_fixedRows, GetCol() - m_fixedCols);
    const QRect cell = m_table->visualRect(index);
    return cell.translated(m_table->viewport()->mapTo(this, QPoint(0, 0)));
}

int CMSFlexGrid::GetCellLeft() const
{
    return CurrentCellRect().left();
}

int CMSFlexGrid::GetCellTop() const
{
    return CurrentCellRect().top();
}

int CMSFlexGrid::GetCellWidth() const
{
    return CurrentCellRect().width();
}

int CMSFlexGrid::GetCellHeight() const
{
    return CurrentCellRect().height();
}

// Finds the table item behind a grid cell, in a header or in the body. Null means outside the
// grid, the corner, or a body cell that has not been given a text yet. The table owns the item,
// and Relayout deletes it, so the pointer must not be kept.
QTableWidgetItem* CMSFlexGrid::Item(int row, int col) const
{
    if (row < 0 || col < 0 || row >= m_rows || col >= m_cols)
        return nullptr;
    const bool fixedRow = row < m_fixedRows;
    const bool fixedCol = col < m_fixedCols;
    if (fixedRow && fixedCol)
        return nullptr; // the corner shows nothing
    if (fixedRow)
        return m_table->horizontalHeaderItem(col - m_fixedCols);
    if (fixedCol)
        return m_table->verticalHeaderItem(row - m_fixedRows);
    return m_table->item(row - m_fixedRows, col - m_fixedCols);
}

QString CMSFlexGrid::GetTextMatrix(int row, int col) const
{
    const QTableWidgetItem* item = Item(row, col);
    return item ? item->text() : QString();
}

void CMSFlexGrid::SetTextMatrix(int row, int col, const QString& text)
{
    // Item returns null for these cells too, so they have to be ruled out before a null can be
    // taken to mean a body cell still without an item. A text for the corner is dropped.
    if (row < 0 || col < 0 || row >= m_rows || col >= m_cols || (row < m_fixedRows && col < m_fixedCols))
        return;
    if (QTableWidgetItem* item = Item(row, col)) {
        item->setText(text);
        return;
    }
    auto* item = new QTableWidgetItem(text);
    // Leaving out the editable flag keeps the cell read-only in itself. Header items exist since
    // Relayout, so only body cells get here, and setItem passes ownership to the table.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    m_table->setItem(row - m_fixedRows, col - m_fixedCols, item);
}

QTableWidgetItem* CMSFlexGrid::MadeItem(int row, int col)
{
    if (Item(row, col) == nullptr)
        SetTextMatrix(row, col, QString());
    return Item(row, col);
}

void CMSFlexGrid::SetCellForeground(int row, int col, const QColor& color)
{
    if (QTableWidgetItem* item = MadeItem(row, col))
        item->setData(Qt::ForegroundRole, color.isValid() ? QVariant(color) : QVariant());
}

void CMSFlexGrid::SetCellBackground(int row, int col, const QColor& color)
{
    if (QTableWidgetItem* item = MadeItem(row, col))
        item->setData(Qt::BackgroundRole, color.isValid() ? QVariant(color) : QVariant());
}

void CMSFlexGrid::SetCellIcon(int row, int col, const QIcon& icon)
{
    if (QTableWidgetItem* item = MadeItem(row, col))
        item->setData(Qt::DecorationRole, icon.isNull() ? QVariant() : QVariant(icon));
}

void CMSFlexGrid::SetCellToolTip(int row, int col, const QString& text)
{
    if (QTableWidgetItem* item = MadeItem(row, col))
        item->setToolTip(text);
}

QColor CMSFlexGrid::GetCellForeground(int row, int col) const
{
    const QTableWidgetItem* item = Item(row, col);
    return item ? item->data(Qt::ForegroundRole).value<QColor>() : QColor();
}

QColor CMSFlexGrid::GetCellBackground(int row, int col) const
{
    const QTableWidgetItem* item = Item(row, col);
    return item ? item->data(Qt::BackgroundRole).value<QColor>() : QColor();
}

bool CMSFlexGrid::HasCellIcon(int row, int col) const
{
    const QTableWidgetItem* item = Item(row, col);
    return item != nullptr && item->data(Qt::DecorationRole).isValid();
}

QString CMSFlexGrid::GetCellToolTip(int row, int col) const
{
    const QTableWidgetItem* item = Item(row, col);
    return item ? item->toolTip() : QString();
}

void CMSFlexGrid::SetSortIndicator(int col, bool descending)
{
    QHeaderView* header = m_table->horizontalHeader();
    const int section = col - m_fixedCols;
    if (col < 0 || section < 0 || section >= m_table->columnCount()) {
        header->setSortIndicatorShown(false);
        header->setSortIndicator(-1, Qt::AscendingOrder);
        return;
    }
    header->setSortIndicator(section, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    header->setSortIndicatorShown(true);
}

int CMSFlexGrid::GetSortIndicatorCol() const
{
    const QHeaderView* header = m_table->horizontalHeader();
    if (!header->isSortIndicatorShown() || header->sortIndicatorSection() < 0)
        return -1;
    return header->sortIndicatorSection() + m_fixedCols;
}

bool CMSFlexGrid::GetSortIndicatorDescending() const
{
    return m_table->horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder;
}

void CMSFlexGrid::Clear()
{
    for (int row = 0; row < m_rows; ++row)
        for (int col = 0; col < m_cols; ++col)
            if (QTableWidgetItem* item = Item(row, col)) {
                item->setText(QString());
                for (int role : {Qt::ForegroundRole, Qt::BackgroundRole, Qt::DecorationRole, Qt::ToolTipRole})
                    item->setData(role, QVariant());
            }
}

// Rebuilds the table for new counts in a fixed order: save texts and current cell in grid
// numbering, clear, set the counts, create header items, then restore what still fits.
void CMSFlexGrid::Relayout(int rows, int cols, int fixedRows, int fixedCols)
{
    // Cells keep their texts when rows or columns become fixed or scrolling again.
    std::vector<std::vector<QString>> texts(static_cast<std::size_t>(m_rows));
    for (int row = 0; row < m_rows; ++row)
        for (int col = 0; col < m_cols; ++col)
            texts[static_cast<std::size_t>(row)].push_back(GetTextMatrix(row, col));
    // Read before the fixed counts change, since GetRow and GetCol add the old ones.
    const int currentRow = GetRow();
    const int currentCol = GetCol();

    // Keeps the rebuild from being reported as CellEntered. The scroll bars are objects of their
    // own and are not blocked, so Scrolled can still be emitted.
    const QSignalBlocker blocker(m_table);
    m_table->clear();
    m_rows = rows;
    m_cols = cols;
    // A fixed row cannot outnumber the rows: with 0 rows and 1 fixed, the table would otherwise be
    // given -1 rows.
    m_fixedRows = std::min(fixedRows, rows);
    m_fixedCols = std::min(fixedCols, cols);
    m_table->setRowCount(m_rows - m_fixedRows);
    m_table->setColumnCount(m_cols - m_fixedCols);
    // Header items must exist, or the headers would number their sections.
    for (int col = 0; col < m_table->columnCount(); ++col)
        m_table->setHorizontalHeaderItem(col, new QTableWidgetItem());
    for (int row = 0; row < m_table->rowCount(); ++row)
        m_table->setVerticalHeaderItem(row, new QTableWidgetItem());
    m_table->horizontalHeader()->setVisible(m_fixedRows > 0);
    m_table->verticalHeader()->setVisible(m_fixedCols > 0);

    // Only the part common to the old and new size is copied, and empty texts are skipped so that
    // blank body cells need no item.
    for (int row = 0; row < std::min(rows, static_cast<int>(texts.size())); ++row)
        for (int col = 0; col < std::min(cols, static_cast<int>(texts[static_cast<std::size_t>(row)].size())); ++col)
            if (!texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].isEmpty())
                SetTextMatrix(row, col, texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]);
    if (m_table->rowCount() > 0 && m_table->columnCount() > 0) {
        const bool autoScroll = m_table->hasAutoScroll();
        m_table->setAutoScroll(false); // nor does a change of the layout
        // The cell keeps its grid number where it can. If row 0 was current and becomes fixed, 0 -
        // 1 is clamped to table row 0, which is grid row 1.
        m_table->setCurrentCell(std::clamp(currentRow - m_fixedRows, 0, m_table->rowCount() - 1),
                                std::clamp(currentCol - m_fixedCols, 0, m_table->columnCount() - 1));
        m_table->setAutoScroll(autoScroll);
    }
}

namespace {

// The header itself or its viewport, whose coordinates are the same.
bool IsPartOf(const QObject* watched, const QHeaderView* header)
{
    return watched == header || watched == header->viewport();
}

} // namespace

// Turns a position in the watched widget's own coordinates into grid numbering. Each header knows
// only one direction; the other is 0, the fixed row or column itself. A position past the last row
// or column gives -1.
void CMSFlexGrid::TrackMouse(QObject* watched, const QPoint& pos)
{
    if (watched == m_table->viewport()) {
        const int row = m_table->rowAt(pos.y());
        const int col = m_table->columnAt(pos.x());
        m_mouseRow = row < 0 ? -1 : row + m_fixedRows;
        m_mouseCol = col < 0 ? -1 : col + m_fixedCols;
    } else if (IsPartOf(watched, m_table->horizontalHeader())) {
        const int col = m_table->horizontalHeader()->logicalIndexAt(pos);
        m_mouseRow = m_fixedRows > 0 ? 0 : -1;
        m_mouseCol = col < 0 ? -1 : col + m_fixedCols;
    } else {
        const int row = m_table->verticalHeader()->logicalIndexAt(pos);
        m_mouseRow = row < 0 ? -1 : row + m_fixedRows;
        m_mouseCol = m_fixedCols > 0 ? 0 : -1;
    }
}

bool CMSFlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint pos = mouse->position().toPoint();
    TrackMouse(watched, pos);

    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
        // A menu, not a move: the cell being edited or chosen stays the current one.
        emit ContextMenuRequested(mouse->globalPosition().toPoint());
        return true;
    }

    QHeaderView* header = m_table->horizontalHeader();
    if (IsPartOf(watched, header) && type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton &&
        m_mouseCol >= 0) {
        // A press on the edge between two titles resizes the column; elsewhere it is a
        // press on the header cell.
        const int section = header->logicalIndexAt(pos);
        const int grip = header->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header);
        const int left = header->sectionViewportPosition(section);
        const int right = left + header->sectionSize(section);
        if (pos.x() > left + grip && pos.x() < right - grip) {
            // Like a click on any cell, it takes the focus from an open editor first.
            m_table->setFocus(Qt::MouseFocusReason);
            emit CellEntered();
        }
    }
    return QWidget::eventFilter(watched, event);
}
