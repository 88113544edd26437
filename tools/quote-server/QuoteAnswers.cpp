/*
 * Builds the text bodies for price histories and for basic and real-time quotes. Each request
 * first passes Known, then takes one of two sources: the symbol's .stk file when a data folder is
 * set, or SyntheticPrices otherwise. Both quote formats share QuoteOf, which brings either source
 * into one Quote, so they differ only in layout. The settings are fixed at construction and
 * symbols are compared in upper case, so the symbol sets must hold upper-cased names.
 */
#include "QuoteAnswers.h"

#include "SyntheticPrices.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string Money(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string Signed(double value, const char* suffix = "")
{
    char text[64];
    // The sign is written for gains too, and an unchanged price reads "+0.00".
    std::snprintf(text, sizeof text, "%+.2f%s", value, suffix);
    return text;
}

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps the file's own line ends. A file that cannot be opened gives an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A history line of a .stk file: "1-Apr-05,open,high,low,close,volume[,adj]".
bool ParseHistoryLine(const std::string& line, CivilDate& date, double values[5])
{
    static const char* const months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    int day = 0, year = 0;
    char month[4] = {};
    // This also turns away the column header, since "Date" is no number.
    if (std::sscanf(line.c_str(), "%d-%3s-%d", &day, month, &year) != 3)
        return false;
    // The offset in the string gives the month: "Apr" is found at 9, and 9 / 3 + 1 is 4.
    const char* found = std::strstr(months, month);
    if (found == nullptr || std::strlen(month) != 3)
        return false;
    // Two-digit years below 50 are in the 2000s and 50 to 99 in the 1900s: 05 is 2005, 98 is 1998.
    // Larger years are kept.
    date = {year < 50 ? 2000 + year : year < 100 ? 1900 + year : year, static_cast<int>((found - months) / 3 + 1), day};
    const char* cursor = std::strchr(line.c_str(), ',');
    // Each atof stops at the next comma. A line with fewer than five values is refused, though
    // date and the first values may already be overwritten; a sixth value is ignored.
    for (int i = 0; i < 5; ++i) {
        if (cursor == nullptr)
            return false;
        values[i] = std::atof(cursor + 1);
        cursor = std::strchr(cursor + 1, ',');
    }
    return true;
}

} // namespace

QuoteAnswers::QuoteAnswers(Settings settings) : m_settings(std::move(settings)) {}

