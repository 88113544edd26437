#include "shell/PaneFactory.h"

#include "settings/ChartSettings.h"
#include "shell/NwDoc.h"
#include "views/ChartViewFactory.h"
#include "views/PricePane.h"
#include "views/PriceView.h"

namespace crv {

QWidget* CreateChartPane(int code, CNwDoc& doc, CChartSettings& settings, Prompt& prompt, QWidget* parent)
{
    if (code == 0) {
        CPriceView* view = CreatePriceView(doc.m_stockData, doc, doc.UpdateListeners(), settings, prompt, parent);
        view->PricePane().SetCompareTickerSink(
            [&settings](const std::string& symbol) { settings.m_compareTicker = symbol; });
        return view;
    }
    if (CChartView* view = CreateIndicatorView(code, doc.m_stockData, doc, doc.UpdateListeners(), settings, parent))
        return view;
    return CreateIndicatorView(kIndicatorVolume, doc.m_stockData, doc, doc.UpdateListeners(), settings, parent);
}

} // namespace crv
