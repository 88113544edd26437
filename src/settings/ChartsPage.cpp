#include "settings/ChartsPage.h"

#include "settings/SettingsFields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A stored value outside the choices (an edited profile) shows the nearest choice.
void Check(QButtonGroup* group, int value)
{
    // Relies on button ids running from 0 without gaps, as RadioGroup assigns them. With four
    // buttons, 7 checks button 3 and -1 checks button 0.
    group->button(std::clamp(value, 0, static_cast<int>(group->buttons().size()) - 1))->setChecked(true);
}

} // namespace

// Makes a titled box of four radio buttons. A text's position becomes its button id and so the
// stored value, which means that reordering the texts changes what saved settings mean.
QWidget* CChartsPage::RadioGroup(const crv::SettingsField& field, const std::array<const char*, 4>& texts)
{
    auto* box = new QGroupBox(QString::fromLatin1(field.label), this);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(texts[static_cast<std::size_t>(i)]), box);
        button->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(field.objectName)).arg(i));
        group->addButton(button, i);
        layout->addWidget(button);
    }
    // Load and Save reach the field only through this pair; a group left out would be neither
    // filled nor read.
    m_choices.emplace_back(&field, group);
    return box;
}

QCheckBox* CChartsPage::CheckBox(const crv::SettingsField& field)
{
    auto* box = new QCheckBox(QString::fromLatin1(field.label), this);
    box->setObjectName(QLatin1String(field.objectName));
    m_checks.emplace_back(&field, box);
    return box;
}

CChartsPage::CChartsPage(QWidget* parent) : crv::PreferencePage(parent)
{
    // In the page's order: price type, time span, the four overlays, crosshair, average volume.
    const std::vector<const crv::SettingsField*> fields = crv::FieldsOfPage(crv::PrefPage::kCharts);
    auto* layout = new QGridLayout(this);
    layout->addWidget(RadioGroup(*fields[0], {"Line", "Hi-Lo-Close", "Open-Hi-Lo-Close", "Candlestick"}), 0, 0);
    layout->addWidget(RadioGroup(*fields[1], {"3 months", "6 months", "1 year", "2 years"}), 0, 1);

    auto* overlays = new QVBoxLayout;
    overlays->addWidget(new QLabel(tr("Overlay on price chart:"), this));
    for (std::size_t i = 2; i < 6; ++i)
        overlays->addWidget(CheckBox(*fields[i]));
    overlays->addStretch();
    layout->addLayout(overlays, 1, 0);

    auto* indicators = new QGridLayout;
    indicators->addWidget(new QLabel(tr("Set up to six indicators below:"), this), 0, 0, 1, 2);
    for (int slot = 0; slot < crv::kIndicatorPaneCount; ++slot) {
        indicators->addWidget(new QLabel(tr("Indicator %1").arg(slot + 1), this), slot + 1, 0);
        // A list without an edit field: some indicator is always selected.
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("m_indicators_%1").arg(slot));
        for (int code = 0; code <= crv::kLastIndicatorCode; ++code)
            combo->addItem(QString::fromLatin1(crv::IndicatorName(code)));
        indicators->addWidget(combo, slot + 1, 1);
        m_indicators[static_cast<std::size_t>(slot)] = combo;
    }
    layout->addLayout(indicators, 1, 1);

    layout->addWidget(CheckBox(*fields[6]), 2, 0);
    layout->addWidget(CheckBox(*fields[7]), 2, 1);
    // The sheet is as tall as its tallest page: the room left over goes below.
    layout->setRowStretch(layout->rowCount(), 1);
}

void CChartsPage::Load(const CChartSettings& values, const crv::QuoteServiceAddresses&)
{
    for (const auto& [field, group] : m_choices)
        Check(group, values.*field->member);
    for (const auto& [field, box] : m_checks)
        box->setChecked(values.*field->member != 0);
    for (std::size_t slot = 0; slot < m_indicators.size(); ++slot) {
        const int code = values.m_indicators[slot];
        m_indicators[slot]->setCurrentIndex(code >= 0 && code <= crv::kLastIndicatorCode ? code : crv::kIndicatorNone);
    }
}

QWidget* CChartsPage::Save(CChartSettings& values, crv::QuoteServiceAddresses&, std::string&) const
{
    // checkedId() is -1 while no button is checked, so Load must have run before the first Save.
    for (const auto& [field, group] : m_choices)
        values.*field->member = group->checkedId();
    for (const auto& [field, box] : m_checks)
        values.*field->member = box->isChecked() ? 1 : 0;
    for (std::size_t slot = 0; slot < m_indicators.size(); ++slot)
        values.m_indicators[slot] = m_indicators[slot]->currentIndex();
    // The controls offer only fixed choices, so there is no entry to reject and the message stays
    // untouched.
    return nullptr;
}
