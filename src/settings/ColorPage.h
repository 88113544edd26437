#pragma once

#include "settings/ChartSettings.h"
#include "settings/PreferencePage.h"

#include <utility>
#include <vector>

class CColorCombo;
class QCheckBox;

// The "Color" page: twelve colour choosers, each holding a palette index, the
// appearance switches (dark palette, modern appearance) beside them, and Reset.
class CColorPage : public crv::PreferencePage {
    Q_OBJECT

public:
    explicit CColorPage(QWidget* parent = nullptr);

    void Load(const CChartSettings& values, const crv::QuoteServiceAddresses& urls) override;
    QWidget* Save(CChartSettings& values, crv::QuoteServiceAddresses& urls, std::string& message) const override;

    // Puts the default colours (and the default appearance) back into this page only.
    void OnReset();

private:
    std::vector<std::pair<const crv::SettingsField*, CColorCombo*>> m_combos;
    std::vector<std::pair<const crv::SettingsField*, QCheckBox*>> m_switches;
};
