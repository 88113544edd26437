#pragma once

#include <QDialog>

#include <string>

class QLineEdit;

// "Quick Chart": asks for one or more stock symbols separated by blanks.
class CQuickChartDlg : public QDialog {
    Q_OBJECT

public:
    explicit CQuickChartDlg(QWidget* parent = nullptr);

    // The text typed, at most kMaxSymbolsLength characters; set before exec() to propose one.
    std::string m_symbols;
    static constexpr int kMaxSymbolsLength = 50;

    QLineEdit* SymbolEdit() const { return m_edit; }

    int exec() override;
    void accept() override;

private:
    QLineEdit* m_edit;
};
