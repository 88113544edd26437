#pragma once

#include "platform/AtomicFile.h"

#include <optional>
#include <string>
#include <vector>

namespace crv {

// The per-user settings store: sections of named integer and string values.
// The application keeps them with QSettings; tests use MemoryProfile.
class Profile {
public:
    virtual ~Profile() = default;

    virtual int GetInt(const std::string& section, const std::string& key, int defaultValue) const = 0;
    virtual std::string GetString(const std::string& section, const std::string& key,
                                  const std::string& defaultValue = {}) const = 0;
    // Return false when the value could not be stored.
    virtual bool WriteInt(const std::string& section, const std::string& key, int value) = 0;
    virtual bool WriteString(const std::string& section, const std::string& key, const std::string& value) = 0;
    // Removes the value, if there is one. Returns false when it could not be removed.
    virtual bool DeleteKey(const std::string& section, const std::string& key) = 0;
    // The names of the section's values, in no order; nothing when the store cannot list
    // them. A reader of numbered keys then knows where the stored ones end.
    virtual std::optional<std::vector<std::string>> KeysOf(const std::string& section) const { return std::nullopt; }
    // Puts every value written so far into permanent storage. Returns what failed,
    // empty when every value written since the last flush is stored.
    virtual FileError Flush() { return {}; }
    // Keeps the store readable by its owner only from now on, before a secret goes
    // into it. False when that cannot be made sure of (the secret must then stay out).
    virtual bool KeepPrivate() { return true; }
};

} // namespace crv
