#pragma once

#include "settings/Profile.h"

#include <QSettings>
#include <QString>

#include <memory>

namespace crv {

// The application's profile: QSettings of organisation and application "Corvane"
// (the registry key Software\Corvane\Corvane on Windows, an INI file elsewhere).
class QSettingsProfile : public Profile {
public:
    QSettingsProfile();
    // A profile kept in the given INI file (tests, tools).
    explicit QSettingsProfile(const QString& iniPath);

    int GetInt(const std::string& section, const std::string& key, int defaultValue) const override;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue = {}) const override;
    bool WriteInt(const std::string& section, const std::string& key, int value) override;
    bool WriteString(const std::string& section, const std::string& key, const std::string& value) override;
    bool DeleteKey(const std::string& section, const std::string& key) override;
    std::optional<std::vector<std::string>> KeysOf(const std::string& section) const override;

    // Writes pending changes to permanent storage. The store is replaced only once
    // completely written, so a failure leaves the previous one as it was; the
    // changes stay pending and the next flush tries again.
    FileError Flush() override;
    // An INI file gets the mode 0600 now and after every flush; the native store of
    // Windows (the user's own registry key) and of macOS is private already.
    bool KeepPrivate() override;

private:
    std::unique_ptr<QSettings> Open() const;
    // Gives the file the mode 0600; true for a store that is no file.
    bool RestrictToOwner() const;

    QString m_iniPath; // empty for the native store
    mutable std::unique_ptr<QSettings> m_settings;
    bool m_lostWrites = false;
    bool m_private = false;
};

} // namespace crv
