#include "settings/IndicatorPage.h"

#include "settings/PreferenceRules.h"
#include "settings/QuoteServiceAddresses.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

CIndicatorPage::CIndicatorPage(QWidget* parent) : crv::PreferencePage(parent)
{
    auto* layout = new QGridLayout(this);
    QGroupBox* group = nullptr;
    QFormLayout* rows = nullptr;
    int groupCount = 0;
    for (const crv::SettingsField* field : crv::FieldsOfPage(crv::PrefPage::kIndicators)) {
        if (group == nullptr || group->title() != QLatin1String(field->group)) {
            group = new QGroupBox(QString::fromLatin1(field->group), this);
            rows = new QFormLayout(group);
            layout->addWidget(group, groupCount / 2, groupCount % 2);
            ++groupCount;
        }
        rows->addRow(QString::fromLatin1(field->label), MakeEdit(*field));
    }
    auto* reset = new QPushButton(tr("Reset"), this);
    reset->setObjectName(QStringLiteral("reset"));
    connect(reset, &QPushButton::clicked, this, &CIndicatorPage::OnReset);
    layout->addWidget(reset, (groupCount + 1) / 2, 1, Qt::AlignRight);
    // The sheet is as tall as its tallest page: the room left over goes below.
    layout->setRowStretch(layout->rowCount(), 1);
}

void CIndicatorPage::Load(const CChartSettings& values, const crv::QuoteServiceAddresses&)
{
    ShowEdits(values);
}

QWidget* CIndicatorPage::Save(CChartSettings& values, crv::QuoteServiceAddresses&, std::string& message) const
{
    return ReadEdits(values, message);
}

void CIndicatorPage::OnReset()
{
    CChartSettings values;
    crv::ResetPage(values, crv::PrefPage::kIndicators);
    ShowEdits(values);
}
