#include "pricehistory/PriceFileImport.h"

#include "platform/Text.h"
#include "platform/Tokenizer.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace crv {

namespace {

constexpr int kFirstYear = 1800;
constexpr int kLastYear = 2199;
// Fields before the last one a row needs; a wider header is cut here.
constexpr std::size_t kMaxFields = 64;

const char* const kFieldNames[kPriceFieldCount] = {"Date", "Open", "High", "Low", "Close", "Volume", "Adj Close"};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Where the byte next stands at or after from, or size. Fields are short, so eight
// bytes at a time in a word beat a call of memchr per field.
std::size_t FindByte(const char* data, std::size_t size, std::size_t from, char byte)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    const std::uint64_t pattern = kOnes * static_cast<unsigned char>(byte);
    // The first byte in memory is the lowest of the word only on a little-endian machine.
    if constexpr (std::endian::native == std::endian::little) {
        while (from + 8 <= size) {
            std::uint64_t word = 0;
            std::memcpy(&word, data + from, 8);
            const std::uint64_t x = word ^ pattern;
            // A high bit set where a byte of x is zero; the lowest such bit is exact.
            const std::uint64_t found = (x - kOnes) & ~x & kHighs;
            if (found != 0)
                return from + static_cast<std::size_t>(std::countr_zero(found) / 8);
            from += 8;
        }
    }
    while (from < size && data[from] != byte)
        ++from;
    return from;
}

// Cuts a line into fields at the delimiter, up to max of them; returns how many it
// stored. A field in double quotes may hold the delimiter; the quotes are not part of it.
std::size_t SplitFields(std::string_view line, char delimiter, std::string_view* fields, std::size_t max)
{
    std::size_t count = 0;
    std::size_t position = 0;
    const std::size_t size = line.size();
    const char* const data = line.data();
    while (count < max) {
        std::size_t start = position;
        while (start < size && data[start] == ' ')
            ++start;
        if (start < size && data[start] == '"') {
            std::size_t close = line.find('"', start + 1);
            while (close != std::string_view::npos && close + 1 < size && data[close + 1] == '"')
                close = line.find('"', close + 2);
            if (close == std::string_view::npos) {
                fields[count++] = line.substr(start + 1);
                return count;
            }
            fields[count++] = line.substr(start + 1, close - start - 1);
            const std::size_t next = line.find(delimiter, close + 1);
            if (next == std::string_view::npos)
                return count;
            position = next + 1;
            continue;
        }
        const std::size_t next = FindByte(data, size, position, delimiter);
        fields[count++] = std::string_view(data + position, next - position);
        if (next == size)
            return count;
        position = next + 1;
    }
    return count;
}

// How often the byte stands outside double quotes.
std::size_t CountOutsideQuotes(std::string_view line, char byte)
{
    std::size_t count = 0;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == byte && !quoted)
            ++count;
    }
    return count;
}

// A line with nothing but blanks and delimiters in it.
bool IsEmptyRow(std::string_view line, char delimiter)
{
    return std::all_of(line.begin(), line.end(), [delimiter](char c) { return IsBlank(c) || c == delimiter; });
}

