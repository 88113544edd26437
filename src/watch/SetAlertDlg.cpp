#include "watch/SetAlertDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace crv {

namespace {

QString LevelText(const std::optional<AlertLevel>& level)
{
    return level ? QString::fromStdString(FormatAlertPrice(level->price)) : QString();
}

std::optional<double> Price(const QLineEdit* edit)
{
    return ReadLastPrice(edit->text().trimmed().toStdString());
}

} // namespace

SetAlertDlg::SetAlertDlg(const std::string& symbol, const std::string& last, const PriceAlert& current, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Set Alert"));
    auto* layout = new QVBoxLayout(this);
    const QString lastText = ReadLastPrice(last) ? QString::fromStdString(last) : tr("N/A");
    layout->addWidget(new QLabel(
        tr("Tell me when the last price of %1 (now %2) reaches:").arg(QString::fromStdString(symbol), lastText), this));
    auto* rows = new QGridLayout;
    m_aboveBox = new QCheckBox(tr("At or &above"), this);
    m_aboveEdit = new QLineEdit(LevelText(current.above), this);
    m_belowBox = new QCheckBox(tr("At or &below"), this);
    m_belowEdit = new QLineEdit(LevelText(current.below), this);
    m_aboveBox->setChecked(current.above.has_value());
    m_belowBox->setChecked(current.below.has_value());
    rows->addWidget(m_aboveBox, 0, 0);
    rows->addWidget(m_aboveEdit, 0, 1);
    rows->addWidget(m_belowBox, 1, 0);
    rows->addWidget(m_belowEdit, 1, 1);
    layout->addLayout(rows);
    auto* note = new QLabel(tr("An alert speaks once, then rests until it is set again."), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    m_problem = new QLabel(this);
    m_problem->setStyleSheet(QStringLiteral("color: #b00000"));
    m_problem->setWordWrap(true);
    layout->addWidget(m_problem);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &SetAlertDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SetAlertDlg::reject);
    // Typing a price means wanting that level.
    connect(m_aboveEdit, &QLineEdit::textEdited, this, [this] { m_aboveBox->setChecked(true); });
    connect(m_belowEdit, &QLineEdit::textEdited, this, [this] { m_belowBox->setChecked(true); });
}

PriceAlert SetAlertDlg::Alert() const
{
    PriceAlert alert;
    if (m_aboveBox->isChecked())
        if (const auto price = Price(m_aboveEdit))
            alert.above = AlertLevel{*price, false};
    if (m_belowBox->isChecked())
        if (const auto price = Price(m_belowEdit))
            alert.below = AlertLevel{*price, false};
    return alert;
}

QString SetAlertDlg::Problem() const
{
    const auto above = Price(m_aboveEdit);
    const auto below = Price(m_belowEdit);
    if (m_aboveBox->isChecked() && !above)
        return tr("The \"above\" price must be a number greater than 0, such as 150.25.");
    if (m_belowBox->isChecked() && !below)
        return tr("The \"below\" price must be a number greater than 0, such as 120.50.");
    if (m_aboveBox->isChecked() && m_belowBox->isChecked() && !(*below < *above))
        return tr("The \"below\" price must be lower than the \"above\" price.");
    return {};
}

void SetAlertDlg::accept()
{
    const QString problem = Problem();
    m_problem->setText(problem);
    if (problem.isEmpty())
        QDialog::accept();
}

} // namespace crv
