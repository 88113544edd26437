#pragma once

#include "settings/ChartSettings.h"
#include "settings/PreferencePage.h"

#include <utility>
#include <vector>

class CColorCombo;

// The "Color" page: twelve colour choosers, each holding a palette index, and Reset.
class CColorPage : public crv::PreferencePage {
    Q_OBJECT

public:
    explicit CColorPage(QWidget* parent = nullptr);

    void Load(const CChartSettings& values, const crv::QuoteServiceAddresses& urls) override;
    QWidget* Save(CChartSettings& values, crv::QuoteServiceAddresses& urls, std::string& message) const override;

    // Puts the default colours back into this page's choosers only.
    void OnReset();

private:
    std::vector<std::pair<const crv::SettingsField*, CColorCombo*>> m_combos;
};
