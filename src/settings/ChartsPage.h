#pragma once

#include "settings/ChartSettings.h"
#include "settings/PreferencePage.h"

#include <array>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;

// The "Charts" page: the display defaults of new charts and their six indicator panes.
class CChartsPage : public crv::PreferencePage {
    Q_OBJECT

public:
    explicit CChartsPage(QWidget* parent = nullptr);

    void Load(const CChartSettings& values, const crv::QuoteServiceAddresses& urls) override;
    QWidget* Save(CChartSettings& values, crv::QuoteServiceAddresses& urls, std::string& message) const override;

private:
    QWidget* RadioGroup(const crv::SettingsField& field, const std::array<const char*, 4>& texts);
    QCheckBox* CheckBox(const crv::SettingsField& field);

    std::vector<std::pair<const crv::SettingsField*, QButtonGroup*>> m_choices;
    std::vector<std::pair<const crv::SettingsField*, QCheckBox*>> m_checks;
    std::array<QComboBox*, crv::kIndicatorPaneCount> m_indicators{};
};
