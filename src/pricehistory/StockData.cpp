#include "pricehistory/StockData.h"

#include "platform/LineReader.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::int64_t LastWriteTime(std::FILE* file)
{
#ifdef _WIN32
    struct _stat64 info;
    if (_fstat64(_fileno(file), &info) != 0)
        return 0;
#else
    struct stat info;
    if (fstat(fileno(file), &info) != 0)
        return 0;
#endif
    return static_cast<std::int64_t>(info.st_mtime);
}

// A price field: must be a plain number and not zero.
bool ReadPrice(const std::string& token, double& value)
{
    if (!CStockData::IsNumber(token.c_str()))
        return false;
    value = std::atof(token.c_str());
    return value != 0;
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
    m_fileTime = LastWriteTime(file.get());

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
    if (m_records.capacity() > m_records.size() + m_records.size() / 4)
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
    std::string token;
    CStockRecord record;

    if (m_hasDate) {
        more = NextToken(token, cursor, '-');
        if (!IsNumber(token.c_str()))
            return;
        record.m_day = std::atoi(token.c_str());
        NextToken(token, cursor, '-');
        if (IsNumber(token.c_str()))
            return;
        record.m_month = MonthFromName(token.c_str());
        if (record.m_month == 0)
            return;
        NextToken(token, cursor, ',');
        if (!IsNumber(token.c_str()))
            return;
        record.m_year = std::atoi(token.c_str());
    }
    // Open, high and low must each be followed by another field.
    double* const leadingPrices[] = {&record.m_open, &record.m_high, &record.m_low};
    const int leadingFlags[] = {m_hasOpen, m_hasHigh, m_hasLow};
    for (int i = 0; i < 3; ++i) {
        if (!leadingFlags[i])
            continue;
        more = NextToken(token, cursor, ',');
        if (!ReadPrice(token, *leadingPrices[i]) || !more)
            return;
    }
    if (m_hasClose) {
        more = NextToken(token, cursor, ',');
        if (!ReadPrice(token, record.m_close))
            return;
    }
    if (m_hasVolume) {
        if (!more)
            return;
        more = NextToken(token, cursor, ',');
        if (!IsNumber(token.c_str()))
            return;
        record.m_volume = std::atoll(token.c_str());
    }
    if (m_hasAdjClose) {
        if (!more)
            return;
        NextToken(token, cursor, '\0');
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
    int digits = 0;
    int points = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9')
            ++digits;
        else if (*p == '.' && points == 0)
            ++points;
        else
            return 0;
    }
    return digits > 0 ? 1 : 0;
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
