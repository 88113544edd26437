#pragma once

#include "settings/ChartSettings.h"
#include "settings/PrefPage.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;

// The "Charts" page: the display defaults of new charts and their six indicator panes.
class CChartsPage : public CPrefPage {
    Q_OBJECT

public:
    explicit CChartsPage(QWidget* parent = nullptr);

    void Load(const CChartSettings& values, const crv::QuoteServiceAddresses& urls) override;
    QWidget* Save(CChartSettings& values, crv::QuoteServiceAddresses& urls, std::string& message) const override;

private:
    QButtonGroup* m_priceType = nullptr;
    QButtonGroup* m_timeline = nullptr;
    QCheckBox* m_showSma = nullptr;
    QCheckBox* m_showEma = nullptr;
    QCheckBox* m_showBollinger = nullptr;
    QCheckBox* m_showCompare = nullptr;
    QCheckBox* m_showData = nullptr;
    QCheckBox* m_avgVolume = nullptr;
    std::array<QComboBox*, kIndicatorPaneCount> m_indicators{};
};
