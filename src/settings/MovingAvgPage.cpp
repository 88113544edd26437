#include "settings/MovingAvgPage.h"

#include "settings/PreferenceRules.h"
#include "settings/QuoteServiceAddresses.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CMovingAvgPage::CMovingAvgPage(QWidget* parent) : crv::PreferencePage(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* rows = new QFormLayout;
    layout->addLayout(rows);
    for (const crv::SettingsField* field : crv::FieldsOfPage(crv::PrefPage::kMovingAverages))
        rows->addRow(QString::fromLatin1(field->label), MakeEdit(*field));
    auto* reset = new QPushButton(tr("Reset"), this);
    reset->setObjectName(QStringLiteral("reset"));
    connect(reset, &QPushButton::clicked, this, &CMovingAvgPage::OnReset);
    layout->addWidget(reset, 0, Qt::AlignRight);
    layout->addStretch();
}

void CMovingAvgPage::Load(const CChartSettings& values, const crv::QuoteServiceAddresses&)
{
    ShowEdits(values);
}

QWidget* CMovingAvgPage::Save(CChartSettings& values, crv::QuoteServiceAddresses&, std::string& message) const
{
    return ReadEdits(values, message);
}

void CMovingAvgPage::OnReset()
{
    CChartSettings values;
    crv::ResetPage(values, crv::PrefPage::kMovingAverages);
    ShowEdits(values);
}
