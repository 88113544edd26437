#include "shell/RecentFileList.h"

#include "settings/Profile.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "Recent File List";

// Slots count from 0 and keys from 1, so slot 0 is stored under "File1".
std::string KeyFor(int slot)
{
    return "File" + std::to_string(slot + 1);
}

} // namespace

namespace crv {

void RecentFileList::Add(const std::string& path)
{
    if (path.empty() || m_size <= 0)
        return;
    const auto existing = std::find(m_entries.begin(), m_entries.end(), path);
    if (existing != m_entries.end())
        m_entries.erase(existing);
    m_entries.insert(m_entries.begin(), path);
    if (m_entries.size() > static_cast<std::size_t>(m_size))
        m_entries.resize(static_cast<std::size_t>(m_size));
}

void RecentFileList::Remove(std::size_t index)
{
    if (index < m_entries.size())
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
}

void RecentFileList::Load(const Profile& profile)
{
    m_entries.clear();
    for (int slot = 0; slot < m_size; ++slot) {
        std::string path = profile.GetString(kSection, KeyFor(slot), "");
        if (!path.empty() && std::find(m_entries.begin(), m_entries.end(), path) == m_entries.end())
            m_entries.push_back(std::move(path));
    }
}

bool RecentFileList::Save(Profile& profile) const
{
    bool ok = true;
    for (int slot = 0; slot < m_size; ++slot) {
        const std::size_t index = static_cast<std::size_t>(slot);
        // A slot without a file has no key, not an empty one.
        ok = (index < m_entries.size() ? profile.WriteString(kSection, KeyFor(slot), m_entries[index])
                                       : profile.DeleteKey(kSection, KeyFor(slot))) &&
             ok;
    }
    return ok;
}

} // namespace crv
