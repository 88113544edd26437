#include "shell/ChartCommands.h"

#include "graph/DarkWindowPalette.h"
#include "graph/GraphWnd.h"
#include "graph/QPainterCanvas.h"
#include "shell/ChildFrame.h"
#include "shell/NwDoc.h"
#include "shell/PriceCommands.h"
#include "views/ChartPane.h"
#include "views/PricePane.h"
#include "views/PriceView.h"

#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace crv {

namespace {

CPriceView* PriceViewOf(const CChildFrame& frame)
{
    return frame.Panes().empty() ? nullptr : qobject_cast<CPriceView*>(frame.Panes().front());
}

} // namespace

void ExecutePriceCommand(CChildFrame& frame, int command, const CChartSettings& settings)
{
    CPriceView* view = PriceViewOf(frame);
    // While an indicator pane is active the price commands have no handler.
    if (view == nullptr || frame.ActivePane() != view)
        return;
    if (RunPriceCommand(command, view->PricePane(), frame.Document(), settings))
        view->GraphWindow().update();
}

PriceCommandInputs PriceCommandInputsFor(const CChildFrame* frame)
{
    if (frame == nullptr)
        return {};
    CPriceView* view = PriceViewOf(*frame);
    if (view == nullptr)
        return {};
    return PriceCommandInputsFrom(view->GraphWindow().Graph(), frame->Document(), frame->ActivePane() == view);
}

bool PrintChart(CChildFrame& frame, QPrinter& printer)
{
    std::vector<ChartPane*> panes;
    std::vector<CChartView*> views;
    for (QWidget* widget : frame.Panes()) {
        if (auto* view = qobject_cast<CChartView*>(widget)) {
            views.push_back(view);
            panes.push_back(&view->Pane());
        }
    }
    if (views.empty())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    {
        QPainterCanvas printerCanvas(painter, printer.resolution(), printer.resolution());
        // The screen layout comes back measured as the panes' windows measure it.
        CGraphWnd& screenWindow = views.front()->GraphWindow();
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter screenPainter(&scratch);
        const QPainterCanvas screenCanvas(screenPainter, screenWindow.logicalDpiX(), screenWindow.logicalDpiY());
        PrintChart(panes, printerCanvas, screenCanvas);
    }
    painter.end();
    for (CChartView* view : views)
        view->GraphWindow().update();
    return true;
}

void PrintChartWithDialog(CChildFrame& frame, QPrinter& printer, QWidget* parent)
{
    // Range and limits are both 1 to 1, so the dialog offers a single page.
    printer.setFromTo(1, 1);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, 1);
    if (dialog.exec() == QDialog::Accepted)
        PrintChart(frame, printer);
}

void PreviewChart(CChildFrame& frame, QPrinter& printer, QWidget* parent)
{
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Print Preview"));
    // Around a dark chart the preview is dark too; the page itself stays white.
    if (frame.Document().Settings().m_darkPalette != 0) {
        const QPalette dark = DarkWindowPalette();
        preview.setPalette(dark);
        // The preview paints its own grey around the page; dark it as the window.
        for (QGraphicsView* view : preview.findChildren<QGraphicsView*>())
            view->setBackgroundBrush(dark.color(QPalette::Dark));
    }
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&frame](QPrinter* target) { PrintChart(frame, *target); });
    preview.exec();
}

} // namespace crv
