#include "settings/ColorPage.h"

#include "settings/ColorCombo.h"
#include "settings/PreferenceRules.h"
#include "settings/QuoteServiceAddresses.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CColorPage::CColorPage(QWidget* parent) : crv::PreferencePage(parent)
{
    auto* layout = new QGridLayout(this);
    QGroupBox* group = nullptr;
    QGridLayout* rows = nullptr;
    int groupCount = 0;
    for (const crv::SettingsField* field : crv::FieldsOfPage(crv::PrefPage::kColor)) {
        if (group == nullptr || group->title() != QLatin1String(field->group)) {
            group = new QGroupBox(QString::fromLatin1(field->group), this);
            rows = new QGridLayout(group);
            // "Price Chart Lines" on the left; the indicator and volume groups stacked on
            // the right; the appearance switches below the price lines.
            if (groupCount == 0)
                layout->addWidget(group, 0, 0, 2, 1);
            else if (crv::IsFlag(*field))
                layout->addWidget(group, 2, 0);
            else
                layout->addWidget(group, groupCount - 1, 1);
            ++groupCount;
        }
        const int row = rows->rowCount();
        if (crv::IsFlag(*field)) {
            auto* box = new QCheckBox(QString::fromLatin1(field->label), group);
            box->setObjectName(QLatin1String(field->objectName));
            rows->addWidget(box, row, 0, 1, 2);
            m_switches.emplace_back(field, box);
            continue;
        }
        rows->addWidget(new QLabel(QString::fromLatin1(field->label), group), row, 0);
        auto* combo = new CColorCombo(group);
        combo->setObjectName(QLatin1String(field->objectName));
        rows->addWidget(combo, row, 1);
        m_combos.emplace_back(field, combo);
    }
    auto* reset = new QPushButton(tr("Reset"), this);
    reset->setObjectName(QStringLiteral("reset"));
    connect(reset, &QPushButton::clicked, this, &CColorPage::OnReset);
    layout->addWidget(reset, 2, 1, Qt::AlignRight);
}

void CColorPage::Load(const CChartSettings& values, const crv::QuoteServiceAddresses&)
{
    for (const auto& [field, combo] : m_combos) {
        // An index outside the palette (an edited profile) shows as the colour charts draw with.
        combo->setCurrentIndex(std::clamp(values.*field->member, 0, combo->ColorCount() - 1));
    }
    for (const auto& [field, box] : m_switches)
        box->setChecked(values.*field->member != 0);
}

QWidget* CColorPage::Save(CChartSettings& values, crv::QuoteServiceAddresses&, std::string&) const
{
    for (const auto& [field, combo] : m_combos)
        values.*field->member = combo->currentIndex();
    for (const auto& [field, box] : m_switches)
        values.*field->member = box->isChecked() ? 1 : 0;
    return nullptr;
}

void CColorPage::OnReset()
{
    // Every field of this page is reset, so the other fields of the record do not matter here.
    CChartSettings values;
    crv::ResetPage(values, crv::PrefPage::kColor);
    Load(values, crv::QuoteServiceAddresses{});
}
