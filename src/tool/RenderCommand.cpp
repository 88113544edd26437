#include "tool/RenderCommand.h"

#include "graph/DarkWindowPalette.h"
#include "platform/AtomicFile.h"
#include "settings/ChartSettings.h"
#include "shell/NwDoc.h"
#include "tool/ConsolePrompt.h"
#include "views/ChartViewFactory.h"
#include "views/PriceView.h"

#include <QBuffer>
#include <QImage>
#include <QSplitter>

#include <cstdlib>
#include <sstream>

namespace crv {

namespace {

// The codes must not be 0, because ParsePanes uses 0 for a name it did not find.
const struct {
    const char* name;
    int code;
} kPaneNames[] = {
    {"macd", kIndicatorMacd},     {"macdhist", kIndicatorMacdHistogram}, {"momentum", kIndicatorMomentum},
    {"rsi", kIndicatorRsi},       {"stochastic", kIndicatorStochastic},  {"slowstochastic", kIndicatorSlowStochastic},
    {"volume", kIndicatorVolume},
};

// Leaves value unchanged when the text is refused.
bool ParsePositive(const char* text, int limit, int& value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    // The end pointer shows whether the whole text was used: "12px" stops at the p and is refused.
    // A number too large for long comes back as LONG_MAX, which is above the limit, so errno is
    // not needed.
    if (*text == '\0' || *end != '\0' || parsed < 1 || parsed > limit)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

std::string ParsePanes(const std::string& list, std::vector<int>& codes)
{
    // An empty list gives no names and so no indicator panes, and a comma at the end is ignored.
    // Two commas in a row give an empty name, which is refused.
    std::istringstream in(list);
    for (std::string name; std::getline(in, name, ',');) {
        int code = 0;
        for (const auto& pane : kPaneNames)
            if (name == pane.name)
                code = pane.code;
        if (code == 0)
            return "unknown pane \"" + name + "\"";
        codes.push_back(code);
    }
    // The message states the limit in words, so it has to follow a change of kIndicatorPaneCount.
    if (codes.size() > static_cast<std::size_t>(kIndicatorPaneCount))
        return "at most six indicator panes";
    return "";
}

} // namespace

std::string ParseRenderArguments(int argc, char* argv[], RenderOptions& options)
{
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        const char* value = hasValue ? argv[i + 1] : "";
        if (arg == "-o") {
            if (!hasValue || *value == '\0')
                return "-o takes the PNG file to write";
            options.output = argv[++i];
        } else if (arg == "--width" || arg == "--height") {
            if (!hasValue || !ParsePositive(value, 10000, arg == "--width" ? options.width : options.height))
                return arg + " takes a number of pixels from 1 to 10000";
            ++i;
        } else if (arg == "--type") {
            const std::string type = hasValue ? value : "";
            const char* const types[] = {"line", "hlc", "ohlc", "candle"};
            int found = -1;
            for (int t = 0; t < 4; ++t)
                if (type == types[t])
                    found = t;
            if (found < 0)
                return "--type takes line, hlc, ohlc or candle";
            options.priceType = found;
            ++i;
        } else if (arg == "--panes") {
            if (!hasValue)
                return "--panes takes a list such as volume,macd";
            options.panes.clear();
            options.panesGiven = true;
            const std::string problem = ParsePanes(argv[++i], options.panes);
            if (!problem.empty())
                return problem;
        } else if (arg == "--sma") {
            options.sma = true;
        } else if (arg == "--ema") {
            options.ema = true;
        } else if (arg == "--bollinger") {
            options.bollinger = true;
        } else if (arg == "--log") {
            options.log = true;
        } else if (arg == "--dark") {
            options.dark = true;
        } else if (arg == "--modern") {
            options.modern = true;
        } else if (std::string problem = TakeChartArgument(argc, argv, i, options); !problem.empty()) {
            return problem;
        }
    }
    if (std::string problem = CheckChartArguments(options); !problem.empty())
        return problem;
    if (options.output.empty())
        return "no output file given (-o chart.png)";
    return "";
}

int RunRender(const RenderOptions& options, std::FILE* err)
{
    CChartSettings settings;
    if (!options.compare.empty())
        settings.m_compareTicker = options.compare;
    settings.m_darkPalette = options.dark ? 1 : 0;
    settings.m_modernLook = options.modern ? 1 : 0;
    CNwDoc doc(settings);
    if (!OpenChartDocument(doc, options, err))
        return 1;
    doc.m_priceType = options.priceType;
    doc.m_showSma = options.sma;
    doc.m_showEma = options.ema;
    doc.m_showBollinger = options.bollinger;
    doc.m_showData = 0;
    doc.m_logScale = options.log ? 1 : 0;
    std::vector<int> panes = options.panes;
    if (!options.panesGiven)
        for (int code : doc.m_panes)
            if (code != kIndicatorNone)
                panes.push_back(code);

    // The chart window's layout: the price pane three shares of the height, each
    // indicator pane one.
    ConsolePrompt prompt(err, options.staleCompare);
    QSplitter window(Qt::Vertical);
    window.setHandleWidth(2);
    // The handles between the panes in the window's colours.
    if (options.dark)
        window.setPalette(crv::DarkWindowPalette());
    std::vector<CChartView*> views;
    views.push_back(CreatePriceView(doc.m_stockData, doc, doc.UpdateListeners(), settings, prompt, &window));
    for (int code : panes)
        views.push_back(CreateIndicatorView(code, doc.m_stockData, doc, doc.UpdateListeners(), settings, &window));
    for (CChartView* view : views)
        window.addWidget(view);
    window.resize(options.width, options.height);
    const int shares = 3 + static_cast<int>(panes.size());
    QList<int> sizes;
    for (std::size_t i = 0; i < views.size(); ++i)
        sizes.append(options.height * (i == 0 ? 3 : 1) / shares);
    window.setSizes(sizes);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    doc.UpdateAllViews();
    ReportDeclinedCompare(options, prompt, err);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!window.grab().toImage().save(&buffer, "PNG")) {
        std::fprintf(err, "crvtool: the chart could not be encoded as PNG\n");
        return 1;
    }
    if (const FileError error =
            WriteFileAtomically(options.output, std::string_view(bytes.constData(), bytes.size()))) {
        std::fprintf(err, "crvtool: %s: %s\n", error.path.c_str(), error.message.c_str());
        return 1;
    }
    return 0;
}

} // namespace crv