// The value a header name stands for, or -1: names are compared in lower case with
// everything but letters, digits and "/" dropped, so that "Adj. Close*", "adj_close"
// and "<CLOSE>" are found.
int FieldOfName(std::string_view name)
{
    std::string key;
    for (const char c : name) {
        const char lower = LowerLetter(c);
        if ((lower >= 'a' && lower <= 'z') || IsDigit(lower) || lower == '/')
            key += lower;
    }
    static const struct {
        const char* key;
        PriceField field;
    } kNames[] = {
        {"date", PriceField::Date},        {"timestamp", PriceField::Date},    {"open", PriceField::Open},
        {"high", PriceField::High},        {"low", PriceField::Low},           {"close", PriceField::Close},
        {"close/last", PriceField::Close}, {"adjclose", PriceField::AdjClose}, {"adjustedclose", PriceField::AdjClose},
        {"volume", PriceField::Volume},    {"vol", PriceField::Volume},
    };
    for (const auto& entry : kNames)
        if (key == entry.key)
            return static_cast<int>(entry.field);
    return -1;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A run of minDigits to maxDigits digits and nothing else.
bool ReadDigits(std::string_view text, std::size_t minDigits, std::size_t maxDigits, int& value)
{
    if (text.size() < minDigits || text.size() > maxDigits)
        return false;
    value = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// The three parts of a date between two separators; false unless there are exactly three.
bool SplitDate(std::string_view text, char separator, std::string_view parts[3])
{
    const std::size_t first = text.find(separator);
    if (first == std::string_view::npos)
        return false;
    const std::size_t second = text.find(separator, first + 1);
    if (second == std::string_view::npos || text.find(separator, second + 1) != std::string_view::npos)
        return false;
    parts[0] = text.substr(0, first);
    parts[1] = text.substr(first + 1, second - first - 1);
    parts[2] = text.substr(second + 1);
    return true;
}

int MonthOfName(std::string_view name)
{
    static const char* const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                          "jul", "aug", "sep", "oct", "nov", "dec"};
    for (int i = 0; i < 12; ++i)
        if (EqualsLowerCased(name, kMonths[i]))
            return i + 1;
    return 0;
}

// The form the text of a first date is written in; false when it is none of them.
bool DetectDateForm(std::string_view text, DateForm& form)
{
    if (text.size() == 8 && std::all_of(text.begin(), text.end(), IsDigit)) {
        form = DateForm::Compact;
        return true;
    }
    std::string_view parts[3];
    if (SplitDate(text, '/', parts)) {
        form = DateForm::Us;
        return true;
    }
    if (SplitDate(text, '.', parts)) {
        form = DateForm::European;
        return true;
    }
    if (SplitDate(text, '-', parts)) {
        if (parts[0].size() == 4) {
            form = DateForm::Iso;
            return true;
        }
        if (!parts[1].empty() && !IsDigit(parts[1][0])) {
            form = DateForm::DayMonthYear;
            return true;
        }
    }
    return false;
}

enum class DateRead { Ok, WrongForm, NoSuchDay, YearOutOfRange };

DateRead ReadDate(std::string_view text, DateForm form, HistoryDay& day)
{
    std::string_view parts[3];
    bool read = false;
    switch (form) {
    case DateForm::Iso:
        // Nearly always ten characters: the parts stand where they stand.
        if (text.size() == 10 && text[4] == '-' && text[7] == '-')
            read = ReadDigits(text.substr(0, 4), 4, 4, day.year) && ReadDigits(text.substr(5, 2), 2, 2, day.month) &&
                   ReadDigits(text.substr(8, 2), 2, 2, day.day);
        else
            read = SplitDate(text, '-', parts) && ReadDigits(parts[0], 4, 4, day.year) &&
                   ReadDigits(parts[1], 1, 2, day.month) && ReadDigits(parts[2], 1, 2, day.day);
        break;
    case DateForm::Compact:
        read = ReadDigits(text.substr(0, 4), 4, 4, day.year) && text.size() == 8 &&
               ReadDigits(text.substr(4, 2), 2, 2, day.month) && ReadDigits(text.substr(6, 2), 2, 2, day.day);
        break;
    case DateForm::Us:
        read = SplitDate(text, '/', parts) && ReadDigits(parts[0], 1, 2, day.month) &&
               ReadDigits(parts[1], 1, 2, day.day) && ReadDigits(parts[2], 4, 4, day.year);
        break;
    case DateForm::European:
        read = SplitDate(text, '.', parts) && ReadDigits(parts[0], 1, 2, day.day) &&
               ReadDigits(parts[1], 1, 2, day.month) && ReadDigits(parts[2], 4, 4, day.year);
        break;
    case DateForm::DayMonthYear:
        read = SplitDate(text, '-', parts) && ReadDigits(parts[0], 1, 2, day.day) &&
               (day.month = MonthOfName(parts[1])) != 0 &&
               (ReadDigits(parts[2], 4, 4, day.year) || ReadDigits(parts[2], 2, 2, day.year));
        // Two digits as the cache and the export read them: below 50 is this century.
        if (read && parts[2].size() == 2)
            day.year += day.year < 50 ? 2000 : 1900;
        break;
    }
    if (!read)
        return DateRead::WrongForm;
    if (day.year < kFirstYear || day.year > kLastYear)
        return DateRead::YearOutOfRange;
    if (day.month < 1 || day.month > 12 || day.day < 1 || day.day > DaysInMonth(day.year, day.month))
        return DateRead::NoSuchDay;
    return DateRead::Ok;
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// ReadNumber for what is not plain digits: signs, "$", thousands separators, many digits.
bool ReadNumberInFull(std::string_view text, char decimalMark, double& value)
{
    const char thousands = decimalMark == ',' ? '.' : ',';
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i < text.size() && text[i] == '$')
        ++i;
    const std::size_t numberStart = i;
    std::uint64_t digitValue = 0;
    std::size_t digits = 0;
    std::size_t significant = 0;
    std::size_t fractionDigits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            ++digits;
            // Leading zeros add nothing to the digits that must stay exact.
            if (significant > 0 || c != '0')
                ++significant;
            digitValue = digitValue * 10 + static_cast<std::uint64_t>(c - '0');
            fractionDigits += point ? 1 : 0;
        } else if (c == decimalMark && !point) {
            point = true;
        } else if (c == thousands && digits > 0 && !point) {
            // Exactly three digits follow, then the end, a decimal mark or another group.
            if (i + 3 >= text.size() || !IsDigit(text[i + 1]) || !IsDigit(text[i + 2]) || !IsDigit(text[i + 3]))
                return false;
            if (i + 4 < text.size() && text[i + 4] != decimalMark && text[i + 4] != thousands)
                return false;
        } else {
            return false;
        }
    }
    if (digits == 0 || digits > 60)
        return false;
    if (significant <= 15 && fractionDigits < std::size(kPowersOfTen)) {
        // Both operands exact: the one division rounds correctly, as from_chars would.
        value = static_cast<double>(digitValue) / kPowersOfTen[fractionDigits];
    } else {
        // Many digits: the plain text without marks and groups, for the exact reading.
        char buffer[64];
        std::size_t length = 0;
        for (std::size_t j = numberStart; j < text.size(); ++j) {
            if (IsDigit(text[j]))
                buffer[length++] = text[j];
            else if (text[j] == decimalMark)
                buffer[length++] = '.';
        }
        const auto result = std::from_chars(buffer, buffer + length, value);
        if (result.ec != std::errc() || result.ptr != buffer + length || !std::isfinite(value))
            return false;
    }
    if (negative)
        value = -value;
    return true;
}

