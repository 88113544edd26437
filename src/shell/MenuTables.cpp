#include "shell/MenuTables.h"

#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "shell/CommandState.h"

namespace crv {

const std::vector<Popup>& MenuTable()
{
    static const std::vector<Popup> table = {
        {"&File",
         Where::Both,
         {{cmd::NewChart, "&New Chart\tCtrl+N"},
          {cmd::FileOpen, "&Open Chart...\tCtrl+O"},
          {cmd::FileImport, "&Import..."},
          {cmd::FileClose, "&Close Chart", Where::ChartOnly},
          {kSeparator, nullptr, Where::ChartOnly},
          {cmd::FilePrint, "&Print...\tCtrl+P", Where::ChartOnly},
          {cmd::FilePrintPreview, "Print Pre&view", Where::ChartOnly},
          {kSeparator, nullptr},
          {cmd::FilePrintSetup, "P&rint Setup..."},
          {kSeparator, nullptr},
          {kRecentFiles, nullptr},
          {kSeparator, nullptr},
          {cmd::AppExit, "E&xit"}}},
        {"&View",
         Where::Both,
         {{cmd::ViewWatchLists, "&Watch Lists"}, {cmd::ViewToolbar, "&Toolbar"}, {cmd::ViewStatusBar, "&Status Bar"}}},
        {"&Charts",
         Where::Both,
         {{cmd::UpdateAll, "&Update All"},
          {kPriceOptions, "Price &Chart Options", Where::ChartOnly},
          {cmd::DateRange, "Date &Range..."},
          {kPeriodMenu, "Pe&riod"},
          {cmd::LogScale, "&Log Scale", Where::ChartOnly},
          {cmd::Preferences, "&Preferences..."},
          {cmd::Export, "&Export...", Where::ChartOnly}}},
        {"W&atch",
         Where::Both,
         {{cmd::NewWatchList, "&New Watch List..."},
          {cmd::DeleteWatchList, "&Delete Watch List..."},
          {cmd::RenameWatchList, "&Rename Watch List..."},
          {cmd::UpdateWatchLists, "&Update Watch Lists..."}}},
        {"&Window",
         Where::ChartOnly,
         {{cmd::WindowNew, "&New Window"},
          {cmd::WindowCascade, "&Cascade"},
          {cmd::WindowTile, "&Tile"},
          {cmd::WindowArrange, "&Arrange Icons"},
          {cmd::FileClose, "Cl&ose"},
          {cmd::CloseAll, "Close Al&l"}}},
        {"&Help",
         Where::Both,
         {{cmd::HelpContents, "&Contents..."},
          {cmd::HelpOverview, "&Overview..."},
          {cmd::HelpGettingStarted, "&Getting Started..."},
          {kSeparator, nullptr},
          {cmd::AppAbout, "&About Corvane..."}}},
    };
    return table;
}

const std::vector<MenuItem>& PriceOptionsItems()
{
    static const std::vector<MenuItem> items = {
        {cmd::PriceLine, "&Line"},
        {cmd::PriceHighLowClose, "&Hi-Lo-Close"},
        {cmd::PriceOpenHighLowClose, "&Open-Hi-Lo-Close"},
        {cmd::PriceCandlestick, "Candlestick"},
        {cmd::Sma, "S&MA"},
        {cmd::Ema, "&EMA"},
        {cmd::Bollinger, "&Bollinger Bands"},
        {cmd::CompareTo, "Compare to"},
        {cmd::ThreeMonths, "3 Months"},
        {cmd::SixMonths, "6 Months"},
        {cmd::OneYear, "1 Year"},
        {cmd::TwoYears, "2 Years"},
        {cmd::Crosshair, "Crosshair..."},
    };
    return items;
}

const std::vector<MenuItem>& PeriodItems()
{
    static const std::vector<MenuItem> items = {
        {cmd::PeriodDaily, "&Daily"},
        {cmd::PeriodWeekly, "&Weekly"},
        {cmd::PeriodMonthly, "&Monthly"},
    };
    return items;
}

const std::vector<MenuItem>& ContextMenuItems()
{
    static const std::vector<MenuItem> items = {
        {cmd::PriceLine, "&Line"},
        {cmd::PriceHighLowClose, "&Hi-Lo_Close"},
        {cmd::PriceOpenHighLowClose, "&Open-Hi-Lo-Close"},
        {cmd::PriceCandlestick, "Candlestick"},
        {kSeparator, nullptr},
        {cmd::Sma, "S&MA"},
        {cmd::Ema, "&EMA"},
        {cmd::Bollinger, "&Bollinger Bands"},
        {cmd::CompareTo, "&Compare to"},
        {kSeparator, nullptr},
        {cmd::ThreeMonths, "3 Months"},
        {cmd::SixMonths, "6 Months"},
        {cmd::OneYear, "1 Year"},
        {cmd::TwoYears, "2 Years"},
        {kSeparator, nullptr},
        {cmd::Crosshair, "Crosshair..."},
    };
    return items;
}

const std::vector<int>& ToolbarCommands()
{
    static const std::vector<int> commands = {
        cmd::NewChart,
        cmd::FileOpen,
        cmd::FilePrint,
        kSeparator,
        cmd::UpdateWatchLists,
        cmd::NewWatchList,
        cmd::DeleteWatchList,
        cmd::RenameWatchList,
        kSeparator,
        cmd::UpdateAll,
        cmd::Preferences,
        kSeparator,
        cmd::ThreeMonths,
        cmd::SixMonths,
        cmd::OneYear,
        cmd::TwoYears,
        kSeparator,
        cmd::PriceLine,
        cmd::PriceHighLowClose,
        cmd::PriceOpenHighLowClose,
        cmd::PriceCandlestick,
        kSeparator,
        cmd::Sma,
        cmd::Ema,
        cmd::Bollinger,
        cmd::CompareTo,
        kSeparator,
        cmd::Crosshair,
    };
    return commands;
}

// Ctrl+N is New Chart, as the File menu shows; the empty document of the class
// library has no use here.
const std::vector<Accelerator>& Accelerators()
{
    static const std::vector<Accelerator> table = {
        {cmd::NewChart, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {cmd::FileOpen, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {cmd::FileSave, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {cmd::FilePrint, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {cmd::EditUndo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {cmd::EditUndo, QKeySequence(Qt::ALT | Qt::Key_Backspace)},
        {cmd::EditCut, QKeySequence(Qt::CTRL | Qt::Key_X)},
        {cmd::EditCut, QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {cmd::EditCopy, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {cmd::EditCopy, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {cmd::EditPaste, QKeySequence(Qt::CTRL | Qt::Key_V)},
        {cmd::EditPaste, QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
        {cmd::NextPane, QKeySequence(Qt::Key_F6)},
        {cmd::PrevPane, QKeySequence(Qt::SHIFT | Qt::Key_F6)},
    };
    return table;
}

bool IsCheckable(int command)
{
    return IsPriceCommand(command) || command == cmd::Crosshair || command == cmd::PeriodDaily ||
           command == cmd::PeriodWeekly || command == cmd::PeriodMonthly || command == cmd::ViewToolbar ||
           command == cmd::ViewStatusBar || command == cmd::ViewWatchLists;
}

bool IsEditCommand(int command)
{
    return command == cmd::EditUndo || command == cmd::EditCut || command == cmd::EditCopy || command == cmd::EditPaste;
}

std::pair<QString, QString> PromptAndTip(int command)
{
    const QString text = QString::fromUtf8(LoadResourceString(command));
    const int newline = text.indexOf(QLatin1Char('\n'));
    if (newline < 0)
        return {text, QString()};
    return {text.left(newline), text.mid(newline + 1)};
}

} // namespace crv
