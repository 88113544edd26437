#pragma once

#include <QKeySequence>
#include <QString>

#include <utility>
#include <vector>

namespace crv {

// Which of the two menus an item belongs to: menu 128 (no chart open), menu 129
// (a chart open) or both.
enum class Where { Both, ChartOnly };

// Special entries of the menu tables.
constexpr int kSeparator = 0;
constexpr int kRecentFiles = -1;
constexpr int kPriceOptions = -2;
constexpr int kPeriodMenu = -3;

struct MenuItem {
    int command;
    const char* text;
    Where where = Where::Both;
};

struct Popup {
    const char* title;
    Where where;
    std::vector<MenuItem> items;
};

// The menu bar: File, View, Charts, Watch, Window (chart menu only) and Help.
const std::vector<Popup>& MenuTable();
// The price pane's commands in the "Price Chart Options" popup, with the crosshair.
const std::vector<MenuItem>& PriceOptionsItems();
// The "Period" popup of the Charts menu: daily, weekly, monthly bars.
const std::vector<MenuItem>& PeriodItems();
// Menu 151, the price pane's context menu.
const std::vector<MenuItem>& ContextMenuItems();
// Toolbar 128; kSeparator stands for a separator.
const std::vector<int>& ToolbarCommands();

struct Accelerator {
    int command;
    QKeySequence keys;
};
// Accelerator table 128.
const std::vector<Accelerator>& Accelerators();

// Commands whose items and buttons show a check mark.
bool IsCheckable(int command);
// The edit commands: only the chart windows answer their keys, and they have no handler.
bool IsEditCommand(int command);
// The prompt (before "\n") and tooltip (after it) of a command's string.
std::pair<QString, QString> PromptAndTip(int command);

} // namespace crv