// A decimal number with an optional sign and "$", the decimal mark given and
// thousands separators (the other mark) between groups of three digits. The value is
// the double nearest to the decimal text, as the loader reads the text written back.
bool ReadNumber(std::string_view text, char decimalMark, double& value)
{
    // Most prices: at most 15 digits and one decimal mark, nothing else.
    if (text.size() <= 16) {
        std::uint64_t digits = 0;
        std::size_t mark = text.size();
        std::size_t i = 0;
        for (; i < text.size(); ++i) {
            const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(text[i])) - '0';
            if (digit <= 9)
                digits = digits * 10 + digit;
            else if (text[i] == decimalMark && mark == text.size())
                mark = i;
            else
                break;
        }
        const std::size_t count = text.size() - (mark < text.size() ? 1 : 0);
        if (i == text.size() && count > 0 && count <= 15) {
            value = static_cast<double>(digits) / kPowersOfTen[mark < text.size() ? text.size() - mark - 1 : 0];
            return true;
        }
    }
    return ReadNumberInFull(text, decimalMark, value);
}

std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    quoted.append(text.substr(0, 40));
    if (text.size() > 40)
        quoted += "...";
    quoted += '"';
    return quoted;
}

std::int64_t DateKey(const HistoryDay& day)
{
    return static_cast<std::int64_t>(day.year) * 10000 + day.month * 100 + day.day;
}

