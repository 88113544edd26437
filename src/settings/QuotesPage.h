#pragma once

#include "settings/PreferencePage.h"

#include <QString>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The "Watch Lists" page: the quote server of the watch lists, the base addresses of
// the quote service for histories and for each server, and the data service the
// downloads ask (provider, its base URL and API key, how many years of history).
class CQuotesPage : public crv::PreferencePage {
    Q_OBJECT

public:
    explicit CQuotesPage(QWidget* parent = nullptr);

    void Load(const CChartSettings& values, const crv::QuoteServiceAddresses& urls) override;
    QWidget* Save(CChartSettings& values, crv::QuoteServiceAddresses& urls, std::string& message) const override;

private:
    // Keeps the key typed for the provider shown so far and shows the one of the new provider.
    void OnProviderChanged(int index);

    QButtonGroup* m_server = nullptr;
    QLineEdit* m_history = nullptr;
    QLineEdit* m_basic = nullptr;
    QLineEdit* m_realTime = nullptr;
    QCheckBox* m_refresh = nullptr;
    QSpinBox* m_refreshMinutes = nullptr;
    QComboBox* m_provider = nullptr;
    QComboBox* m_years = nullptr;
    QLineEdit* m_stooqBase = nullptr;
    QLineEdit* m_alphaVantageBase = nullptr;
    QLineEdit* m_yahooBase = nullptr;
    QLineEdit* m_apiKey = nullptr;
    QLabel* m_keysKept = nullptr;
    // The keys of all providers as typed; the edit shows the current provider's.
    mutable std::array<QString, 4> m_keys;
    int m_keyProvider = 0;
};
