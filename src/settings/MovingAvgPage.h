#pragma once

#include "settings/PreferencePage.h"

// The "Moving Averages" page: Bollinger period and width, the compare symbol, the
// four moving-average periods and the average-volume period, and Reset.
class CMovingAvgPage : public crv::PreferencePage {
    Q_OBJECT

public:
    explicit CMovingAvgPage(QWidget* parent = nullptr);

    void Load(const CChartSettings& values, const crv::QuoteServiceAddresses& urls) override;
    QWidget* Save(CChartSettings& values, crv::QuoteServiceAddresses& urls, std::string& message) const override;

    // Puts the default periods and "^SPX" back into this page's edit boxes only.
    void OnReset();
};
