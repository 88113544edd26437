#include "watch/WatchDlg.h"

#include "platform/Prompt.h"
#include "resources/StringTable.h"
#include "settings/ChartSettings.h"
#include "watch/MSFlexGrid.h"
#include "watch/SetAlertDlg.h"
#include "watch/SymbolEdit.h"
#include "watch/WatchGridLayout.h"
#include "watch/WatchSort.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr char kSelectLabel[] = "Select Watch List:";
constexpr char kNameTitle[] = "Watch List Name";
constexpr char kNameLabel[] = "Enter name for your watch list:";
// In characters. A longer name is cut to this length by AskWatchListName, not refused.
constexpr int kNameMaxLength = 128;
constexpr char kRenameTitle[] = "Rename Watch List";
constexpr char kRenameLabel[] = "Enter new name for";
constexpr int kRenameMaxLength = 32767; // as long as an edit line holds
constexpr int kDeleteQuestionId = 16406;
constexpr int kDeleteWarningId = 16407;

// Positions of the controls, in twips from the window's top-left corner.
constexpr int kGridTop = 1150;
constexpr int kControlLeft = 144;
constexpr int kControlRight = 2448;
constexpr int kSelectLabelTop = 150;
constexpr int kSelectLabelBottom = 390;
constexpr int kChooserTop = 400;
constexpr int kChooserBottom = 688;
constexpr int kAsOfTop = 800;
constexpr int kAsOfBottom = 1100;
constexpr int kMargin = 5; // pixels around the grid

// The window's size in dialog units, a quarter of the average character width across
// and an eighth of the character height down.
constexpr int kWidthUnits = 150;
constexpr int kHeightUnits = 174;

QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

// Dark enough to read on white, apart enough to tell without reading.
const QColor kUpColor(0, 128, 0);
const QColor kDownColor(192, 0, 0);
// The row of an alert that fired, until the alert is set again.
const QColor kFiredRowColor(255, 236, 179);

// A round mark before the symbol: hollow while an alert waits, filled once it fired.
QIcon AlertMark(bool fired)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 110, 0), 1.5));
    painter.setBrush(fired ? QBrush(QColor(240, 140, 0)) : QBrush(Qt::NoBrush));
    painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    return QIcon(pixmap);
}

bool InGrid(const CMSFlexGrid* grid)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == grid || grid->isAncestorOf(focus));
}

} // namespace

CWatchDlg::CWatchDlg(crv::Profile& profile, crv::Prompt& prompt, const CChartSettings& settings, QWidget* parent)
    : CWatchDlg(profile, prompt, settings, Files{}, parent)
{
}

CWatchDlg::CWatchDlg(crv::Profile& profile, crv::Prompt& prompt, const CChartSettings& settings, Files files,
                     QWidget* parent)
    : QWidget(parent), m_prompt(prompt), m_settings(settings), m_files(std::move(files)),
      m_model(profile, m_files.quotes)
{
    m_model.LoadLists(m_files.lists);

    m_selectLabel = new QLabel(QString::fromLatin1(kSelectLabel), this);
    m_asOfLabel = new QLabel(this);
    m_combo = new QComboBox(this);
    m_grid = new CMSFlexGrid(this);
    m_editor = new CSymbolEdit(this);
    HideEditor();

    connect(m_grid, &CMSFlexGrid::CellEntered, this, &CWatchDlg::OnGridCellEntered);
    connect(m_grid, &CMSFlexGrid::Clicked, this, &CWatchDlg::BeginEdit);
    connect(m_grid, &CMSFlexGrid::DoubleClicked, this, &CWatchDlg::OnGridDoubleClicked);
    connect(m_grid, &CMSFlexGrid::ContextMenuRequested, this, &CWatchDlg::ShowContextMenu);
    connect(m_editor, &CSymbolEdit::DoubleClicked, this, &CWatchDlg::OnEditorDoubleClicked);
    connect(m_grid, &CMSFlexGrid::Scrolled, this, [this] {
        // Scrolling moves the cell under an open editor: the edit ends first.
        if (m_ready && !m_navigating)
            m_grid->setFocus(Qt::OtherFocusReason);
    });
    connect(m_editor, &CSymbolEdit::NavigateRequested, this, &CWatchDlg::OnNavigate, Qt::QueuedConnection);
    connect(m_editor, &CSymbolEdit::FocusLost, this, &CWatchDlg::OnEditorFocusLost);
    connect(m_combo, &QComboBox::activated, this, &CWatchDlg::OnListChosen);

    FillListChooser();
    if (crv::HasWatchGridLayout(crv::ShownQuoteServer(m_settings)))
        SetupGrid();
    resize(sizeHint());
    if (m_ready)
        LayoutControls();
}