// Reads the rows below the header, once the columns are known.
class RowReader {
public:
    RowReader(PriceFileImport& result, const std::array<int, kPriceFieldCount>& columnOf)
        : m_result(result), m_columnOf(columnOf)
    {
        for (const int column : columnOf)
            if (column >= 0)
                m_fieldsNeeded = std::max(m_fieldsNeeded, static_cast<std::size_t>(column) + 1);
    }

    // False when the row refuses the file (m_result.error says why).
    bool Read(std::string_view line, std::size_t lineNumber);
    // Sorts the days newest first and refuses a date that came twice.
    bool Finish();

private:
    bool Refuse(std::size_t line, std::string reason)
    {
        m_result.error = std::move(reason);
        m_result.errorLine = line;
        return false;
    }
    // The row's value of a field without surrounding blanks; "" when the file has none.
    std::string_view Field(PriceField field) const { return m_values[static_cast<std::size_t>(field)]; }
    bool ReadPrice(PriceField field, std::size_t line, double& value);
    // Why the field is no price (empty, no number, not above zero).
    bool RefusePrice(PriceField field, std::size_t line, double value);
    bool ReadVolume(std::size_t line, std::int64_t& value);

    PriceFileImport& m_result;
    const std::array<int, kPriceFieldCount>& m_columnOf;
    std::size_t m_fieldsNeeded = 0;
    std::string_view m_fields[kMaxFields];
    std::array<std::string_view, kPriceFieldCount> m_values;
    bool m_formKnown = false;
    std::vector<std::size_t> m_lines;
    bool m_ascending = true;
    bool m_descending = true;
};

bool RowReader::ReadPrice(PriceField field, std::size_t line, double& value)
{
    const std::string_view text = Field(field);
    // The history file keeps no zero or negative price: its reader would drop the day.
    if (!text.empty() && ReadNumber(text, m_result.decimalMark, value) && value > 0)
        return true;
    return RefusePrice(field, line, value);
}

bool RowReader::RefusePrice(PriceField field, std::size_t line, double value)
{
    const std::string_view text = Field(field);
    const std::string name = std::string("the ") + kFieldNames[static_cast<std::size_t>(field)];
    if (text.empty())
        return Refuse(line, name + " is empty");
    if (!ReadNumber(text, m_result.decimalMark, value))
        return Refuse(line, name + " " + Quoted(text) + " is not a number");
    return Refuse(line, name + " " + Quoted(text) + " is not above zero");
}

bool RowReader::ReadVolume(std::size_t line, std::int64_t& value)
{
    const std::string_view text = Field(PriceField::Volume);
    value = 0;
    if (text.empty())
        return true;
    double number = 0;
    if (!ReadNumber(text, m_result.decimalMark, number))
        return Refuse(line, "the Volume " + Quoted(text) + " is not a number");
    if (number < 0 || number >= 9.0e15)
        return Refuse(line, "the Volume " + Quoted(text) + " is not a number of shares");
    // Some sources count fractions of shares; the history keeps whole ones.
    value = std::llround(number);
    return true;
}

