#pragma once

// Command numbers of the menus, toolbar and accelerators. The numbers are kept so
// that the string table's prompts and tooltips stay addressed by command.
namespace crv::cmd {

// Framework commands
constexpr int FileNew = 57600;
constexpr int FileOpen = 57601;
constexpr int FileClose = 57602;
constexpr int FileSave = 57603;
constexpr int FilePrintSetup = 57606;
constexpr int FilePrint = 57607;
constexpr int FilePrintPreview = 57609;
constexpr int FileMruFirst = 57616;
constexpr int AppAbout = 57664;
constexpr int AppExit = 57665;
constexpr int EditCopy = 57634;
constexpr int EditCut = 57635;
constexpr int EditPaste = 57637;
constexpr int EditUndo = 57643;
constexpr int WindowNew = 57648;
constexpr int WindowArrange = 57649;
constexpr int WindowCascade = 57650;
constexpr int WindowTile = 57651;
constexpr int NextPane = 57680;
constexpr int PrevPane = 57681;
constexpr int ViewToolbar = 59392;
constexpr int ViewStatusBar = 59393;

// Corvane commands
constexpr int NewChart = 32774;
constexpr int UpdateWatchLists = 32775;
constexpr int HelpContents = 32776;
constexpr int ViewWatchLists = 32778;
constexpr int PriceLine = 32783;
constexpr int PriceHighLowClose = 32784;
constexpr int Sma = 32785;
constexpr int CompareTo = 32799;
constexpr int UpdateAll = 32810;
constexpr int Ema = 32812;
constexpr int Bollinger = 32814;
constexpr int Preferences = 32816;
constexpr int CloseAll = 32820;
constexpr int ThreeMonths = 32823;
constexpr int SixMonths = 32824;
constexpr int OneYear = 32825;
constexpr int TwoYears = 32826;
constexpr int NewWatchList = 32827;
constexpr int DeleteWatchList = 32828;
constexpr int RenameWatchList = 32830;
constexpr int HelpOverview = 32850;
constexpr int HelpGettingStarted = 32851;
constexpr int Export = 32853;
constexpr int Crosshair = 32863;
constexpr int PriceOpenHighLowClose = 32864;
constexpr int PriceCandlestick = 32865;
// The price pane's value axis in logarithmic steps, per chart.
constexpr int LogScale = 32890;
// Chart navigation
constexpr int DateRange = 32900;
constexpr int PeriodDaily = 32901;
constexpr int PeriodWeekly = 32902;
constexpr int PeriodMonthly = 32903;
// File > Import: a price file from elsewhere becomes a chart.
constexpr int FileImport = 32880;

} // namespace crv::cmd
