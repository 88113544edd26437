/*
 * Prompts for stock symbols with m_symbols as the value that outlasts each run: exec() copies it
 * into the edit box, and accept() copies the box back. After Cancel, m_symbols still holds what it
 * held before.
 */
#include "shell/QuickChartDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CQuickChartDlg::CQuickChartDlg(QWidget* parent) : QDialog(parent), m_edit(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Quick Chart"));
    m_edit->setMaxLength(kMaxSymbolsLength);
    m_edit->setObjectName(QStringLiteral("symbols"));
    auto* label = new QLabel(QStringLiteral("Enter stock symbol:"), this);
    label->setBuddy(m_edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so OK reaches the override below, which stores the text before the dialog
    // closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
}

int CQuickChartDlg::exec()
{
    m_edit->setText(QString::fromStdString(m_symbols).left(kMaxSymbolsLength));
    return QDialog::exec();
}

void CQuickChartDlg::accept()
{
    m_symbols = m_edit->text().left(kMaxSymbolsLength).toStdString();
    QDialog::accept();
}
