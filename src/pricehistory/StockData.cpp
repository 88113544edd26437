#include "pricehistory/StockData.h"

#include "platform/LineReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <sys/stat.h>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct FileFacts {
    std::int64_t size = 0;
    std::int64_t lastWrite = 0; // seconds since the epoch
};

FileFacts FactsOf(std::FILE* file)
{
#ifdef _WIN32
    struct _stat64 info;
    if (_fstat64(_fileno(file), &info) != 0)
        return {};
#else
    struct stat info;
    if (fstat(fileno(file), &info) != 0)
        return {};
#endif
    return {static_cast<std::int64_t>(info.st_size), static_cast<std::int64_t>(info.st_mtime)};
}

// True when the text is digits with at most one '.', at least one digit.
bool IsNumberText(std::string_view text)
{
    int digits = 0;
    int points = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && points == 0)
            ++points;
        else
            return false;
    }
    return digits > 0;
}

// The value atof gives for a number text. Prices have few digits: then the digits
// as an integer below 2^53 divided by a power of ten up to 10^22 is exact in both
// operands, and the one correctly rounded division gives strtod's result. Other
// texts go through from_chars, which also rounds correctly and ignores the locale.
double ToDouble(std::string_view token)
{
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (token.size() <= 15) {
        std::uint64_t digits = 0;
        std::size_t fractionDigits = 0;
        bool afterPoint = false;
        for (const char c : token) {
            if (c == '.') {
                afterPoint = true;
                continue;
            }
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            fractionDigits += afterPoint ? 1 : 0;
        }
        // At most 15 digits: below 2^53.
        return static_cast<double>(digits) / kPowersOfTen[fractionDigits];
    }
    double value = 0;
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    return result.ec == std::errc() ? value : std::atof(std::string(token).c_str());
}

// The value atoll gives for a number text: the digits before any point.
std::int64_t ToInteger(std::string_view token)
{
    std::int64_t value = 0;
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    return result.ec == std::errc() ? value : std::atoll(std::string(token).c_str());
}

// A price field: must be a plain number and not zero.
bool ReadPrice(std::string_view token, double& value)
{
    if (!IsNumberText(token))
        return false;
    value = ToDouble(token);
    return value != 0;
}

// A day or year field: a plain number that fits an int; a wider one is no date.
bool ReadDateNumber(std::string_view token, int& value)
{
    if (!IsNumberText(token))
        return false;
    const std::int64_t number = ToInteger(token);
    if (number > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(number);
    return true;
}

// Where the field starting at start ends: at the separator or the terminating zero.
const char* FieldEnd(const char* start, char separator)
{
    const char* stop = separator == '\0' ? nullptr : std::strchr(start, separator);
    return stop != nullptr ? stop : start + std::strlen(start);
}

// Moves the cursor past the separator at stop; 1 when more fields follow.
int AdvancePast(const char*& cursor, const char* stop)
{
    if (*stop == '\0') {
        cursor = stop;
        return 0;
    }
    cursor = stop + 1;
    return 1;
}

// NextToken without a copy: the field as a view into the line.
int NextField(std::string_view& out, const char*& cursor, char separator)
{
    const char* start = cursor;
    const char* stop = FieldEnd(start, separator);
    out = std::string_view(start, static_cast<std::size_t>(stop - start));
    return AdvancePast(cursor, stop);
}

} // namespace

std::string SymbolFromPath(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::size_t stk = name.find(".STK");
    if (stk != std::string::npos)
        name.erase(stk);
    return name;
}

CStockData::CStockData(const std::string& path) : m_path(path)
{
    ReadFile(path, ReadMode::Construct);
    m_hasVolumeData = 0;
    for (const CStockRecord& record : m_records) {
        if (record.m_volume != 0) {
            m_hasVolumeData = 1;
            break;
        }
    }
}

void CStockData::Load(const std::string& path)
{
    ReadFile(path, ReadMode::Load);
}

