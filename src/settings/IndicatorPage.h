#pragma once

#include "settings/PreferencePage.h"

// The "Indicators" page: the eight indicator periods, each 0..255, and Reset.
class CIndicatorPage : public crv::PreferencePage {
    Q_OBJECT

public:
    explicit CIndicatorPage(QWidget* parent = nullptr);

    void Load(const CChartSettings& values, const crv::QuoteServiceAddresses& urls) override;
    QWidget* Save(CChartSettings& values, crv::QuoteServiceAddresses& urls, std::string& message) const override;

    // Puts the default periods back into this page's edit boxes only.
    void OnReset();
};
