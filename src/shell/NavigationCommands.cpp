#include "platform/Prompt.h"
#include "resources/CommandIds.h"
#include "shell/ChildFrame.h"
#include "shell/CommandGroups.h"
#include "shell/CommandRegistry.h"
#include "shell/CommandState.h"
#include "shell/DateRangeDlg.h"
#include "shell/MainFrame.h"
#include "shell/NwDoc.h"
#include "views/BarPeriod.h"
#include "views/ChartWindow.h"

#include <QDate>

namespace crv {

namespace {

QDate DateOf(int date)
{
    return QDate(date / 10000, date / 100 % 100, date % 100);
}

int NumberOf(QDate date)
{
    return date.year() * 10000 + date.month() * 100 + date.day();
}

// Date Range...: the dialog over the days of the history, proposing the dates shown.
void ChooseDateRange(CNwDoc& doc, Prompt& prompt, QWidget* parent)
{
    const std::vector<CStockRecord>& records = doc.m_stockData.m_records;
    const ChartBars& bars = doc.Bars();
    const BarRange shown = bars.Range();
    if (records.empty() || shown.Count() <= 0)
        return;
    const QDate oldest = DateOf(RecordDate(records.back()));
    const QDate newest = DateOf(RecordDate(records.front()));
    // A week or month bar stands for days from the start of its period.
    const std::vector<int>& dates = bars.Dates();
    const QDate first = DateOf(PeriodStart(dates[static_cast<std::size_t>(shown.m_first)], doc.m_period));
    const QDate last = DateOf(dates[static_cast<std::size_t>(shown.m_last)]);
    DateRangeDlg dialog(oldest, newest, std::max(first, oldest), std::min(last, newest), prompt, parent);
    dialog.SetRangeCheck([&bars](QDate from, QDate to) -> std::string {
        if (RangeOfDates(bars.Dates(), NumberOf(from), NumberOf(to)).Count() > 0)
            return {};
        return "There is no trading day between these dates.";
    });
    if (dialog.exec() != QDialog::Accepted)
        return;
    doc.SetWindow(ChartWindow{false, NumberOf(dialog.m_first), NumberOf(dialog.m_last)});
}

} // namespace

void RegisterNavigationCommands(CommandRegistry& commands, CMainFrame& frame)
{
    commands.SetHandler(cmd::DateRange, [&frame] {
        if (CChildFrame* chart = frame.ActiveChartFrame())
            ChooseDateRange(chart->Document(), frame.GetPrompt(), &frame);
    });
    commands.SetState(cmd::DateRange, [&frame] { return CommandState{frame.ActiveChartFrame() != nullptr, false}; });

    const struct {
        int command;
        BarPeriod period;
    } periods[] = {
        {cmd::PeriodDaily, BarPeriod::Daily},
        {cmd::PeriodWeekly, BarPeriod::Weekly},
        {cmd::PeriodMonthly, BarPeriod::Monthly},
    };
    for (const auto& entry : periods) {
        const BarPeriod period = entry.period;
        commands.SetHandler(entry.command, [&frame, period] {
            if (CChildFrame* chart = frame.ActiveChartFrame(); chart != nullptr && chart->Document().m_period != period)
                chart->Document().SetPeriod(period);
        });
        commands.SetState(entry.command, [&frame, period] {
            const CChildFrame* chart = frame.ActiveChartFrame();
            return CommandState{chart != nullptr, chart != nullptr && chart->Document().m_period == period};
        });
    }
}

} // namespace crv
