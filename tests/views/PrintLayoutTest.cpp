#include "views/MomentumPane.h"
#include "views/PricePane.h"
#include "views/VolumePane.h"

#include "PaneTestSupport.h"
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
