#include "export/ExportChoices.h"

#include "export/ExportField.h"
#include "settings/Profile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace crv {

namespace {

constexpr const char kSection[] = "export";
constexpr const char kFieldSection[] = "fields";
// More chosen fields than any dialog would hold: a count beyond it is an edited profile.
constexpr int kMaxStoredFields = 4096;

int ReadChoice(const Profile& profile, const char* key, int defaultValue, int last)
{
    const int value = profile.GetInt(kSection, key, defaultValue);
    return (value < 0 || value > last) ? defaultValue : value;
}

// How many of the first `count` positions may have a key of their own: one more than the
// last numbered key the section holds below `count`, or all of them when the store
// cannot list its keys. The positions after it are missing and read as the default.
int PositionsToRead(const Profile& profile, const std::string& section, int count)
{
    const std::optional<std::vector<std::string>> keys = profile.KeysOf(section);
    if (!keys)
        return count;
    int last = -1;
    for (const std::string& key : *keys) {
        int position = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), position);
        // Only the key a position is read under: "7", not "07" or "-0".
        if (error == std::errc{} && end == key.data() + key.size() && position >= 0 && position < count &&
            std::to_string(position) == key)
            last = std::max(last, position);
    }
    return last + 1;
}

} // namespace

void ExportChoices::Load(const Profile& profile, const std::string& defaultFolder)
{
    m_folder = profile.GetString(kSection, "folder", "");
    if (m_folder.empty())
        m_folder = defaultFolder;
    m_fileMode = ReadChoice(profile, "files", kMultipleFiles, kSingleFile);
    m_delimiter = ReadChoice(profile, "delim", kComma, kTab);
    m_singleName = profile.GetString(kSection, "single", "export.csv");
    m_fields.clear();
    // An edited profile may ask for thousands of fields, most of them without a key.
    const int count = std::clamp(profile.GetInt(kSection, "fields", 0), 0, kMaxStoredFields);
    const std::string fieldSection = kFieldSection;
    const int read = PositionsToRead(profile, fieldSection, count);
    for (int i = 0; i < read; ++i) {
        const int code = profile.GetInt(fieldSection, std::to_string(i), kExportOpen);
        if (IsExportField(code))
            m_fields.push_back(code);
    }
    m_fields.insert(m_fields.end(), static_cast<std::size_t>(count - read), kExportOpen);
    m_days = profile.GetString(kSection, "days", "510");
    m_order = ReadChoice(profile, "order", kDescending, kDescending);
}

bool ExportChoices::Save(Profile& profile) const
{
    bool ok = true;
    ok &= profile.WriteString(kSection, "folder", m_folder);
    ok &= profile.WriteInt(kSection, "files", m_fileMode);
    ok &= profile.WriteInt(kSection, "delim", m_delimiter);
    ok &= profile.WriteString(kSection, "single", m_singleName);
    ok &= profile.WriteString(kSection, "days", m_days);
    ok &= profile.WriteInt(kSection, "order", m_order);
    ok &= profile.WriteInt(kSection, "fields", static_cast<int>(m_fields.size()));
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        ok &= profile.WriteInt(kFieldSection, std::to_string(i), m_fields[i]);
    return ok;
}

char ExportChoices::DelimiterChar() const
{
    switch (m_delimiter) {
    case kSpace:
        return ' ';
    case kTab:
        return '\t';
    default:
        return ',';
    }
}

int ExportChoices::DaysCount() const
{
    // atoi without its undefined overflow: the value saturates instead.
    std::size_t i = 0;
    while (i < m_days.size() && std::isspace(static_cast<unsigned char>(m_days[i])))
        ++i;
    bool negative = false;
    if (i < m_days.size() && (m_days[i] == '+' || m_days[i] == '-'))
        negative = m_days[i++] == '-';
    long long value = 0;
    for (; i < m_days.size() && std::isdigit(static_cast<unsigned char>(m_days[i])); ++i) {
        value = value * 10 + (m_days[i] - '0');
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

std::string ExportChoices::MultipleFileExtension() const
{
    const std::size_t dot = m_singleName.find('.');
    return dot == std::string::npos ? std::string(".csv") : m_singleName.substr(dot);
}

std::string DefaultExportFolder(const std::string& dataFolder)
{
    return (std::filesystem::path(dataFolder) / "Export").string();
}

} // namespace crv
