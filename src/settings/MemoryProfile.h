#pragma once

#include "settings/Profile.h"

#include <string>
#include <unordered_map>

namespace crv {

// A profile held in memory: for tests and for tools that must not touch the user's settings.
// Integers and strings share one store, as in the registry a value has one type at a time.
class MemoryProfile : public Profile {
public:
    int GetInt(const std::string& section, const std::string& key, int defaultValue) const override;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue = {}) const override;
    bool WriteInt(const std::string& section, const std::string& key, int value) override;
    bool WriteString(const std::string& section, const std::string& key, const std::string& value) override;
    bool DeleteKey(const std::string& section, const std::string& key) override;
    std::optional<std::vector<std::string>> KeysOf(const std::string& section) const override;

    // Fails when a write has failed since the last flush.
    FileError Flush() override;

    bool Contains(const std::string& section, const std::string& key) const;
    std::size_t Size() const { return m_size; }

    // When set, every write fails (a read-only store).
    bool m_failWrites = false;

private:
    bool m_lostWrites = false;
    struct Value {
        bool isInt = false;
        int number = 0;
        std::string text;
    };
    // Sections of keys, found by hash: the profile fuzz target reads every stored key
    // for each input, and a miss seldom compares a name. A hash of our own keeps
    // libstdc++ from comparing every name of a map of up to 20 instead; as its call is
    // not noexcept, each name's hash is kept with it, so a lookup compares a name only
    // when the hashes match.
    struct NameHash {
        std::size_t operator()(const std::string& name) const { return std::hash<std::string>{}(name); }
    };
    using Section = std::unordered_map<std::string, Value, NameHash>;
    std::unordered_map<std::string, Section, NameHash> m_sections;
    std::size_t m_size = 0;

    const Value* Find(const std::string& section, const std::string& key) const;
    void Store(const std::string& section, const std::string& key, Value value);
};

} // namespace crv
