#pragma once

#include "pricehistory/PriceFileImport.h"

#include <QDialog>
#include <QString>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace crv {

class Prompt;

// File > Import: shows how a price file was read (delimiter, date form, which column
// gave which value, its first and last rows, the number of days) before anything is
// written, and asks for the symbol to keep it under. Import writes SYMBOL.stk into the
// data folder, asking first when the symbol's file exists; the dialog stays open when
// the user keeps the old file or the write fails, so another symbol can be given.
class ImportDlg : public QDialog {
    Q_OBJECT

public:
    // read: the file's days as ImportPriceFile gave them, not refused. folder: the data
    // folder ("" for the current one). The prompt asks before a file is replaced and
    // tells of a failed write.
    ImportDlg(const QString& path, PriceFileImport read, std::string folder, Prompt& prompt, QWidget* parent = nullptr);

    // The symbol as typed, without surrounding blanks.
    std::string Symbol() const;
    // The .stk file written; empty until Import succeeded.
    const std::string& WrittenPath() const { return m_writtenPath; }

    QLineEdit* SymbolEdit() const { return m_symbol; }
    QPushButton* ImportButton() const { return m_import; }
    // How the file was read, line by line as shown.
    QString SummaryText() const;
    // Rows: the file's column names, the first row, the last row; one column per value.
    QTableWidget* RowsTable() const { return m_rows; }

    // Writes the file (see the class comment); closes the dialog once it is written.
    void accept() override;

private:
    void OnSymbolChanged();

    PriceFileImport m_read;
    std::string m_folder;
    Prompt& m_prompt;
    std::string m_writtenPath;
    QLabel* m_summary = nullptr;
    QTableWidget* m_rows = nullptr;
    QLineEdit* m_symbol = nullptr;
    QLabel* m_target = nullptr;
    QPushButton* m_import = nullptr;
};

// The text shown when a price file is refused: its name, the line and the reason.
std::string RefusedImportText(const std::string& fileName, const PriceFileImport& read);

} // namespace crv
