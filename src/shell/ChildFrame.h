#pragma once

#include "platform/Listeners.h"
#include "shell/ChartReopening.h"
#include "shell/WindowPlacement.h"

#include <QMdiSubWindow>

#include <functional>
#include <vector>

class CNwDoc;
class QScrollArea;
class QSplitter;
struct CChartSettings;
namespace crv {
class Prompt;

// Makes one pane of a chart: code 0 is the price pane, 1 to 7 the indicator panes.
using PaneFactory =
    std::function<QWidget*(int code, CNwDoc& doc, CChartSettings& settings, Prompt& prompt, QWidget* parent)>;

} // namespace crv

// The window of one chart inside the main window: the price pane on top and one
// pane per indicator code of the document below it, in a vertical splitter that
// gives the price pane three shares of the height and each other pane one.
// A document without indicator panes shows the price pane alone. No pane gets less
// than its minimum height; a window too small for them scrolls its panes. With the
// dark palette the bars between the panes and the room around them are dark too.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT

public:
    // Builds the panes at once, each from the factory with the document, the settings
    // and the prompt. restore, for a chart reopened from the profile, gives the section
    // and placement the frame takes (m_restoreIndex and the rest).
    CChildFrame(CNwDoc& doc, CChartSettings& settings, crv::Prompt& prompt, const crv::PaneFactory& factory,
                const crv::ChartRestore* restore = nullptr);
    ~CChildFrame() override;

    CNwDoc& Document() const { return m_doc; }

    // Panes in creation order: the price pane first.
    const std::vector<QWidget*>& Panes() const { return m_panes; }
    // The splitter, or null when the price pane is alone.
    QSplitter* Splitter() const { return m_wndSplitter; }
    // The pane that last had the focus or a click; the price pane at first.
    QWidget* ActivePane() const;
    int ActivePaneIndex() const { return m_activePane; }
    void SetActivePane(int index);
    // F6 / Shift+F6: the next or previous pane, wrapping round.
    void ActivateNextPane(bool previous);

    // Shows the frame: restored placement when reopening, else maximised.
    void ShowInitially();

    // The placement as the reopening records it.
    crv::WindowPlacementRecord CurrentPlacement() const;

    // Sets the row heights from the splitter's height (the 3-to-1 rule).
    void ApplyPaneProportions();
    // Gives every pane its minimum size: the row's minimum height, raised so that the
    // pane's graph keeps a plot of at least kMinimumPlotPixels inside its margins.
    void ApplyPaneMinimums();
    // The view that scrolls the panes when the window is smaller than their minimums.
    QScrollArea* ScrollArea() const { return m_scrollArea; }

    // Restore data read at construction.
    int m_restoreIndex = 0;
    crv::PlacementRect m_restoreRect;
    int m_restoreIcon = 0;
    int m_restoreMax = 1;
    int m_splitterReady = 0;

signals:
    void ActivePaneChanged();
    // The frame was closed and is about to be deleted; emitted once.
    void Closing(CChildFrame* frame);
    // The context menu was asked for over the price pane, which is now the active pane.
    void PriceContextMenuRequested(QPoint globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void WatchPane(QWidget* pane, int index);
    // The index of the pane that holds a widget, -1 for none.
    int PaneIndexOf(QObject* object) const;
    // Whether the focus reaching another pane for this reason is the user's choice of
    // the active pane, rather than Qt moving or restoring the focus on its own.
    bool IsUsersFocusMove(Qt::FocusReason reason) const;
    // Puts the focus back on the active pane once the current events are handled.
    void GiveFocusBackLater();
    void RememberNormalGeometry();
    // The window's colours around the panes for the settings' palette.
    void ApplyPalette();

    CNwDoc& m_doc;
    const CChartSettings& m_settings;
    bool m_dark = false;
    crv::Subscription m_paletteUpdate;
    QScrollArea* m_scrollArea = nullptr;
    QSplitter* m_wndSplitter = nullptr;
    std::vector<QWidget*> m_panes;
    int m_activePane = 0;
    QRect m_normalGeometry;
    bool m_restoresToMaximized = false;
    bool m_recorded = false;
};