std::string QuoteAnswers::Upper(const std::string& text)
{
    std::string upper = text;
    // toupper is undefined for negative values other than EOF, so a char above 0x7F must pass
    // through unsigned char first.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool QuoteAnswers::Known(const std::string& symbol) const
{
    // The unknown list comes first, so a listed symbol stays unknown even if it has a file.
    if (symbol.empty() || m_settings.unknown.count(Upper(symbol)) != 0)
        return false;
    // With a data folder, only symbols with a file are known; without one, every other non-empty
    // symbol is.
    if (!m_settings.dataFolder.empty())
        return DataFile(symbol).has_value();
    return true;
}

std::optional<std::string> QuoteAnswers::DataFile(const std::string& symbol) const
{
    // The symbol comes from the request: never let it reach outside the folder.
    if (m_settings.dataFolder.empty() || symbol.find_first_of("/\\") != std::string::npos || symbol == "." ||
        symbol == "..")
        return std::nullopt;
    namespace fs = std::filesystem;
    // The spelling as requested wins over the upper-cased one: "ibm" looks for ibm.stk, then
    // IBM.stk.
    for (const std::string& name : {symbol, Upper(symbol)}) {
        const fs::path path = fs::path(m_settings.dataFolder) / (name + ".stk");
        // With the error code a missing file or unreadable folder counts as no file instead of
        // throwing.
        std::error_code error;
        if (fs::is_regular_file(path, error))
            return path.string();
    }
    return std::nullopt;
}

std::string QuoteAnswers::History(const std::string& symbol, const CivilDate& from, const CivilDate& to) const
{
    if (!Known(symbol))
        return "No data" + m_settings.historyLineEnd;
    // A file is sent whole and as stored: from, to, noVolume and historyLineEnd have no effect on
    // it.
    if (auto file = DataFile(symbol))
        return ReadAll(*file);
    const std::string& end = m_settings.historyLineEnd;
    // An index's history, as some services send it: no Volume column at all.
    const bool volume = m_settings.noVolume.count(Upper(symbol)) == 0;
    std::string body =
        std::string(volume ? "Date,Open,High,Low,Close,Volume,Adj. Close*" : "Date,Open,High,Low,Close,Adj. Close*") +
        end;
    const SyntheticPrices prices(symbol);
    // The walk starts before to and goes back in time, so to is left out and from is included if
    // it is a trading day. If from is not before to, only the header line remains.
    for (CivilDate day = PreviousTradingDay(to); from <= day; day = PreviousTradingDay(day)) {
        const DayPrices p = prices.On(day);
        body += day.HistoryText() + "," + Money(p.open) + "," + Money(p.high) + "," + Money(p.low) + "," +
                Money(p.close) + (volume ? "," + std::to_string(p.volume) : std::string()) + "," + Money(p.close) + end;
    }
    return body;
}

std::string QuoteAnswers::OversizedHistory(const std::string& symbol, const CivilDate& to) const
{
    // For a symbol with a data file this is the same body as History, since the dates are not used
    // there.
    return History(symbol, {to.year - 10, to.month, to.day}, to);
}

std::optional<QuoteAnswers::Quote> QuoteAnswers::QuoteOf(const std::string& symbol) const
{
    if (!Known(symbol))
        return std::nullopt;
    Quote quote;
    if (auto file = DataFile(symbol)) {
        // The newest line of the file is the day's quote.
        std::istringstream lines(ReadAll(*file));
        std::string line;
        double newest[5] = {}, before[5] = {};
        CivilDate date, ignored;
        int found = 0;
        // Lines that do not parse are skipped without being counted. The first good line fills
        // date and newest, the second fills before, whose date is not needed. This relies on the
        // file being ordered newest first.
        while (found < 2 && std::getline(lines, line))
            if (ParseHistoryLine(line, found == 0 ? date : ignored, found == 0 ? newest : before))
                ++found;
        if (found == 0)
            return std::nullopt;
        // Values are open, high, low, close, volume, so index 3 is the close. The change is
        // measured against the second line's close, and is 0 when there is only one line.
        quote = {date,      newest[3], found == 2 ? newest[3] - before[3] : 0.0, newest[0],
                 newest[1], newest[2], static_cast<long long>(newest[4])};
        return quote;
    }
    const SyntheticPrices prices(symbol);
    const DayPrices day = prices.On(m_settings.today);
    // The previous trading day's close is the base for the change, so a Monday is compared with
    // Friday.
    const DayPrices previous = prices.On(PreviousTradingDay(m_settings.today));
    quote = {m_settings.today, day.close, day.close - previous.close, day.open, day.high, day.low, day.volume};
    return quote;
}

std::string QuoteAnswers::BasicQuotes(const std::vector<std::string>& symbols) const
{
    std::string body;
    for (const std::string& symbol : symbols) {
        const std::string quoted = "\"" + Upper(symbol) + "\"";
        // Turning off day prices puts three N/A fields in their place, so the line keeps its nine
        // fields. The answer for an unknown symbol has nine as well.
        const bool dayPrices = m_settings.noDayPrices.count(Upper(symbol)) == 0;
        if (auto q = QuoteOf(symbol))
            body += quoted + "," + Money(q->last) + ",\"" + q->date.QuoteText() + "\",\"4:00pm\"," + Signed(q->change) +
                    "," + (dayPrices ? Money(q->open) + "," + Money(q->high) + "," + Money(q->low) : "N/A,N/A,N/A") +
                    "," + std::to_string(q->volume);
        else
            body += quoted + ",0.00,\"N/A\",\"N/A\",N/A,N/A,N/A,N/A,N/A";
        body += m_settings.quoteLineEnd;
    }
    return body;
}

std::string QuoteAnswers::RealTimeQuotes(const std::vector<std::string>& symbols) const
{
    std::string body;
    for (const std::string& symbol : symbols) {
        const std::string quoted = "\"" + Upper(symbol) + "\"";
        if (auto q = QuoteOf(symbol)) {
            // last - change is the previous close: 11.00 with a change of 1.00 gives 100 * 1 / 10,
            // or "+10.00%". A previous close of zero gives 0 instead of a division by zero.
            const double percent = q->last - q->change != 0 ? 100.0 * q->change / (q->last - q->change) : 0.0;
            body += quoted + ",\"4:00pm\"," + Money(q->last) + ",\"" + Signed(q->change) + "\",\"" +
                    Signed(percent, "%") + "\"," + Money(q->last - 0.01) + "," + Money(q->last + 0.01);
        } else {
            body += quoted + ",\"N/A\",0.00,\"N/A\",\"N/A\",N/A,N/A";
        }
        body += m_settings.quoteLineEnd;
    }
    return body;
}
