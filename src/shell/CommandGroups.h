#pragma once

class CMainFrame;

namespace crv {

class CommandRegistry;

// The handlers and states of the main window's commands, one group of the menus each.
// New Chart and Update All come from the downloads, Open Chart and Import from the
// application, Update Watch Lists from the watch-list download.

// Close Chart, Save, Print, Print Preview, Print Setup and Exit.
void RegisterFileCommands(CommandRegistry& commands, CMainFrame& frame);
// The price pane's commands, Crosshair, Preferences and Export.
void RegisterChartCommands(CommandRegistry& commands, CMainFrame& frame);
// Toolbar, Status Bar, Watch Lists and the watch-list commands of the watch window.
void RegisterViewCommands(CommandRegistry& commands, CMainFrame& frame);
// New Window, Cascade, Tile, Arrange Icons, Close All and the pane keys F6 / Shift+F6.
void RegisterWindowCommands(CommandRegistry& commands, CMainFrame& frame);
// Date Range and the Period commands of the chart in front.
void RegisterNavigationCommands(CommandRegistry& commands, CMainFrame& frame);
// Contents, Overview, Getting Started and About.
void RegisterHelpCommands(CommandRegistry& commands, CMainFrame& frame);

} // namespace crv
