#include "settings/MemoryProfile.h"

#include <cstdlib>

namespace crv {

int MemoryProfile::GetInt(const std::string& section, const std::string& key, int defaultValue) const
{
    const auto it = m_values.find({section, key});
    if (it == m_values.end())
        return defaultValue;
    // A string value read as an integer converts its leading digits, as the registry layer does.
    return it->second.isInt ? it->second.number : std::atoi(it->second.text.c_str());
}

std::string MemoryProfile::GetString(const std::string& section, const std::string& key,
                                     const std::string& defaultValue) const
{
    const auto it = m_values.find({section, key});
    if (it == m_values.end())
        return defaultValue;
    return it->second.isInt ? std::to_string(it->second.number) : it->second.text;
}

bool MemoryProfile::WriteInt(const std::string& section, const std::string& key, int value)
{
    if (m_failWrites) {
        m_lostWrites = true;
        return false;
    }
    m_values[{section, key}] = Value{true, value, {}};
    return true;
}

bool MemoryProfile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    if (m_failWrites) {
        m_lostWrites = true;
        return false;
    }
    m_values[{section, key}] = Value{false, 0, value};
    return true;
}

bool MemoryProfile::DeleteKey(const std::string& section, const std::string& key)
{
    if (m_failWrites) {
        m_lostWrites = true;
        return false;
    }
    m_values.erase({section, key});
    return true;
}

bool MemoryProfile::Contains(const std::string& section, const std::string& key) const
{
    return m_values.count({section, key}) != 0;
}

FileError MemoryProfile::Flush()
{
    if (!m_lostWrites)
        return {};
    m_lostWrites = false;
    return {"the settings held in memory", "the store is read-only"};
}

} // namespace crv
