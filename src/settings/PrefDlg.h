#pragma once

#include "settings/ChartSettings.h"
#include "settings/QuoteServiceAddresses.h"

#include <QDialog>

#include <array>

class QTabWidget;
class CChartsPage;
class CColorPage;
class CIndicatorPage;
class CMovingAvgPage;
class CQuotesPage;
namespace crv {
class PreferencePage;
class Prompt;
} // namespace crv

// The modal "Preferences" sheet: five pages that edit a copy of the settings record
// and the quote-service addresses, with OK and Cancel and no Apply. A page is
// checked when the user leaves it and when OK is pressed; a rejected value is
// reported through the prompt and the page stays open with that control focused.
class CPrefDlg : public QDialog {
    Q_OBJECT

public:
    CPrefDlg(const CChartSettings& settings, const crv::QuoteServiceAddresses& urls, crv::Prompt& prompt,
             QWidget* parent = nullptr);

    // The values of the pages; complete after the sheet was closed with OK.
    const CChartSettings& Values() const { return m_values; }
    const crv::QuoteServiceAddresses& Urls() const { return m_urls; }

    QTabWidget* Tabs() const { return m_tabs; }

    void accept() override;

private:
    // Reads one page into the values; on a rejected control shows the page, says why and focuses it.
    bool SavePage(int index);
    void OnPageChanged(int index);

    crv::Prompt& m_prompt;
    CChartSettings m_values;
    crv::QuoteServiceAddresses m_urls;
    QTabWidget* m_tabs = nullptr;
    std::array<crv::PreferencePage*, 5> m_pages{};
    int m_shownPage = 0;
    bool m_returningToPage = false;
};
