#include "settings/MemoryProfile.h"

#include <cstdlib>

namespace crv {

const MemoryProfile::Value* MemoryProfile::Find(const std::string& section, const std::string& key) const
{
    const auto inSection = m_sections.find(section);
    if (inSection == m_sections.end())
        return nullptr;
    const auto it = inSection->second.find(key);
    return it == inSection->second.end() ? nullptr : &it->second;
}

void MemoryProfile::Store(const std::string& section, const std::string& key, Value value)
{
    Section& values = m_sections[section];
    const auto [it, added] = values.insert_or_assign(key, std::move(value));
    m_size += added ? 1 : 0;
}

int MemoryProfile::GetInt(const std::string& section, const std::string& key, int defaultValue) const
{
    const Value* value = Find(section, key);
    if (value == nullptr)
        return defaultValue;
    // A string value read as an integer converts its leading digits, as the registry layer does.
    return value->isInt ? value->number : std::atoi(value->text.c_str());
}

std::string MemoryProfile::GetString(const std::string& section, const std::string& key,
                                     const std::string& defaultValue) const
{
    const Value* value = Find(section, key);
    if (value == nullptr)
        return defaultValue;
    return value->isInt ? std::to_string(value->number) : value->text;
}

bool MemoryProfile::WriteInt(const std::string& section, const std::string& key, int value)
{
    if (m_failWrites) {
        m_lostWrites = true;
        return false;
    }
    Store(section, key, Value{true, value, {}});
    return true;
}

bool MemoryProfile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    if (m_failWrites) {
        m_lostWrites = true;
        return false;
    }
    Store(section, key, Value{false, 0, value});
    return true;
}

bool MemoryProfile::DeleteKey(const std::string& section, const std::string& key)
{
    if (m_failWrites) {
        m_lostWrites = true;
        return false;
    }
    const auto inSection = m_sections.find(section);
    if (inSection != m_sections.end() && inSection->second.erase(key) != 0) {
        --m_size;
        if (inSection->second.empty())
            m_sections.erase(inSection);
    }
    return true;
}

std::optional<std::vector<std::string>> MemoryProfile::KeysOf(const std::string& section) const
{
    std::vector<std::string> keys;
    const auto inSection = m_sections.find(section);
    if (inSection != m_sections.end())
        for (const auto& [key, value] : inSection->second)
            keys.push_back(key);
    return keys;
}

bool MemoryProfile::Contains(const std::string& section, const std::string& key) const
{
    return Find(section, key) != nullptr;
}

FileError MemoryProfile::Flush()
{
    if (!m_lostWrites)
        return {};
    m_lostWrites = false;
    return {"the settings held in memory", "the store is read-only"};
}

} // namespace crv
