#pragma once

#include <string>
#include <vector>

namespace crv {
class Profile;

// The File menu's list of recently opened charts, newest first, kept in the
// profile section "Recent File List" under "File1" .. "FileN".
class RecentFileList {
public:
    explicit RecentFileList(int size = 4) : m_size(size) {}

    // Puts path at the top; an entry for the same file moves up instead of
    // appearing twice; the oldest entry falls off when the list is full.
    void Add(const std::string& path);
    // Drops entry index (0 = newest); out-of-range indexes are ignored.
    void Remove(std::size_t index);

    const std::vector<std::string>& Entries() const { return m_entries; }
    int Size() const { return m_size; }

    // Reads "File1".."FileN"; empty values are skipped.
    void Load(const Profile& profile);
    // Writes the slots that hold a file and removes the keys of the others. False when
    // a write failed.
    bool Save(Profile& profile) const;

private:
    int m_size;
    std::vector<std::string> m_entries;
};

} // namespace crv
