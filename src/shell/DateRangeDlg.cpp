#include "shell/DateRangeDlg.h"

#include "platform/Prompt.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace crv {

namespace {

QDateEdit* MakeDateEdit(QDate oldest, QDate newest, QDate date, const char* name, QWidget* parent)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Unambiguous in every locale, and the form crvtool takes.
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    edit->setDateRange(oldest, newest);
    edit->setDate(date);
    return edit;
}

} // namespace

DateRangeDlg::DateRangeDlg(QDate oldest, QDate newest, QDate first, QDate last, Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_first(first), m_last(last), m_prompt(prompt),
      m_firstEdit(MakeDateEdit(oldest, newest, first, "first", this)),
      m_lastEdit(MakeDateEdit(oldest, newest, last, "last", this))
{
    setWindowTitle(QStringLiteral("Date Range"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&First date:"), m_firstEdit);
    form->addRow(QStringLiteral("&Last date:"), m_lastEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

const char* DateRangeDlg::OrderMessage()
{
    return "The first date must not be later than the last date.";
}

void DateRangeDlg::accept()
{
    const QDate first = m_firstEdit->date();
    const QDate last = m_lastEdit->date();
    std::string message;
    if (first > last)
        message = OrderMessage();
    else if (m_check)
        message = m_check(first, last);
    if (!message.empty()) {
        m_prompt.ShowMessage(message, PromptButtons::Ok, PromptIcon::Warning);
        m_firstEdit->setFocus(Qt::OtherFocusReason);
        m_firstEdit->selectAll();
        return;
    }
    m_first = first;
    m_last = last;
    QDialog::accept();
}

} // namespace crv
