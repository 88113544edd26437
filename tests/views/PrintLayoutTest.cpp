#include "views/MomentumPane.h"
#include "views/PricePane.h"
#include "views/VolumePane.h"

#include "PaneTestSupport.h"
#include "graph/ChartLook.h"
#include "graph/Graph.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono;

namespace {

const CanvasCall* FindTextCall(const RecordingCanvas& canvas, const std::string& text)
{
    for (const CanvasCall& call : canvas.calls)
        if (call.kind == CanvasCall::kText && call.text == text)
            return &call;
    return nullptr;
}

} // namespace

TEST(PrintLayout, OnePageWithThePricePaneOnTopAndOneInchPerIndicator)
{
    CChartSettings settings;
    CNwDoc doc(settings);
    SetHistory(doc, Weekdays(2005y / January / 3d, RisingCloses(200)));
    RecordingPrompt prompt;
    crv::Graph priceGraph;
    crv::Graph volumeGraph;
    crv::Graph momentumGraph;
    for (crv::Graph* graph : {&priceGraph, &volumeGraph, &momentumGraph})
        graph->Resize(700, -200);
    crv::PricePane price(priceGraph, doc.m_stockData, doc, settings, prompt);
    crv::VolumePane volume(volumeGraph, doc.m_stockData, doc, settings);
    crv::MomentumPane momentum(momentumGraph, doc.m_stockData, doc, settings);
    for (crv::ChartPane* pane : std::initializer_list<crv::ChartPane*>{&price, &volume, &momentum})
        pane->OnUpdate();

    RecordingCanvas printer;
    RecordingCanvas screen;
    PrintChart({&price, &volume, &momentum}, printer, screen);

    // Titles: the price pane's at (150, -25), then each band's one unit below its top.
    const CanvasCall* priceTitle = FindTextCall(printer, "TEST 10/07/05");
    const CanvasCall* volumeTitle = FindTextCall(printer, "Volume");
    const CanvasCall* momentumTitle = FindTextCall(printer, "Momentum");
    ASSERT_NE(priceTitle, nullptr);
    ASSERT_NE(volumeTitle, nullptr);
    ASSERT_NE(momentumTitle, nullptr);
    EXPECT_EQ(std::make_pair(priceTitle->a, priceTitle->b), std::make_pair(150, -25));
    EXPECT_EQ(std::make_pair(volumeTitle->a, volumeTitle->b), std::make_pair(152, -401));
    EXPECT_EQ(std::make_pair(momentumTitle->a, momentumTitle->b), std::make_pair(152, -501));

    // Every line of the print lies on the 8.00 x 6.00 inch area that three panes use,
    // left of the plots' right edge: the newest bar's close tick stays inside.
    for (const CanvasCall& call : printer.calls) {
        if (call.kind != CanvasCall::kLine)
            continue;
        EXPECT_GE(std::min(call.b, call.d), -600);
        EXPECT_LE(std::max(call.a, call.c), 750);
    }

    // Each pane's series are clipped to the plot of its own band, one clip per pane.
    std::vector<crv::CanvasRect> clips;
    for (const CanvasCall& call : printer.calls)
        if (call.clip && (clips.empty() || clips.back() != *call.clip))
            clips.push_back(*call.clip);
    EXPECT_EQ(clips,
              (std::vector<crv::CanvasRect>{{150, -65, 750, -360}, {150, -400, 750, -470}, {150, -500, 750, -570}}));
    EXPECT_FALSE(printer.CurrentClip().has_value());

    // The screen layout is back: margins, size and the title measured on the screen.
    EXPECT_EQ(priceGraph.ValueAxis().Top(), -40);
    EXPECT_EQ(volumeGraph.ValueAxis().Top(), -20);
    EXPECT_EQ(momentumGraph.ValueAxis().Left(), 80);
    EXPECT_EQ(momentumGraph.ValueAxis().Right(), 20);
    EXPECT_EQ(momentumGraph.ValueAxis().Cx(), 700);
    EXPECT_EQ(momentumGraph.ValueAxis().Cy(), -200);
    EXPECT_EQ(volumeGraph.Title().m_left, 80);
    EXPECT_EQ(volumeGraph.Title().m_top, -1);
    EXPECT_EQ(priceGraph.Title().m_top, -10);
}

TEST(PrintLayout, DarkPaletteOnScreenPrintsAWhitePage)
{
    CChartSettings settings;
    settings.m_darkPalette = 1;
    CNwDoc doc(settings);
    SetHistory(doc, Weekdays(2005y / January / 3d, RisingCloses(200)));
    RecordingPrompt prompt;
    crv::Graph priceGraph;
    crv::Graph volumeGraph;
    for (crv::Graph* graph : {&priceGraph, &volumeGraph})
        graph->Resize(700, -200);
    crv::PricePane price(priceGraph, doc.m_stockData, doc, settings, prompt);
    crv::VolumePane volume(volumeGraph, doc.m_stockData, doc, settings);
    price.OnUpdate();
    volume.OnUpdate();
    const crv::ChartLook dark = crv::ChartLook::Make(true, false);
    ASSERT_EQ(priceGraph.Look(), dark);

    // On screen the panes paint the dark background and light text.
    RecordingCanvas window;
    priceGraph.Draw(window);
    ASSERT_FALSE(window.calls.empty());
    EXPECT_EQ(window.calls.front().brush.color, dark.background);
    EXPECT_EQ(FindTextCall(window, "Jun")->textColor, dark.text);

    RecordingCanvas printer;
    RecordingCanvas screen;
    PrintChart({&price, &volume}, printer, screen);
    const crv::LineColor black{0, 0, 0};
    for (const CanvasCall& call : printer.calls) {
        // nothing paints the page: no rectangle in the dark background
        EXPECT_NE(call.brush.color, dark.background);
        EXPECT_NE(call.pen.color, dark.background);
        if (call.kind == CanvasCall::kText) {
            EXPECT_EQ(call.textColor, black) << call.text;
        }
    }
    // the red price bars print red, not in the dark window's lighter red
    EXPECT_TRUE(std::any_of(printer.calls.begin(), printer.calls.end(), [](const CanvasCall& call) {
        return call.kind == CanvasCall::kLine && call.pen.color == crv::LineColor{255, 0, 0};
    }));
    // and the screen keeps its dark look
    EXPECT_EQ(priceGraph.Look(), dark);
    EXPECT_EQ(volumeGraph.Look(), dark);
}
