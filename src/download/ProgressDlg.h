#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

// The small captionless window that names what is being downloaded and offers Cancel
// (also Enter and Escape). With an owner, Cancel only asks the owner to cancel (the
// cancelRequested signal, carrying m_kind) and leaves the window to the owner, which
// deletes it; without one it closes like any dialog. Shown modeless.
class CProgressDlg : public QDialog {
    Q_OBJECT

public:
    explicit CProgressDlg(QWidget* owner = nullptr);

    // Shows the window centred on the screen without taking the focus.
    void Create();
    // Upper-cases the text in place and shows it.
    void SetSymbol(std::string& text);
    // Shows the text as it is.
    void SetText(const std::string& text);

    QLabel* SymbolText() const { return m_symbolText; }
    QPushButton* CancelButton() const { return m_cancel; }

    QWidget* m_pOwner;
    int m_kind = 0; // 0 chart batch, 1 watch-list download

signals:
    void cancelRequested(int kind);

public slots:
    void reject() override;

private:
    void OnCancel();

    QLabel* m_symbolText;
    QPushButton* m_cancel;
};
