#pragma once

#include "watch/WatchWindowModel.h"

#include <QStringList>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class CChartSettings;
class CMSFlexGrid;
class CSymbolEdit;
namespace crv {
class Profile;
}
class QComboBox;
class QLabel;

namespace crv {
class Prompt;
}

// The watch window: a chooser of the watch lists and a grid of the quotes of the list
// shown, whose symbol column is edited in place. Owns every watch list; reads them from
// the list file when constructed and writes them back through SaveLists.
class CWatchDlg : public QWidget {
    Q_OBJECT

public:
    struct Files {
        std::string lists = crv::kWatchListFileName;
        std::string quotes = crv::kWatchQuoteFile;
    };

    // settings gives the quote server (m_quoteServer) whenever the grid is set up;
    // prompt asks for list names and the confirmation of a delete.
    CWatchDlg(crv::Profile& profile, crv::Prompt& prompt, const CChartSettings& settings, Files files,
              QWidget* parent = nullptr);
    CWatchDlg(crv::Profile& profile, crv::Prompt& prompt, const CChartSettings& settings, QWidget* parent = nullptr);
    ~CWatchDlg() override;

    // Configures the grid for the current quote server and refills it. Call it again
    // after the server changed. A server number other than 0 or 1 leaves the grid as it is.
    void SetupGrid();
    // Refills the grid from the list shown.
    void RefreshGrid();
    // Shows "As of: " and the time of the quote file in the label under the chooser.
    void ShowAsOf(const std::string& symbol);

    // Appends the symbols of every list that symbols does not hold yet. An edit still open
    // is taken into its list first, so the symbol being typed is fetched too, unless
    // takeOpenEdit is false (a refresh by the clock leaves the user's edit alone).
    void CollectSymbols(std::vector<std::string>& symbols, bool takeOpenEdit = true);
    // Takes the quote file's values into every item of every list, then refills the grid.
    // An edit still open stays open on its row with its text; a row the user chose stays
    // chosen. Alerts that the new prices crossed are marked on their rows and told
    // through alertsFired.
    void UpdateQuotes();
    // Whether the editor is open with text the user typed and has not committed.
    bool EditorHoldsText() const;
    bool HasSymbols() const { return m_model.HasSymbols(); }

    // The data row the user chose with a click or the arrow keys while no editor was open
    // on it; 0 for none. Enter opens its chart, Delete removes its item.
    int SelectedRow() const { return m_selectedRow; }
    // Asks for the chart of the item on a data row (chartRequested); nothing for an empty row.
    void OpenChartOfRow(int row);
    // Removes the item of a data row from the list shown.
    void DeleteItemAtRow(int row);
    // The alert levels of the item on a data row, armed; AskSetAlert shows the dialog first.
    void SetAlert(int row, const crv::PriceAlert& alert);
    void AskSetAlert(int row);

    // The list commands. NewList asks for the name.
    void NewList();
    std::optional<std::string> GetSelectedListName() const;
    void DeleteSelectedList();
    void RenameSelectedList(const std::string& name);
    // The menu commands around them: a confirmation before the delete, the new name
    // for the rename. Both do nothing when no list is chosen.
    void AskDeleteSelectedList();
    void AskRenameSelectedList();

    // Sorts the list shown by the field of the column and refills the grid.
    void SortByColumn(int column);

    // Takes an open edit into its list, then writes the lists to the list file (asking
    // for the name of an unnamed list shown).
    crv::WatchListStore::SaveResult SaveLists();

    // Keyboard navigation of the editor: commit, then one row up or down.
    void OnNavigate(int direction);
    // Opens the editor on the symbol cell of a data row, holding that cell's text.
    void OpenEditor(int row);
    // Takes the text of the open editor into the list shown, at the row the editor was
    // opened on, and refills the grid when the list changed. Nothing without an open editor.
    void CommitEdit();

    const crv::WatchWindowModel& Model() const { return m_model; }
    CMSFlexGrid* Grid() const { return m_grid; }
    CSymbolEdit* Editor() const { return m_editor; }
    QComboBox* ListChooser() const { return m_combo; }
    QLabel* AsOfLabel() const { return m_asOfLabel; }
    bool IsReady() const { return m_ready; }

    QSize sizeHint() const override;

signals:
    // The user asked for the chart of the symbol (a double-click, or Enter on a chosen row).
    void chartRequested(const QString& symbol);
    // Alerts fired by the last quote update, one line each, already marked on their rows.
    void alertsFired(const QStringList& lines);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnGridCellEntered();
    void BeginEdit();
    void PlaceEditor();
    void HideEditor();
    // Commits an open edit and closes the editor, before the grid shows other rows.
    void EndEdit();
    void OnEditorFocusLost();
    void OnListChosen(int line);
    void OnGridDoubleClicked();
    void OnEditorDoubleClicked();
    void ShowContextMenu(const QPoint& globalPos);
    // Colours, alert marks and tips of one data row.
    void DecorateRow(int row, const CWatchItem& item, int server);
    void FillListChooser();
    void LayoutControls();
    int Twips(int twips) const;

    crv::Prompt& m_prompt;
    const CChartSettings& m_settings;
    Files m_files;
    crv::WatchWindowModel m_model;

    QLabel* m_selectLabel = nullptr;
    QLabel* m_asOfLabel = nullptr;
    QComboBox* m_combo = nullptr;
    CMSFlexGrid* m_grid = nullptr;
    CSymbolEdit* m_editor = nullptr;
    // False while the grid is filled: cell events, resizing and navigation wait.
    bool m_ready = false;
    // Set while navigation moves the current cell itself.
    bool m_navigating = false;
    // Set while a commit runs, so that focus changes inside it do not commit again.
    bool m_committing = false;
    // The row the editor was opened on: its text goes there and nowhere else.
    int m_editRow = 0;
    // What the editor held when it opened, to tell typing from looking.
    QString m_editOpenedWith;
    // The data cell the user chose without opening the editor; row 0 for none.
    int m_selectedRow = 0;
    int m_selectedCol = 0;
};
