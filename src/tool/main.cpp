#include "settings/ChartSettings.h"
#include "settings/QSettingsProfile.h"
#include "tool/DemoCommand.h"
#include "tool/DumpCommand.h"
#include "tool/ExportCommand.h"
#include "tool/FetchCommand.h"
#include "tool/ImportCommand.h"
#include "tool/IndicatorsCommand.h"
#include "tool/QuotesCommand.h"
#include "tool/RenderCommand.h"
#include "tool/WatchCommand.h"

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

const char kHelpStart[] = "usage: crvtool COMMAND [ARGUMENTS]\n"
                          "\n"
                          "Commands:\n";
const char kDumpHelp[] = "  dump FILE.stk   Print what Corvane reads from a price history file: the symbol,\n"
                         "                  the column flags (hasDate ... hasVolumeData), the record count,\n"
                         "                  then one CSV line per record, newest first: index, month, day,\n"
                         "                  year, open, high, low, close, volume, adjClose, adjRatio and the\n"
                         "                  adjusted prices GetClose, GetOpen, GetHigh, GetLow (doubles with\n"
                         "                  17 significant digits). Exits 1 when the file could not be read.\n"
                         "  dump FILE.stk --period weekly|monthly\n"
                         "                  The same for the bars of a week (Monday to Sunday) or a calendar\n"
                         "                  month: dated by the last trading day, the first open, the highest\n"
                         "                  high, the lowest low, the last close and adjusted close, the summed\n"
                         "                  volume, and the ratio and adjusted prices of those values.\n";
const char kWatchHelp[] = "  watch FILE.wch [--resave OUT.wch]\n"
                          "                  Print every watch list of a list file: one line \"list NAME\" per\n"
                          "                  list, then one line \"item F1<TAB>...<TAB>F18\" per item with its\n"
                          "                  eighteen fields in stored order, and after an item with a price\n"
                          "                  alert a line \"alert SYMBOL above P[ (fired)], below P[ (fired)]\".\n"
                          "                  With --resave, write the lists read\n"
                          "                  to OUT.wch with Corvane's writer. Exits 1 when the file cannot be\n"
                          "                  read, is damaged (the lists before the damage are still printed and\n"
                          "                  resaved) or OUT.wch cannot be written.\n";
const char kQuoteHelp[] = "  quote FILE SYMBOL\n"
                          "                  Print the symbol and the seventeen values of its row in a quote\n"
                          "                  file (quotes.csv, cquotes.csv), tab-separated on one line. Exits 1\n"
                          "                  when the symbol is not found.\n";
const char kQuotesHelp[] =
    "  quotes [--service URL] [--list NAME] [--server basic|real-time]\n"
    "                  Update Watch Lists once without windows, for the lists of list.wch in\n"
    "                  the current folder (all of them, or the list NAME): fetch the quotes\n"
    "                  into quotes.csv as the program does, then print one line per item in\n"
    "                  list order with the watch grid's cells tab-separated (basic: Symbol,\n"
    "                  Last, Change, % Change, Open, Day High, Day Low, Volume; real-time:\n"
    "                  Symbol, Last, Change, %, Bid, Ask, Date; N/A where a quote is missing).\n"
    "                  Every price alert is checked; each one that fired adds a line\n"
    "                  \"alert<TAB>LIST<TAB>SYMBOL<TAB>what happened\" and is saved in list.wch as\n"
    "                  spent. The server is the settings' unless given; --service as for\n"
    "                  fetch. Exits 1 when the quote service failed (nothing is printed or\n"
    "                  written) or list.wch cannot be read or saved, 2 for bad options or a\n"
    "                  list NAME that list.wch does not hold.\n";
const char kIndicatorsHelp[] =
    "  indicators FILE.stk [--span 63|126|252|504 | --from YYYY-MM-DD --to YYYY-MM-DD]\n"
    "                  [--period daily|weekly|monthly] [--compare SYMBOL] [--stale-compare]\n"
    "                  [--set KEY=VALUE ...]\n"
    "                  Run every pane's update on the file as a chart would, with the\n"
    "                  SMA, EMA and Bollinger overlays and the average volume on (and\n"
    "                  the compare line against SYMBOL.stk in the current folder), using\n"
    "                  the default settings changed by each --set (a profile key such\n"
    "                  as RSI=9, or SECTION/KEY=VALUE). Prints for the panes price, macd,\n"
    "                  macdhist, momentum, rsi, stochastic, slowstochastic and volume:\n"
    "                    pane NAME / title TEXT / axis MIN MAX / label DISTANCE TEXT ...\n"
    "                    datelabel POSITION TEXT ... / series S first F shown 0|1 values V...\n"
    "                  (numbers with %.9g; one series line per series given values).\n"
    "                  A compare file not updated on the chart's day leaves the compare\n"
    "                  line out, unless --stale-compare is given. --from and --to show the\n"
    "                  bars dated between them (either may be left out: from the oldest,\n"
    "                  to the newest), computed over the history up to the last one;\n"
    "                  --period makes bars of weeks or months. Without them: the span.\n";
