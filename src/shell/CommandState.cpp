#include "shell/CommandState.h"

#include "resources/CommandIds.h"
#include "settings/ChartSettings.h"

namespace crv {

namespace {

// Values that graphMode is compared with; a graphMode of 1 matches none, so no chart type is
// checked then.
constexpr int kModeLine = 0;
constexpr int kModeHighLowClose = 2;
constexpr int kModeOpenHighLowClose = 3;
constexpr int kModeCandle = 4;

} // namespace

bool IsPriceCommand(int command)
{
    switch (command) {
    case cmd::PriceLine:
    case cmd::PriceHighLowClose:
    case cmd::PriceOpenHighLowClose:
    case cmd::PriceCandlestick:
    case cmd::Sma:
    case cmd::Ema:
    case cmd::CompareTo:
    case cmd::Bollinger:
    case cmd::ThreeMonths:
    case cmd::SixMonths:
    case cmd::OneYear:
    case cmd::TwoYears:
    case cmd::LogScale:
        return true;
    default:
        return false;
    }
}

CommandState PriceCommandState(int command, const PriceCommandInputs& in)
{
    if (!IsPriceCommand(command) || !in.priceViewActive)
        return {false, false};
    bool checked = false;
    switch (command) {
    case cmd::PriceLine:
        checked = in.graphMode == kModeLine;
        break;
    case cmd::PriceHighLowClose:
        checked = in.graphMode == kModeHighLowClose;
        break;
    case cmd::PriceOpenHighLowClose:
        checked = in.graphMode == kModeOpenHighLowClose;
        break;
    case cmd::PriceCandlestick:
        checked = in.graphMode == kModeCandle;
        break;
    case cmd::Sma:
        checked = in.lineShown[1];
        break;
    case cmd::Ema:
        checked = in.lineShown[3];
        break;
    case cmd::CompareTo:
        checked = in.lineShown[5];
        break;
    case cmd::Bollinger:
        checked = in.lineShown[6];
        break;
    case cmd::ThreeMonths:
        checked = in.timeline == 0;
        break;
    case cmd::SixMonths:
        checked = in.timeline == 1;
        break;
    case cmd::OneYear:
        checked = in.timeline == 2;
        break;
    case cmd::TwoYears:
        checked = in.timeline == 3;
        break;
    case cmd::LogScale:
        checked = in.logScale;
        break;
    default:
        break;
    }
    return {true, checked};
}

CommandState FrameCommandState(int command, bool chartOpen, const CChartSettings& settings)
{
    switch (command) {
    case cmd::FileClose:
    case cmd::FileSave:
    case cmd::FilePrint:
    case cmd::FilePrintPreview:
    case cmd::WindowNew:
    case cmd::WindowArrange:
    case cmd::WindowCascade:
    case cmd::WindowTile:
    case cmd::CloseAll:
    case cmd::NextPane:
    case cmd::PrevPane:
        return {chartOpen, false};
    case cmd::Crosshair:
        return {true, settings.m_showData != 0};
    case cmd::EditUndo:
    case cmd::EditCut:
    case cmd::EditCopy:
    case cmd::EditPaste:
        return {false, false};
    default:
        return {true, false};
    }
}

} // namespace crv
