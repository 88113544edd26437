#include "watch/SymbolEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

namespace {

// Accepts everything, turning it into upper case as it is typed or pasted.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

CSymbolEdit::CSymbolEdit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new UpperCaseValidator(this));
    setFrame(false);
}

void CSymbolEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        emit NavigateRequested(kNavigateDown);
        return;
    case Qt::Key_Up:
        emit NavigateRequested(kNavigateUp);
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void CSymbolEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu of the editor borrows the focus without ending the edit.
    if (event->reason() != Qt::PopupFocusReason)
        emit FocusLost();
}
