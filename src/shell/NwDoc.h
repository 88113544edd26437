#pragma once

#include "pricehistory/StockData.h"
#include "settings/ChartSettings.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A chart's own display choices in one value, in this order: price type, time span,
// Bollinger, compare, EMA, SMA, crosshair, average volume (CNwDoc's members).
using CDisplayChoices = std::array<int, 8>;

// The document of one chart window: the symbol's history and the chart's own copy
// of the display choices. It is read-only: nothing it does writes the .stk file.
class CNwDoc {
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
    CDisplayChoices DisplayChoices() const;
    // Takes the choices and sets m_daysShown from the time span; no views are updated.
    void SetDisplayChoices(const CDisplayChoices& choices);
    void UpdateDaysShown();
    void ChangeTimeline();
    void ApplyShowData();
    int GetPaneCount() const;

    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(const std::string& path) { m_pathName = path; }
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // Views register here; UpdateAllViews calls every one of them in the order they
    // registered. The returned id removes the listener again (a window that closes
    // while another window still shows the document).
    int AddUpdateListener(std::function<void()> listener);
    void RemoveUpdateListener(int id);
    // The id the next listener will get: ids rise by one per listener.
    int NextUpdateListenerId() const { return m_nextListenerId; }
    void UpdateAllViews();

    const CChartSettings& Settings() const { return m_settings; }

    CStockData m_stockData;
    int m_daysShown = 252;
    std::array<int, kIndicatorPaneCount> m_panes{};
    int m_priceType = 0;
    int m_timeline = 0;
    int m_showBollinger = 0;
    int m_showCompare = 0;
    int m_showEma = 0;
    int m_showSma = 0;
    int m_showData = 0;
    int m_avgVolume = 0;

private:
    const CChartSettings& m_settings;
    std::string m_pathName;
    bool m_modified = false;
    std::vector<std::pair<int, std::function<void()>>> m_updateListeners;
    int m_nextListenerId = 1;
};

// Trading days shown for a time span code: 63, 126, 252, 504; 0 for an unknown code.
int DaysForTimeline(int timeline);
