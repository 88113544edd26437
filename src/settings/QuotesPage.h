#pragma once

#include "settings/PreferencePage.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QSpinBox;

// The "Watch Lists" page: the quote server of the watch lists, and the base
// addresses of the quote service for histories and for each server.
class CQuotesPage : public crv::PreferencePage {
    Q_OBJECT

public:
    explicit CQuotesPage(QWidget* parent = nullptr);

    void Load(const CChartSettings& values, const crv::QuoteServiceAddresses& urls) override;
    QWidget* Save(CChartSettings& values, crv::QuoteServiceAddresses& urls, std::string& message) const override;

private:
    QButtonGroup* m_server = nullptr;
    QLineEdit* m_history = nullptr;
    QLineEdit* m_basic = nullptr;
    QLineEdit* m_realTime = nullptr;
    QCheckBox* m_refresh = nullptr;
    QSpinBox* m_refreshMinutes = nullptr;
};