bool RowReader::Read(std::string_view line, std::size_t lineNumber)
{
    if (IsEmptyRow(line, m_result.delimiter))
        return true;
    const std::size_t count = SplitFields(line, m_result.delimiter, m_fields, m_fieldsNeeded);
    if (count < m_fieldsNeeded)
        return Refuse(lineNumber, "the row has " + std::to_string(count) +
                                      " fields where the columns of the header need " + std::to_string(m_fieldsNeeded));
    for (std::size_t field = 0; field < kPriceFieldCount; ++field) {
        const int column = m_columnOf[field];
        m_values[field] = column < 0 ? std::string_view() : Trim(m_fields[column]);
    }
    // A day the source has no prices for.
    for (std::size_t field = 1; field < kPriceFieldCount; ++field) {
        if (EqualsLowerCased(m_values[field], "null")) {
            ++m_result.leftOut;
            return true;
        }
    }
    HistoryDay day;
    const std::string_view date = Field(PriceField::Date);
    const bool firstDate = !m_formKnown;
    const auto noForm = [date] {
        return "the date " + Quoted(date) + " is none of YYYY-MM-DD, YYYYMMDD, MM/DD/YYYY, DD.MM.YYYY and D-Mon-YY";
    };
    if (firstDate) {
        if (!DetectDateForm(date, m_result.dateForm))
            return Refuse(lineNumber, noForm());
        m_formKnown = true;
    }
    switch (ReadDate(date, m_result.dateForm, day)) {
    case DateRead::Ok:
        break;
    case DateRead::WrongForm:
        if (firstDate)
            return Refuse(lineNumber, noForm());
        return Refuse(lineNumber, "the date " + Quoted(date) + " is not written as " + DateFormName(m_result.dateForm) +
                                      " like the dates above it");
    case DateRead::NoSuchDay:
        return Refuse(lineNumber, "the date " + Quoted(date) + " does not exist");
    case DateRead::YearOutOfRange:
        return Refuse(lineNumber, "the year of the date " + Quoted(date) + " is not between " +
                                      std::to_string(kFirstYear) + " and " + std::to_string(kLastYear));
    }
    if (!ReadPrice(PriceField::Close, lineNumber, day.close))
        return false;
    day.open = day.high = day.low = day.close;
    if ((m_result.hasOpen && !ReadPrice(PriceField::Open, lineNumber, day.open)) ||
        (m_result.hasHigh && !ReadPrice(PriceField::High, lineNumber, day.high)) ||
        (m_result.hasLow && !ReadPrice(PriceField::Low, lineNumber, day.low)))
        return false;
    if (m_result.columns.adjClose && !ReadPrice(PriceField::AdjClose, lineNumber, day.adjClose))
        return false;
    if (m_result.columns.volume && !ReadVolume(lineNumber, day.volume))
        return false;

    if (m_result.hasHigh && m_result.hasLow && day.high < day.low) {
        if (m_result.notes.size() < PriceFileImport::kMaxNotes)
            m_result.notes.push_back({lineNumber, "the high is below the low"});
        ++m_result.noteCount;
    }
    if (!m_result.days.empty()) {
        const std::int64_t previous = DateKey(m_result.days.back());
        const std::int64_t key = DateKey(day);
        m_ascending = m_ascending && key > previous;
        m_descending = m_descending && key < previous;
    } else {
        m_result.firstRow = day;
        m_result.firstRowLine = lineNumber;
    }
    m_result.lastRow = day;
    m_result.lastRowLine = lineNumber;
    m_result.days.push_back(day);
    m_lines.push_back(lineNumber);
    return true;
}

bool RowReader::Finish()
{
    std::vector<HistoryDay>& days = m_result.days;
    if (days.empty())
        return Refuse(0, m_result.leftOut > 0 ? "every row below the header is null" : "no day follows the header");
    if (m_descending) {
        m_result.order = RowOrder::NewestFirst;
        return true;
    }
    if (m_ascending) {
        m_result.order = RowOrder::OldestFirst;
        std::reverse(days.begin(), days.end());
        return true;
    }
    m_result.order = RowOrder::Unordered;
    std::vector<std::size_t> order(days.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&days](std::size_t a, std::size_t b) { return DateKey(days[a]) > DateKey(days[b]); });
    // Of the dates that come twice, the one whose second row is nearest the top.
    std::size_t twiceLine = 0;
    std::size_t firstLine = 0;
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (DateKey(days[order[i]]) != DateKey(days[order[i - 1]]))
            continue;
        const std::size_t a = m_lines[order[i - 1]];
        const std::size_t b = m_lines[order[i]];
        const std::size_t later = std::max(a, b);
        if (twiceLine == 0 || later < twiceLine) {
            twiceLine = later;
            firstLine = std::min(a, b);
        }
    }
    if (twiceLine != 0) {
        days.clear();
        return Refuse(twiceLine, "the date of this row is on line " + std::to_string(firstLine) + " too");
    }
    std::vector<HistoryDay> sorted;
    sorted.reserve(days.size());
    for (const std::size_t i : order)
        sorted.push_back(days[i]);
    days = std::move(sorted);
    return true;
}

} // namespace

