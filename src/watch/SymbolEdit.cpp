#include "watch/SymbolEdit.h"

#include "watch/WatchListStore.h"
#include "watch/Windows1252.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QValidator>

#include <string>
#include <utility>

namespace {

bool Storable(const QString& text)
{
    return crv::FirstCharacterNotInWindows1252(text.toStdString()).empty();
}

// Turns letters into upper case as they are typed or pasted, and refuses a text holding
// a character that list.wch cannot store.
class SymbolValidator : public QValidator {
public:
    SymbolValidator(QString& refusal, QObject* parent) : QValidator(parent), m_refusal(refusal) {}

    State validate(QString& input, int&) const override
    {
        for (QChar& c : input) {
            // One for one, and only into a letter the file holds: µ stays µ.
            const QChar upper = c.toUpper();
            if (upper != c && Storable(QString(upper)))
                c = upper;
        }
        const std::string refused = crv::FirstCharacterNotInWindows1252(input.toStdString());
        if (refused.empty())
            return Acceptable;
        m_refusal = QString::fromStdString(crv::UnstorableCharacterMessage(refused));
        return Invalid;
    }

private:
    QString& m_refusal;
};

} // namespace

CSymbolEdit::CSymbolEdit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new SymbolValidator(m_refusal, this));
    setFrame(false);
    connect(this, &QLineEdit::inputRejected, this, &CSymbolEdit::OnInputRejected);
}

void CSymbolEdit::OnInputRejected()
{
    // Also called for a key that adds nothing (a full line); only a refused text is told.
    if (m_refusal.isEmpty())
        return;
    const QString message = std::exchange(m_refusal, QString());
    QToolTip::showText(mapToGlobal(QPoint(0, height())), message, this);
    emit TextRefused(message);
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

void CSymbolEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
}
