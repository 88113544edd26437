#pragma once

#include "platform/Listeners.h"
#include "pricehistory/StockData.h"
#include "settings/ChartSettings.h"
#include "views/ChartDisplay.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

namespace crv {
// A chart's own display choices in one value, in this order: price type, time span,
// Bollinger, compare, EMA, SMA, crosshair, average volume (CNwDoc's members).
using DisplayChoices = std::array<int, 8>;
} // namespace crv

// The document of one chart window: the symbol's history and the chart's own copy
// of the display choices, which the panes read as a crv::ChartDisplay. It is
// read-only: nothing it does writes the .stk file.
class CNwDoc : public crv::ChartDisplay {
public:
    // Copies the default panes (volume dropped when the file has no volume data,
    // unknown codes dropped, non-zero codes first) and the display defaults.
    explicit CNwDoc(const CChartSettings& settings, bool fileHasVolume = true);
    virtual ~CNwDoc() = default;

    CNwDoc(const CNwDoc&) = delete;
    CNwDoc& operator=(const CNwDoc&) = delete;

    // Loads the file; always succeeds (a missing or empty file gives an empty chart).
    bool OnOpenDocument(const std::string& path);
    // Reloads the history from the document's file, then updates all views.
    void ReloadData();
    // Saving leaves the .stk file untouched and reports success.
    bool OnSaveDocument(const std::string& path) { return true; }

    void ApplyDisplayDefaults();
    // Takes from the settings only the display defaults that differ from previous, so
    // that what the chart's own commands chose stays; no views are updated.
    void TakeChangedDisplayDefaults(const CChartSettings& previous);
    // TakeChangedDisplayDefaults, then updates all views.
    void RefreshDisplayDefaults(const CChartSettings& previous);
    crv::DisplayChoices DisplayChoices() const;
    // Takes the choices and sets m_daysShown from the time span; no views are updated.
    void SetDisplayChoices(const crv::DisplayChoices& choices);
    void UpdateDaysShown();
    // Sets m_daysShown from the time span and shows the span, ending at the newest
    // bar; updates all views.
    void ChangeTimeline();

    // Navigation; each updates all views.
    // The span commands: time span code 0..3 (3, 6, 12, 24 months) ending at the
    // newest bar.
    void ShowSpan(int timeline);
    // A window of dates (yyyymmdd, inclusive). A window that holds fewer than
    // crv::kFewestBars bars widens to that many around it, inside the history; the
    // span (m_span) shows the span.
    void SetWindow(const crv::ChartWindow& window);
    // Bars range.m_first .. range.m_last of Bars() (chronological, 0 the oldest),
    // clamped to the history with at least crv::kFewestBars. A range that ends at the
    // newest bar keeps ending there after a reload.
    void SetRange(crv::BarRange range);
    // Days, weeks or months as bars, keeping the dates shown.
    void SetPeriod(crv::BarPeriod period);
    // The chart's bars for its period and window: every bar's date (Dates()), the
    // window in bar indices (Range()), the bars the panes compute over (Shown()).
    const crv::ChartBars& Bars() const { return BarsOf(m_stockData); }
    void ApplyShowData();
    int GetPaneCount() const;

    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(const std::string& path) { m_pathName = path; }
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // Views subscribe here; UpdateAllViews calls every one of them in the order they
    // subscribed, for as long as they hold the subscription.
    [[nodiscard]] crv::Subscription Subscribe(std::function<void()> listener)
    {
        return m_updateListeners.Subscribe(std::move(listener));
    }
    crv::Listeners& UpdateListeners() { return m_updateListeners; }
    void UpdateAllViews() { m_updateListeners.Notify(); }

    const CChartSettings& Settings() const { return m_settings; }

    // The display choices m_daysShown, m_priceType, m_showBollinger, m_showCompare,
    // m_showEma, m_showSma, m_showData and m_avgVolume come from crv::ChartDisplay.
    CStockData m_stockData;
    std::array<int, crv::kIndicatorPaneCount> m_panes{};
    int m_timeline = 0;

private:
    const CChartSettings& m_settings;
    std::string m_pathName;
    bool m_modified = false;
    crv::Listeners m_updateListeners;
};

namespace crv {

// Trading days shown for a time span code: 63, 126, 252, 504; 0 for an unknown code.
int DaysForTimeline(int timeline);

} // namespace crv
