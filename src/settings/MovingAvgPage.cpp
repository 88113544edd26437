#include "settings/MovingAvgPage.h"

#include "settings/PreferenceRules.h"
#include "settings/QuoteServiceAddresses.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The compare symbol is checked after the Bollinger fields, before "EMA Line 1".
constexpr std::size_t kTickerPosition = 2;

} // namespace

CMovingAvgPage::CMovingAvgPage(QWidget* parent) : CPrefPage(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* rows = new QFormLayout;
    layout->addLayout(rows);
    for (const PrefIntField& field : kPrefIntFields) {
        if (field.page != PrefPage::kMovingAverages)
            continue;
        if (m_edits.size() == kTickerPosition) {
            m_compareTicker = new QLineEdit(this);
            m_compareTicker->setObjectName(QStringLiteral("m_compareTicker"));
            rows->addRow(tr("Compare To Symbol"), m_compareTicker);
        }
        QLineEdit* edit = MakeIntegerEdit(field);
        rows->addRow(QString::fromLatin1(field.label), edit);
        m_edits.emplace_back(&field, edit);
    }
    auto* reset = new QPushButton(tr("Reset"), this);
    reset->setObjectName(QStringLiteral("reset"));
    connect(reset, &QPushButton::clicked, this, &CMovingAvgPage::OnReset);
    layout->addWidget(reset, 0, Qt::AlignRight);
    layout->addStretch();
}

void CMovingAvgPage::Load(const CChartSettings& values, const crv::QuoteServiceAddresses&)
{
    for (const auto& [field, edit] : m_edits)
        ShowInteger(edit, values.*field->member);
    m_compareTicker->setText(QString::fromStdString(values.m_compareTicker));
}

QWidget* CMovingAvgPage::Save(CChartSettings& values, crv::QuoteServiceAddresses&, std::string& message) const
{
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        if (i == kTickerPosition) {
            const QString ticker = m_compareTicker->text();
            message = CheckTextLength(static_cast<std::size_t>(ticker.size()), kMaxCompareTickerLength);
            if (!message.empty())
                return m_compareTicker;
            values.m_compareTicker = ticker.toStdString();
        }
        if (QWidget* rejected = ReadInteger(m_edits[i].second, *m_edits[i].first, values, message))
            return rejected;
    }
    return nullptr;
}

void CMovingAvgPage::OnReset()
{
    CChartSettings values;
    ResetMovingAvgPage(values);
    Load(values, crv::QuoteServiceAddresses{});
}