const char kRenderHelp[] =
    "  render FILE.stk -o chart.png [--width W] [--height H] [--type line|hlc|ohlc|candle]\n"
    "                  [--panes volume,macd,...] [--sma] [--ema] [--bollinger] [--compare SYMBOL]\n"
    "                  [--stale-compare] [--span 63|126|252|504 | --from YYYY-MM-DD --to YYYY-MM-DD]\n"
    "                  [--period daily|weekly|monthly] [--log] [--dark] [--modern]\n"
    "                  Draw the chart window offscreen into a PNG: the price pane three\n"
    "                  shares of the height, each indicator pane one (panes: macd,\n"
    "                  macdhist, momentum, rsi, stochastic, slowstochastic, volume; by\n"
    "                  default the default panes). 1000 x 700 pixels unless given.\n"
    "                  --stale-compare, --from, --to and --period as for indicators.\n"
    "                  --log puts the prices on a logarithmic scale, --dark draws the\n"
    "                  dark palette, --modern the modern appearance (as the Color page of\n"
    "                  Preferences does).\n";
const char kFetchHelp[] = "  fetch [--provider classic|stooq|alphavantage|yahoo] [--service URL] [--api-key KEY]\n"
                          "        [--years N|all] SYMBOL...\n"
                          "                  Download the daily history of each symbol into SYMBOL.stk in the\n"
                          "                  current folder (the symbol's file in whatever letter case it has),\n"
                          "                  with the day's quote added, as New Chart does. Reports each symbol\n"
                          "                  on standard error and exits 1 when one failed. --provider picks the\n"
                          "                  data service, --service its base URL (http:// or https://; for the\n"
                          "                  classic service all three addresses), --api-key the key of stooq or\n"
                          "                  Alpha Vantage, --years how much history (all: all the service has).\n"
                          "                  Defaults: Corvane's settings (section \"Quote Service\", the key from\n"
                          "                  the keychain), with CORVANE_QUOTE_SERVICE for classic addresses left\n"
                          "                  at the default.\n";
const char kUpdateHelp[] = "  update [--provider P] [--service URL] [--api-key KEY] [--years N|all]\n"
                           "                  Download again every SYMBOL.stk of the current folder (the\n"
                           "                  extension in any letter case), as Update All does. Reports and\n"
                           "                  options as for fetch.\n";
const char kDemoHelp[] = "  demo [--service URL] [DIR]\n"
                         "                  Fill a data folder (DIR, made when missing, or the current folder)\n"
                         "                  for a first look at Corvane: the charts IBM, MSFT and ^SPX (the\n"
                         "                  compare symbol) as New Chart fetches them and, unless list.wch\n"
                         "                  already holds a list, the watch list \"Technology\" with the day's\n"
                         "                  quotes, made the list shown when the settings name none. Exits 1\n"
                         "                  when something could not be fetched or written.\n";
const char kHelpEnd[] = "  --help          Show this text.\n";

int RunDemoCommand(const std::string& folder, const crv::QuoteService& service)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "crvtool: %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    crv::QSettingsProfile profile;
    const int status = RunDemo(folder, service, profile, stderr);
    if (const crv::FileError error = profile.Flush()) {
        std::fprintf(stderr, "crvtool: the settings could not be written to %s: %s\n", error.path.c_str(),
                     error.message.c_str());
        return 1;
    }
    return status;
}

const struct {
    const char* name;
    const char* help;
} kCommands[] = {
    {"dump", kDumpHelp},          {"watch", kWatchHelp},           {"quote", kQuoteHelp},
    {"quotes", kQuotesHelp},      {"indicators", kIndicatorsHelp}, {"render", kRenderHelp},
    {"fetch", kFetchHelp},        {"update", kUpdateHelp},         {"demo", kDemoHelp},
    {"export", crv::kExportHelp}, {"import", crv::kImportHelp},
};

// "crvtool COMMAND --help": the command's own lines, wherever among its arguments it stands.
bool PrintCommandHelp(const std::string& command, int argc, char* argv[])
{
    // Needs argc of at least 2, which main has checked. With no arguments after the command the
    // range is empty and find_if returns argv + argc, meaning help was not asked for.
    const auto asked =
        std::find_if(argv + 2, argv + argc, [](const char* arg) { return std::strcmp(arg, "--help") == 0; });
    if (asked == argv + argc)
        return false;
    for (const auto& entry : kCommands) {
        if (command == entry.name) {
            // Skipping the two leading spaces turns "  dump FILE.stk ..." into "usage: crvtool
            // dump FILE.stk ...". The continuation lines keep their indentation.
            std::printf("usage: crvtool %s", entry.help + 2);
            std::fputs(kHelpEnd, stdout);
            return true;
        }
    }
    // Help for a name not in the table, such as "crvtool foo --help", is not handled here; main
    // goes on and ends with its unknown command message and status 2.
    return false;
}

