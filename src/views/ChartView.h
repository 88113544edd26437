#pragma once

#include "platform/Listeners.h"

#include <QWidget>

#include <memory>

class CGraphWnd;
class CStockData;
namespace crv {
class ChartPane;
struct ChartDisplay;
} // namespace crv

// Base of every pane widget of a chart window: it is filled by its graph window,
// rebuilds the graph from the chart's history on every update of the chart, and passes
// Page Up, Left and Up (previous chart) and Page Down, Right and Down (next chart) on
// to the chart windows around it.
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

signals:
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
    std::unique_ptr<crv::ChartPane> m_pane;
    crv::Subscription m_update;
};