const char* DateFormName(DateForm form)
{
    switch (form) {
    case DateForm::Iso:
        return "YYYY-MM-DD";
    case DateForm::Compact:
        return "YYYYMMDD";
    case DateForm::Us:
        return "MM/DD/YYYY";
    case DateForm::European:
        return "DD.MM.YYYY";
    case DateForm::DayMonthYear:
        return "D-Mon-YY";
    }
    return "";
}

std::string PriceFileImport::RefusalText() const
{
    if (errorLine == 0)
        return error;
    return "line " + std::to_string(errorLine) + ": " + error;
}

PriceFileImport ImportPriceFile(std::string_view bytes)
{
    PriceFileImport result;
    const auto refuse = [&result](std::size_t line, std::string reason) {
        result.days.clear();
        result.error = std::move(reason);
        result.errorLine = line;
        return std::move(result);
    };
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    // What a spreadsheet saves as "Unicode text": every other byte zero, nothing readable.
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
        return refuse(1, "the file is UTF-16 text; save it as UTF-8 or plain text (CSV)");

    LineSplitter lines(bytes);
    std::string_view line;
    std::size_t lineNumber = 0;
    bool header = false;
    while (lines.Next(line)) {
        ++lineNumber;
        if (!Trim(line).empty()) {
            header = true;
            break;
        }
    }
    if (!header)
        return refuse(0, "the file is empty");
    result.headerLine = lineNumber;

    // The delimiter is the one that cuts the header into the most names.
    std::size_t most = 0;
    for (const char delimiter : {',', ';', '\t'}) {
        const std::size_t count = CountOutsideQuotes(line, delimiter);
        if (count > most) {
            most = count;
            result.delimiter = delimiter;
        }
    }
    std::string_view names[kMaxFields];
    const std::size_t nameCount = SplitFields(line, result.delimiter, names, kMaxFields);
    std::array<int, kPriceFieldCount> columnOf;
    columnOf.fill(-1);
    for (std::size_t column = 0; column < nameCount; ++column) {
        const int field = FieldOfName(names[column]);
        if (field < 0)
            continue;
        const auto slot = static_cast<std::size_t>(field);
        if (columnOf[slot] >= 0)
            return refuse(lineNumber, std::string("the header has two ") + kFieldNames[slot] + " columns (" +
                                          Quoted(Trim(names[columnOf[slot]])) + " and " + Quoted(Trim(names[column])) +
                                          ")");
        columnOf[slot] = static_cast<int>(column);
        result.headerNames[slot] = std::string(Trim(names[column]));
    }
    if (columnOf[static_cast<std::size_t>(PriceField::Date)] < 0)
        return refuse(lineNumber, "the header names no Date column; the first line of a price file names its "
                                  "columns, such as Date,Open,High,Low,Close,Volume");
    if (columnOf[static_cast<std::size_t>(PriceField::Close)] < 0)
        return refuse(lineNumber, "the header names no Close column");
    const auto has = [&columnOf](PriceField field) { return columnOf[static_cast<std::size_t>(field)] >= 0; };
    result.hasOpen = has(PriceField::Open);
    result.hasHigh = has(PriceField::High);
    result.hasLow = has(PriceField::Low);
    result.columns.volume = has(PriceField::Volume);
    result.columns.adjClose = has(PriceField::AdjClose);

    // A comma in the rows of a file not cut at commas can only be a decimal mark.
    const std::string_view rows = bytes.substr(static_cast<std::size_t>(line.data() + line.size() - bytes.data()));
    if (result.delimiter != ',' && rows.find(',') != std::string_view::npos)
        result.decimalMark = ',';

    result.days.reserve(std::min<std::size_t>(rows.size() / 32 + 1, 1 << 20));
    RowReader reader(result, columnOf);
    while (lines.Next(line)) {
        ++lineNumber;
        if (!reader.Read(line, lineNumber))
            return refuse(result.errorLine, std::move(result.error));
    }
    if (!reader.Finish())
        return refuse(result.errorLine, std::move(result.error));
    return result;
}

} // namespace crv
