#include "tool/SettingsOverride.h"

#include "settings/ChartSettings.h"
#include "settings/MemoryProfile.h"
#include "settings/SettingsFields.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace crv {

namespace {

// A memory profile that also keeps the sections in the order they were first written.
class OrderedProfile : public MemoryProfile {
public:
    bool WriteInt(const std::string& section, const std::string& key, int value) override
    {
        Note(section);
        return MemoryProfile::WriteInt(section, key, value);
    }
    bool WriteString(const std::string& section, const std::string& key, const std::string& value) override
    {
        Note(section);
        return MemoryProfile::WriteString(section, key, value);
    }

    std::vector<std::string> m_sections;

private:
    // Each section is noted once, at its first write, so a search by key alone goes through the
    // sections in a fixed order.
    void Note(const std::string& section)
    {
        if (std::find(m_sections.begin(), m_sections.end(), section) == m_sections.end())
            m_sections.push_back(section);
    }
};

bool ParseInt(const std::string& text, int& value)
{
    if (text.empty())
        return false;
    // strtol sets errno on overflow but does not clear it, so an old value would look like a
    // failure.
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // The comparison with the int limits matters where long is wider than int: 3000000000 fits a
    // 64-bit long but is refused here.
    if (*end != '\0' || errno != 0 || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

} // namespace

std::string ApplySettingsOverride(CChartSettings& settings, const std::string& assignment)
{
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0)
        return "expected KEY=VALUE, got \"" + assignment + "\"";
    std::string key = assignment.substr(0, equals);
    const std::string value = assignment.substr(equals + 1);

    // The settings' own profile layout says which keys exist and where.
    OrderedProfile profile;
    settings.SaveSettings(profile);
    std::vector<std::string> sections;
    const std::size_t slash = key.find('/');
    if (slash != std::string::npos) {
        const std::string section = key.substr(0, slash);
        key = key.substr(slash + 1);
        if (profile.Contains(section, key))
            sections.push_back(section);
    } else {
        for (const std::string& section : profile.m_sections)
            if (profile.Contains(section, key))
                sections.push_back(section);
    }
    if (sections.empty())
        return "unknown settings key \"" + assignment.substr(0, equals) + "\"";
    if (sections.size() > 1)
        return "the key \"" + key + "\" is in both \"" + sections[0] + "\" and \"" + sections[1] +
               "\"; write SECTION/KEY";

    const bool isText = std::any_of(kSettingsFields.begin(), kSettingsFields.end(), [&](const auto& field) {
        return field.text != nullptr && sections[0] == field.section && key == field.key;
    });
    if (isText) {
        profile.WriteString(sections[0], key, value);
    } else {
        int number = 0;
        if (!ParseInt(value, number))
            return "\"" + value + "\" is not a whole number (key \"" + key + "\")";
        profile.WriteInt(sections[0], key, number);
    }
    settings.LoadSettings(profile);
    settings.LoadQuoteServer(profile);
    return "";
}

} // namespace crv
