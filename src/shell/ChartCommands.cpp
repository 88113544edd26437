/*
 * Routes printing and print preview into PrintChart, whose result tells whether a painter could
 * start on the printer.
 */
#include "shell/ChartCommands.h"

#include "shell/ChildFrame.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

void ExecutePriceCommand(CChildFrame& frame, int command)
{
}

CPriceCommandInputs PriceCommandInputsFor(const CChildFrame* frame)
{
    return {};
}

bool PrintChart(CChildFrame& frame, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.end();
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
    // Connected before exec: the preview emits paintRequested while it is open, possibly several
    // times, and each one runs PrintChart anew.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&frame](QPrinter* target) { PrintChart(frame, *target); });
    preview.exec();
}