// Qt's own remarks (a runtime folder it had to make up, what a platform plugin cannot
// do) mean nothing to whoever reads crvtool's messages, and scripts read them: they
// are dropped. A fatal one still says why the run ends.
void DropQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Qt aborts the process once the handler returns from a fatal message, so printing is all that
    // is left to do here.
    if (type == QtFatalMsg)
        std::fprintf(stderr, "crvtool: %s\n", qPrintable(message));
}

// Returns the status as well as printing, so that a branch of main can report and leave in one
// return statement.
int ArgumentError(const std::string& command, const std::string& problem)
{
    std::fprintf(stderr, "crvtool %s: %s\nSee crvtool %s --help.\n", command.c_str(), problem.c_str(), command.c_str());
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(DropQtMessages);
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::FILE* out = argc < 2 ? stderr : stdout;
        std::fputs(kHelpStart, out);
        for (const auto& entry : kCommands)
            std::fputs(entry.help, out);
        std::fputs(kHelpEnd, out);
        return argc < 2 ? 2 : 0;
    }
    const std::string command = argv[1];
    if (PrintCommandHelp(command, argc, argv))
        return 0;
    if (command == "dump" && argc == 3 && std::strncmp(argv[2], "--", 2) != 0)
        return crv::RunDump(argv[2], stdout);
    if (command == "dump" && argc == 5 && std::strncmp(argv[2], "--", 2) != 0 &&
        std::strcmp(argv[3], "--period") == 0) {
        const std::optional<crv::BarPeriod> period = crv::ParseBarPeriod(argv[4]);
        if (!period) {
            std::fprintf(stderr, "crvtool dump: --period takes daily, weekly or monthly\n");
            return 2;
        }
        return crv::RunDump(argv[2], stdout, *period);
    }
    if (command == "export")
        return crv::RunExport(std::vector<std::string>(argv + 2, argv + argc), ".", stderr);
    if (command == "import")
        return crv::RunImport(std::vector<std::string>(argv + 2, argv + argc), ".", stderr);
    if (command == "watch" && argc == 3)
        return crv::RunWatch(argv[2], {}, stdout, stderr);
    if (command == "watch" && argc == 5 && std::strcmp(argv[3], "--resave") == 0)
        return crv::RunWatch(argv[2], argv[4], stdout, stderr);
    if (command == "quote" && argc == 4)
        return crv::RunQuote(argv[2], argv[3], stdout, stderr);
    if (command == "quotes") {
        crv::QuotesOptions options;
        const std::string problem = crv::ParseQuotesArguments(std::vector<std::string>(argv + 2, argv + argc), options);
        if (!problem.empty())
            return ArgumentError(command, problem);
        std::vector<std::string> none;
        const std::optional<crv::QuoteService> service =
            options.service ? crv::QuoteService(*options.service) : crv::ServiceFromArguments(none);
        CChartSettings settings;
        settings.LoadQuoteServer(crv::QSettingsProfile());
        return crv::RunQuotes(options, *service, options.server.value_or(crv::QuoteServerOf(settings)), ".", stdout,
                              stderr);
    }
    if (command == "indicators") {
        crv::IndicatorsOptions options;
        const std::string problem = crv::ParseIndicatorsArguments(argc - 2, argv + 2, options);
        if (!problem.empty()) {
            std::fprintf(stderr, "crvtool indicators: %s\n", problem.c_str());
            return 2;
        }
        return crv::RunIndicators(options, stdout, stderr);
    }
    if (command == "render") {
        crv::RenderOptions options;
        const std::string problem = crv::ParseRenderArguments(argc - 2, argv + 2, options);
        if (!problem.empty()) {
            std::fprintf(stderr, "crvtool render: %s\n", problem.c_str());
            return 2;
        }
        // Always offscreen: the chart is drawn into an image, never on a screen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int qtArgc = 1;
        QApplication app(qtArgc, argv);
        return crv::RunRender(options, stderr);
    }
    if (command == "fetch" || command == "update" || command == "demo") {
        // An event loop of its own for the keychain, which answers asynchronously.
        int qtArgc = 1;
        QCoreApplication app(qtArgc, argv);
        std::vector<std::string> arguments(argv + 2, argv + argc);
        std::string problem;
        const auto service = crv::ServiceFromArguments(arguments, &problem);
        if (!service)
            return ArgumentError(command, problem);
        if (command == "fetch")
            return arguments.empty() ? ArgumentError(command, "name at least one symbol")
                                     : crv::RunFetch(arguments, *service);
        if (command == "update")
            return arguments.empty() ? crv::RunUpdate(*service) : ArgumentError(command, "takes no symbols");
        if (arguments.size() > 1)
            return ArgumentError(command, "takes at most one folder");
        return RunDemoCommand(arguments.empty() ? std::string(".") : arguments.front(), *service);
    }
    std::fprintf(stderr, "crvtool: unknown command or arguments; see crvtool --help\n");
    return 2;
}
