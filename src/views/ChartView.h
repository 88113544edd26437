#pragma once

#include "platform/Listeners.h"
#include "views/ChartWindow.h"
#include "views/NavigationInput.h"

#include <QWidget>

#include <memory>
#include <vector>

class CGraphWnd;
class CStockData;
namespace crv {
class ChartInputFilter;
class ChartPane;
struct ChartDisplay;
} // namespace crv

// Base of every pane widget of a chart window: it is filled by its graph window,
// rebuilds the graph from the chart's history on every update of the chart, and passes
// Page Up and Up (previous chart) and Page Down and Down (next chart) on to the chart
// windows around it. The wheel, drags and the keys Left, Right, Home, End, + and −
// move the chart's window (rangeRequested, spanRequested: the chart's owner sets it,
// so all its panes move together); hovering shows the bar under the mouse in the
// legend of every pane of the chart window.
class CChartView : public QWidget {
    Q_OBJECT

public:
    ~CChartView() override;

    // Rebuilds the graph from the history and repaints.
    virtual void OnUpdate();
    // Gives every pane of this document the value-label column of the widest
    // labels among them, so that their days stand under one another.
    void AlignValueColumns();

    CGraphWnd& GraphWindow() { return *m_graphWnd; }
    crv::ChartPane& Pane() { return *m_pane; }

    // Shows the legend of the bar at 0-based position `position`; -1 hides it. It is
    // shown again after each update, for the bar then at that position.
    void ShowLegendAt(int position);
    int LegendPosition() const { return m_legendPosition; }
    // Works out the window an action gives and asks for it.
    void Navigate(const crv::NavigationAction& action);

signals:
    // The user moved or zoomed the chart: the bars to show, in chronological indices
    // of the chart's bars (0 the oldest).
    void rangeRequested(crv::BarRange range);
    // The user asked for the chart's span (a double-click on the date axis).
    void spanRequested();
    // The user asked for the previous or the next chart window. When the view sits in
    // a QMdiArea, that area has already been told.
    void previousChartRequested();
    void nextChartRequested();

protected:
    // Subscribes to the chart's updates for as long as the view lives; the subclass
    // then gives the pane that fills the graph.
    CChartView(const CStockData& history, const crv::ChartDisplay& display, crv::Listeners& updates, QWidget* parent);
    void SetPane(std::unique_ptr<crv::ChartPane> pane);

    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    const CStockData& m_history;
    const crv::ChartDisplay& m_display;
    CGraphWnd* m_graphWnd = nullptr;

private:
    // The legend of every pane of this chart window follows the mouse in any of them.
    void OnHovered(int position);
    // The views of the same history in the same chart window, this one included.
    std::vector<CChartView*> ChartSiblings();

    std::unique_ptr<crv::ChartPane> m_pane;
    crv::ChartInputFilter* m_input = nullptr;
    int m_legendPosition = -1;
    crv::Subscription m_update;
};
