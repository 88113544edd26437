#pragma once

#include <QLineEdit>

// The watch window's in-place editor of a symbol cell. Every typed letter becomes
// upper case, and a character that list.wch cannot store is refused with a message
// beside the editor. Enter and Down ask to move one row down, Up one row up; the
// request arrives after the key has been handled, so the move never runs inside the
// key press.
class CSymbolEdit : public QLineEdit {
    Q_OBJECT

public:
    // The directions of a navigation request: the key codes of Up and Down.
    static constexpr int kNavigateUp = 38;
    static constexpr int kNavigateDown = 40;

    explicit CSymbolEdit(QWidget* parent = nullptr);

signals:
    // Connected queued: a posted request.
    void NavigateRequested(int direction);
    // The editor lost the keyboard focus to another window or widget.
    void FocusLost();
    // Typed or pasted text was refused; the message says why.
    void TextRefused(const QString& message);
    // A double click in the editor (after selecting, as a line edit does).
    void DoubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OnInputRejected();

    // Why the validator refused the last input.
    QString m_refusal;
};