void CStockData::ReadFile(const std::string& path, ReadMode mode)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return;
    m_symbol = SymbolFromPath(path);
    const FileFacts facts = FactsOf(file.get());
    m_fileTime = facts.lastWrite;

    // About one record per 40 bytes of the service's text: one allocation for most
    // files; a huge file grows as it goes rather than on the strength of its size.
    if (m_records.empty())
        m_records.reserve(static_cast<std::size_t>(std::min<std::int64_t>(facts.size / 40, 65536)));

    crv::LineReader reader(file.get());
    std::string_view line;
    if (!reader.ReadLine(line))
        return;
    ParseHeader(line.data());

    if (mode == ReadMode::Construct || m_hasClose) {
        while (reader.ReadLine(line)) {
            if (mode == ReadMode::Load)
                ParseLine(line.data());
            else
                CStockData::ParseLine(line.data());
        }
    }
    if (m_records.capacity() > m_records.size() + m_records.size() / 2)
        m_records.shrink_to_fit();
    if (reader.Failed())
        return;
    m_loaded = 1;
}

void CStockData::ParseHeader(const char* line)
{
    struct Column {
        const char* name;
        int CStockData::*flag;
    };
    static const Column kColumns[] = {
        {"Date", &CStockData::m_hasDate},     {"Open", &CStockData::m_hasOpen},
        {"High", &CStockData::m_hasHigh},     {"Low", &CStockData::m_hasLow},
        {"Close", &CStockData::m_hasClose},   {"Volume", &CStockData::m_hasVolume},
        {"Adj. Close*", &CStockData::m_hasAdjClose},
    };
    const char* cursor = line;
    std::string field;
    int more = 1;
    while (more) {
        more = NextToken(field, cursor, ',');
        for (const Column& column : kColumns)
            if (field == column.name)
                this->*column.flag = 1;
    }
}

void CStockData::ParseLine(const char* line)
{
    const char* cursor = line;
    int more = 1;
    std::string_view token;
    CStockRecord record;

    if (m_hasDate) {
        more = NextField(token, cursor, '-');
        if (!ReadDateNumber(token, record.m_day))
            return;
        NextField(token, cursor, '-');
        if (IsNumberText(token))
            return;
        record.m_month = MonthFromName(token);
        if (record.m_month == 0)
            return;
        NextField(token, cursor, ',');
        if (!ReadDateNumber(token, record.m_year))
            return;
    }
    // Open, high and low must each be followed by another field.
    double* const leadingPrices[] = {&record.m_open, &record.m_high, &record.m_low};
    const int leadingFlags[] = {m_hasOpen, m_hasHigh, m_hasLow};
    for (int i = 0; i < 3; ++i) {
        if (!leadingFlags[i])
            continue;
        more = NextField(token, cursor, ',');
        if (!ReadPrice(token, *leadingPrices[i]) || !more)
            return;
    }
    if (m_hasClose) {
        more = NextField(token, cursor, ',');
        if (!ReadPrice(token, record.m_close))
            return;
    }
    if (m_hasVolume) {
        if (!more)
            return;
        more = NextField(token, cursor, ',');
        if (!IsNumberText(token))
            return;
        record.m_volume = ToInteger(token);
    }
    if (m_hasAdjClose) {
        if (!more)
            return;
        NextField(token, cursor, '\0');
        if (!ReadPrice(token, record.m_adjClose))
            return;
    }
    record.SetAdjustmentRatio();
    m_records.push_back(record);
}

int CStockData::NextToken(std::string& out, const char*& cursor, char separator)
{
    const char* start = cursor;
    const char* stop = FieldEnd(start, separator);
    out.assign(start, stop);
    return AdvancePast(cursor, stop);
}

int CStockData::CopyToken(char* buffer, std::size_t bufferSize, const char*& cursor, char separator)
{
    const char* start = cursor;
    const char* stop = FieldEnd(start, separator);
    if (bufferSize > 0) {
        std::size_t length = static_cast<std::size_t>(stop - start);
        if (length > bufferSize - 1)
            length = bufferSize - 1;
        std::memcpy(buffer, start, length);
        buffer[length] = '\0';
    }
    return AdvancePast(cursor, stop);
}

int CStockData::IsNumber(const char* text)
{
    return IsNumberText(text) ? 1 : 0;
}

std::string CStockData::GetLatestDateText() const
{
    if (m_records.empty())
        return {};
    const CStockRecord& latest = m_records[0];
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", latest.m_month, latest.m_day, latest.m_year);
    return text;
}