CWatchDlg::~CWatchDlg()
{
    // The children outlive this part of the object: their focus and cell events must
    // not reach it any more.
    disconnect(m_editor, nullptr, this, nullptr);
    disconnect(m_grid, nullptr, this, nullptr);
    disconnect(m_combo, nullptr, this, nullptr);
}

QSize CWatchDlg::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Multiplied before dividing to keep the precision: with an average width of 6 and a height of
    // 13 pixels this gives 225 by 282.
    return {kWidthUnits * metrics.averageCharWidth() / 4, kHeightUnits * metrics.height() / 8};
}

// Converts twips, 1440 to the inch, to pixels, rounding down: at 96 dpi 1150 twips become 76
// pixels. The horizontal resolution serves for both directions.
int CWatchDlg::Twips(int twips) const
{
    return twips * logicalDpiX() / 1440;
}

void CWatchDlg::LayoutControls()
{
    const QRect client = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const int gridTop = Twips(kGridTop);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A window too low for
    // the grid gives it height 0 instead of a negative one.
    m_grid->setGeometry(client.left(), gridTop, client.width(), std::max(client.bottom() + 1 - gridTop, 0));
    const auto place = [this](QWidget* control, int top, int bottom) {
        control->setGeometry(Twips(kControlLeft), Twips(top), Twips(kControlRight) - Twips(kControlLeft),
                             Twips(bottom) - Twips(top));
    };
    place(m_selectLabel, kSelectLabelTop, kSelectLabelBottom);
    place(m_combo, kChooserTop, kChooserBottom);
    place(m_asOfLabel, kAsOfTop, kAsOfBottom);
}

void CWatchDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_ready)
        LayoutControls();
}

void CWatchDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept(); // the window is never closed by a key
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On a row the user chose, with no editor open: that row's chart.
        if (m_editRow == 0 && m_selectedRow > 0 && m_model.ItemAtRow(m_selectedRow) != nullptr && InGrid(m_grid)) {
            OpenChartOfRow(m_selectedRow);
            event->accept();
            return;
        }
        if (QApplication::focusWidget() != nullptr)
            QMetaObject::invokeMethod(
                this, [this] { OnNavigate(CSymbolEdit::kNavigateDown); }, Qt::QueuedConnection);
        event->accept();
        return;
    case Qt::Key_Delete:
        if (m_editRow == 0 && m_selectedRow > 0 && InGrid(m_grid)) {
            DeleteItemAtRow(m_selectedRow);
            event->accept();
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CWatchDlg::SetupGrid()
{
    if (!crv::HasWatchGridLayout(crv::ShownQuoteServer(m_settings)))
        return;
    EndEdit();
    m_ready = false; // the current cell moves below; that is no user's cell event
    m_model.ForgetSort();
    m_selectedRow = 0;
    m_grid->Clear();
    m_grid->SetRows(crv::kWatchGridRows);
    const int columns = crv::WatchGridColumns(crv::ShownQuoteServer(m_settings));
    m_grid->SetCols(columns);
    m_grid->SetCol(columns - 1);
    m_grid->SetFixedCols(0);
    m_grid->SetFixedRows(1);
    RefreshGrid();
}

void CWatchDlg::RefreshGrid()
{
    m_ready = false;
    m_grid->Clear();
    const int server = crv::ShownQuoteServer(m_settings);
    const int columns = crv::WatchGridColumns(server);
    for (int col = 0; col < columns; ++col)
        m_grid->SetTextMatrix(0, col, ToQt(crv::WatchColumnTitle(server, col)));

    int shown = 0;
    if (const CWatchList* list = m_model.Current()) {
        shown = std::min(static_cast<int>(list->m_items.size()), crv::kWatchGridDataRows);
        for (int row = 1; row <= shown; ++row) {
            const CWatchItem& item = *list->m_items[static_cast<std::size_t>(row - 1)];
            for (int col = 0; col < columns; ++col)
                m_grid->SetTextMatrix(row, col, ToQt(crv::WatchCellText(item, server, col)));
            DecorateRow(row, item, server);
        }
        if (shown > 0) {
            m_grid->SetRow(shown);
            m_grid->SetCol(0);
            ShowAsOf(m_grid->GetText().toStdString());
        }
        m_combo->setCurrentIndex(list->m_comboIndex > 0 ? list->m_comboIndex : -1);
    }

    const std::optional<crv::WatchSortCycle::Indicator> sorted = m_model.SortShown();
    m_grid->SetSortIndicator(sorted ? sorted->column : -1, sorted && sorted->descending);

    // Making the last item's row current scrolled to the column that was current.
    m_grid->SetTopRow(1);
    m_grid->SetLeftCol(0);
    if (m_selectedRow > shown)
        m_selectedRow = 0;
    if (m_editRow == 0 && m_selectedRow > 0) {
        // New quotes leave the row the user chose chosen.
        m_grid->SetRow(m_selectedRow);
        m_grid->SetCol(m_selectedCol);
        m_grid->SetLeftCol(0);
    }
    if (m_editRow > 0) {
        // New quotes while a symbol is typed: the row still holds the same item, and the
        // editor stays over it with what has been typed so far.
        m_grid->SetRow(m_editRow);
        m_grid->SetCol(0);
        m_editor->setGeometry(
            QRect(m_grid->GetCellLeft(), m_grid->GetCellTop(), m_grid->GetCellWidth(), m_grid->GetCellHeight())
                .translated(m_grid->pos()));
    } else {
        HideEditor();
    }
    m_ready = true;
}

void CWatchDlg::ShowAsOf(const std::string& symbol)
{
    m_asOfLabel->setText(ToQt(m_model.AsOfText(symbol)));
}

void CWatchDlg::CollectSymbols(std::vector<std::string>& symbols, bool takeOpenEdit)
{
    if (takeOpenEdit)
        EndEdit();
    m_model.CollectSymbols(symbols);
}

void CWatchDlg::UpdateQuotes()
{
    const std::vector<crv::FiredAlert> fired = m_model.UpdateQuotes();
    RefreshGrid();
    if (fired.empty())
        return;
    QStringList lines;
    for (const crv::FiredAlert& alert : fired) {
        QString line = ToQt(crv::DescribeCrossing(alert.symbol, alert.crossing));
        if (!alert.listName.empty())
            line += QStringLiteral(" (%1)").arg(ToQt(alert.listName));
        lines << line;
    }
    emit alertsFired(lines);
}

bool CWatchDlg::EditorHoldsText() const
{
    return m_editRow > 0 && m_editor->text() != m_editOpenedWith;
}

void CWatchDlg::DecorateRow(int row, const CWatchItem& item, int server)
{
    for (int col = 0; col < crv::WatchGridColumns(server); ++col) {
        const crv::CellTone tone = crv::WatchCellTone(item, server, col);
        m_grid->SetCellForeground(row, col,
                                  tone == crv::CellTone::Up     ? kUpColor
                                  : tone == crv::CellTone::Down ? kDownColor
                                                                : QColor());
        if (item.m_alert.AnySpent())
            m_grid->SetCellBackground(row, col, kFiredRowColor);
    }
    if (item.m_alert.Empty())
        return;
    m_grid->SetCellIcon(row, 0, AlertMark(item.m_alert.AnySpent()));
    m_grid->SetCellToolTip(row, 0, tr("Alert: %1").arg(ToQt(crv::DescribeAlert(item.m_alert))));
}

void CWatchDlg::OpenChartOfRow(int row)
{
    EndEdit(); // what was typed there counts first
    if (const CWatchItem* item = m_model.ItemAtRow(row); item != nullptr && !item->m_symbol.empty())
        emit chartRequested(ToQt(item->m_symbol));
}

void CWatchDlg::DeleteItemAtRow(int row)
{
    EndEdit();
    if (!m_model.DeleteItemAtRow(row))
        return;
    // The row now holds the next item, which stays chosen; none after the last.
    if (m_model.ItemAtRow(m_selectedRow) == nullptr)
        m_selectedRow = 0;
    RefreshGrid();
}

void CWatchDlg::SetAlert(int row, const crv::PriceAlert& alert)
{
    EndEdit();
    if (m_model.SetAlertAtRow(row, alert))
        RefreshGrid();
}

void CWatchDlg::AskSetAlert(int row)
{
    EndEdit();
    const CWatchItem* item = m_model.ItemAtRow(row);
    if (item == nullptr)
        return;
    crv::SetAlertDlg dialog(item->m_symbol, item->m_last, item->m_alert, this);
    if (dialog.exec() == QDialog::Accepted)
        SetAlert(row, dialog.Alert());
}

void CWatchDlg::OnGridDoubleClicked()
{
    const int row = m_grid->GetMouseRow();
    if (row >= 1)
        OpenChartOfRow(row);
}

void CWatchDlg::OnEditorDoubleClicked()
{
    // A double-click on a symbol as it stands, not on one being typed.
    if (m_editRow > 0 && !EditorHoldsText())
        OpenChartOfRow(m_editRow);
}

void CWatchDlg::ShowContextMenu(const QPoint& globalPos)
{
    const int row = m_grid->GetMouseRow();
    const CWatchItem* item = m_model.ItemAtRow(row);
    if (item == nullptr)
        return;
    QMenu menu(this);
    QAction* chart = menu.addAction(tr("Open &Chart"));
    QAction* alert = menu.addAction(tr("Set &Alert..."));
    QAction* clear = menu.addAction(tr("C&lear Alert"));
    clear->setEnabled(!item->m_alert.Empty());
    menu.addSeparator();
    QAction* remove = menu.addAction(tr("&Delete Symbol"));
    QAction* chosen = menu.exec(globalPos);
    if (chosen == chart)
        OpenChartOfRow(row);
    else if (chosen == alert)
        AskSetAlert(row);
    else if (chosen == clear)
        SetAlert(row, {});
    else if (chosen == remove)
        DeleteItemAtRow(row);
}

void CWatchDlg::FillListChooser()
{
    m_combo->clear();
    for (const std::string& entry : m_model.ComboEntries())
        m_combo->addItem(ToQt(entry));
    // Adding the first entry to an empty combo box selects it, so the choice is cleared
    // afterwards. Callers that want a line chosen must set it after this call.
    m_combo->setCurrentIndex(-1);
}

void CWatchDlg::OnListChosen(int line)
{
    EndEdit();
    m_selectedRow = 0;
    switch (m_model.SelectComboLine(line)) {
    case crv::WatchWindowModel::Selection::NewListAsked:
        NewList();
        break;
    case crv::WatchWindowModel::Selection::Shown:
        RefreshGrid();
        break;
    case crv::WatchWindowModel::Selection::NoSuchList:
        break;
    }
}

void CWatchDlg::NewList()
{
    EndEdit();
    std::string name;
    const auto refusal = [this](const std::string& typed) { return m_model.NameRefusal(typed); };
    if (!crv::AskWatchListName(m_prompt, kNameTitle, kNameLabel, name, kNameMaxLength, refusal))
        return;
    m_selectedRow = 0;
    m_model.AddList(name);
    m_combo->addItem(ToQt(name));
    RefreshGrid();
}

std::optional<std::string> CWatchDlg::GetSelectedListName() const
{
    return m_model.SelectedListName(m_combo->currentIndex());
}

void CWatchDlg::DeleteSelectedList()
{
    EndEdit();
    if (!m_model.DeleteListAtComboLine(m_combo->currentIndex()))
        return;
    m_selectedRow = 0;
    FillListChooser();
    m_grid->Clear();
    m_editor->clear();
}

void CWatchDlg::RenameSelectedList(const std::string& name)
{
    // Taken before FillListChooser, which clears the choice, and used again to restore it.
    const int line = m_combo->currentIndex();
    if (!m_model.RenameListAtComboLine(line, name))
        return;
    FillListChooser();
    m_combo->setCurrentIndex(line);
}

void CWatchDlg::AskDeleteSelectedList()
{
    const std::optional<std::string> name = GetSelectedListName();
    if (!name)
        return;
    const std::string question = std::string(crv::LoadResourceString(kDeleteQuestionId)) + "\"" + *name + "\" ?\n" +
                                 crv::LoadResourceString(kDeleteWarningId);
    if (m_prompt.ShowMessage(question, crv::PromptButtons::YesNo, crv::PromptIcon::Question) == crv::PromptAnswer::Yes)
        DeleteSelectedList();
}

void CWatchDlg::AskRenameSelectedList()
{
    const std::optional<std::string> name = GetSelectedListName();
    if (!name)
        return;
    std::string newName;
    const CWatchList* renamed = m_model.ListAtComboLine(m_combo->currentIndex());
    const auto refusal = [this, renamed](const std::string& typed) { return m_model.NameRefusal(typed, renamed); };
    if (crv::AskWatchListName(m_prompt, kRenameTitle, std::string(kRenameLabel) + "\n" + *name, newName,
                              kRenameMaxLength, refusal))
        RenameSelectedList(newName);
}

void CWatchDlg::SortByColumn(int column)
{
    EndEdit();
    if (m_model.ClickColumn(column, crv::ShownQuoteServer(m_settings))) {
        m_selectedRow = 0; // the row holds another item now
        RefreshGrid();
    }
}

crv::WatchListStore::SaveResult CWatchDlg::SaveLists()
{
    EndEdit(); // closing from the menu leaves the focus in the editor
    return m_model.SaveLists(m_files.lists, m_prompt);
}

void CWatchDlg::OnGridCellEntered()
{
    if (!m_ready || m_navigating)
        return;
    const int row = m_grid->GetMouseRow();
    if (row == 0) {
        SortByColumn(m_grid->GetMouseCol());
        return;
    }
    if (row >= 1)
        BeginEdit();
    // A cell chosen without the editor opening on it (another column, or the arrow keys).
    if (m_editRow == 0) {
        m_selectedRow = m_grid->GetRow();
        m_selectedCol = m_grid->GetCol();
    }
}

void CWatchDlg::BeginEdit()
{
    // Only the symbol column can be edited. The test on the mouse row keeps a click on the titles
    // from opening the editor on whatever cell is current.
    if (m_grid->GetMouseRow() < 1 || m_grid->GetCol() != 0)
        return;
    m_editor->setText(m_grid->GetText());
    PlaceEditor();
}

void CWatchDlg::OpenEditor(int row)
{
    // Without the flag, the cell events of these moves would reach OnGridCellEntered and act on
    // the mouse position, which has nothing to do with a move by key.
    m_navigating = true;
    m_grid->SetRow(row);
    m_grid->SetCol(0);
    m_navigating = false;
    m_editor->setText(m_grid->GetText());
    PlaceEditor();
}

void CWatchDlg::PlaceEditor()
{
    m_editRow = m_grid->GetRow();
    m_editOpenedWith = m_editor->text();
    m_selectedRow = 0;
    const QRect cell(m_grid->GetCellLeft(), m_grid->GetCellTop(), m_grid->GetCellWidth(), m_grid->GetCellHeight());
    m_editor->setGeometry(cell.translated(m_grid->pos()));
    m_editor->raise();
    m_editor->selectAll();
    m_editor->setFocus(Qt::OtherFocusReason);
    m_editor->update();
}

void CWatchDlg::HideEditor()
{
    // Moved out of sight, not hidden: hiding would take the keyboard focus away and
    // commit in the middle of a refill.
    m_editor->setGeometry(QRect());
}

void CWatchDlg::EndEdit()
{
    if (m_editRow == 0)
        return;
    HideEditor();
    // Zeroes m_editRow, so the loss of focus that setFocus causes below finds nothing left to
    // commit.
    CommitEdit();
    // Keys typed after this must not go to an editor that is closed.
    if (m_editor->hasFocus())
        m_grid->setFocus(Qt::OtherFocusReason);
}

void CWatchDlg::OnEditorFocusLost()
{
    HideEditor();
    CommitEdit();
}

void CWatchDlg::CommitEdit()
{
    if (m_committing || m_editRow == 0)
        return;
    m_committing = true;
    // The row the editor was opened on, not the grid's current one: a click or a
    // refill may have moved that since.
    const int row = m_editRow;
    // Cleared before the refill, so that RefreshGrid puts the editor away instead of laying it
    // over the row again.
    m_editRow = 0;
    const std::string text = m_editor->text().toStdString();
    m_grid->SetTextMatrix(row, 0, ToQt(text));
    if (m_model.CommitSymbol(row, text))
        RefreshGrid();
    m_committing = false;
}

void CWatchDlg::OnNavigate(int direction)
{
    if (!m_ready || (direction != CSymbolEdit::kNavigateUp && direction != CSymbolEdit::kNavigateDown))
        return;
    CommitEdit();
    // Read after the commit, because a refill in there makes the last item's row current: with
    // seven items shown, a move down then opens row 8. At row 1 going up, or row 99 going down,
    // the editor reopens on the same row.
    int row = m_grid->GetRow();
    if (direction == CSymbolEdit::kNavigateUp && row > 1)
        --row;
    else if (direction == CSymbolEdit::kNavigateDown && row < crv::kWatchGridDataRows)
        ++row;
    // The editor opens on the new cell with that cell's text.
    OpenEditor(row);
}
