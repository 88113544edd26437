#include "pricehistory/StockData.h"

#include "platform/ReadWholeFile.h"
#include "platform/Text.h"
#include "platform/Tokenizer.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

using crv::IsNumber;

// The value atof gives for a number text. Prices have few digits: then the digits
// as an integer below 2^53 divided by a power of ten up to 10^22 is exact in both
// operands, and the one correctly rounded division gives strtod's result. Other
// texts go through from_chars, which also rounds correctly and ignores the locale.
double ToDouble(std::string_view token)
{
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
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
    if (!IsNumber(token))
        return false;
    value = ToDouble(token);
    return value != 0;
}

// A day or year field: a plain number that fits an int; a wider one is no date.
bool ReadDateNumber(std::string_view token, int& value)
{
    if (!IsNumber(token))
        return false;
    const std::int64_t number = ToInteger(token);
    if (number > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace

std::string crv::SymbolFromPath(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = crv::UpperCase(slash == std::string::npos ? path : path.substr(slash + 1));
    const std::size_t stk = name.find(".STK");
    if (stk != std::string::npos)
        name.erase(stk);
    return name;
}

CStockData::CStockData(const std::string& path) : m_path(path)
{
    ReadFile(path, ParseMode::Construct);
}

void CStockData::Load(const std::string& path)
{
    ReadFile(path, ParseMode::Load);
}

void CStockData::ReadFile(const std::string& path, ParseMode mode)
{
    std::string bytes;
    const crv::FileRead read = crv::ReadFileContents(path, bytes);
    if (!read.opened)
        return;
    m_symbol = crv::SymbolFromPath(path);
    m_fileTime = read.lastWrite;
    // A read that failed halfway keeps what it parsed, but the file does not count as loaded.
    if (ParseText(bytes, mode) && read.complete)
        m_loaded = 1;
}

void CStockData::ParseBytes(std::string_view bytes, ParseMode mode)
{
    if (ParseText(bytes, mode))
        m_loaded = 1;
}

bool CStockData::ParseText(std::string_view bytes, ParseMode mode)
{
    // About one record per 40 bytes of the service's text: one allocation for most
    // files; a huge file grows as it goes rather than on the strength of its size.
    if (m_records.empty())
        m_records.reserve(std::min<std::size_t>(bytes.size() / 40, 65536));

    crv::LineSplitter lines(bytes);
    std::string_view line;
    const bool header = lines.Next(line);
    if (header) {
        ParseHeader(line);
        if (mode == ParseMode::Construct || m_hasClose)
            while (lines.Next(line))
                ParseLine(line);
        if (m_records.capacity() > m_records.size() + m_records.size() / 2)
            m_records.shrink_to_fit();
    }
    if (mode == ParseMode::Construct)
        m_hasVolumeData = std::any_of(m_records.begin(), m_records.end(),
                                      [](const CStockRecord& record) { return record.m_volume != 0; })
                              ? 1
                              : 0;
    return header;
}

void CStockData::ParseHeader(std::string_view line)
{
    struct Column {
        const char* name;
        int CStockData::*flag;
    };
    static const Column kColumns[] = {
        {"Date", &CStockData::m_hasDate},
        {"Open", &CStockData::m_hasOpen},
        {"High", &CStockData::m_hasHigh},
        {"Low", &CStockData::m_hasLow},
        {"Close", &CStockData::m_hasClose},
        {"Volume", &CStockData::m_hasVolume},
        {"Adj. Close*", &CStockData::m_hasAdjClose},
    };
    crv::Tokenizer fields(line);
    std::string_view field;
    bool more = true;
    while (more) {
        more = fields.NextToken(field, ',');
        for (const Column& column : kColumns)
            if (field == column.name)
                this->*column.flag = 1;
    }
}

void CStockData::ParseLine(std::string_view line)
{
    crv::Tokenizer fields(line);
    bool more = true;
    std::string_view token;
    CStockRecord record;

    if (m_hasDate) {
        more = fields.NextToken(token, '-');
        if (!ReadDateNumber(token, record.m_day))
            return;
        fields.NextToken(token, '-');
        if (IsNumber(token))
            return;
        record.m_month = crv::MonthFromName(token);
        if (record.m_month == 0)
            return;
        fields.NextToken(token, ',');
        if (!ReadDateNumber(token, record.m_year))
            return;
    }
    // Open, high and low must each be followed by another field.
    double* const leadingPrices[] = {&record.m_open, &record.m_high, &record.m_low};
    const int leadingFlags[] = {m_hasOpen, m_hasHigh, m_hasLow};
    for (int i = 0; i < 3; ++i) {
        if (!leadingFlags[i])
            continue;
        more = fields.NextToken(token, ',');
        if (!ReadPrice(token, *leadingPrices[i]) || !more)
            return;
    }
    if (m_hasClose) {
        more = fields.NextToken(token, ',');
        if (!ReadPrice(token, record.m_close))
            return;
    }
    if (m_hasVolume) {
        if (!more)
            return;
        more = fields.NextToken(token, ',');
        if (!IsNumber(token))
            return;
        record.m_volume = ToInteger(token);
    }
    if (m_hasAdjClose) {
        if (!more)
            return;
        fields.NextToken(token, '\0');
        if (!ReadPrice(token, record.m_adjClose))
            return;
    }
    record.SetAdjustmentRatio();
    m_records.push_back(record);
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

std::string CStockData::FormatLine(const CStockRecord& record) const
{
    std::string line;
    // A comma before every field but the first.
    const auto separate = [&line] {
        if (!line.empty())
            line += ',';
    };
    if (m_hasDate)
        crv::AppendFormatted(line, "%d-%s-%0*d", record.m_day, crv::MonthName(record.m_month),
                             crv::FileYearDigits(record.m_year), crv::FileYear(record.m_year));
    const std::pair<int, double> prices[] = {
        {m_hasOpen, record.m_open}, {m_hasHigh, record.m_high}, {m_hasLow, record.m_low}, {m_hasClose, record.m_close}};
    for (const auto& [has, price] : prices) {
        if (has) {
            separate();
            crv::AppendFormatted(line, "%.2f", price);
        }
    }
    if (m_hasVolume) {
        separate();
        crv::AppendFormatted(line, "%" PRId64, record.m_volume);
    }
    if (m_hasAdjClose) {
        separate();
        crv::AppendFormatted(line, "%.2f", record.m_adjClose);
    }
    line += '\n';
    return line;
}

void CStockData::SetSameColumnsAs(const CStockData& other)
{
    m_hasDate = other.m_hasDate;
    m_hasOpen = other.m_hasOpen;
    m_hasHigh = other.m_hasHigh;
    m_hasLow = other.m_hasLow;
    m_hasClose = other.m_hasClose;
    m_hasVolume = other.m_hasVolume;
    m_hasAdjClose = other.m_hasAdjClose;
}
