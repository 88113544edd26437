#pragma once

#include "settings/Profile.h"

#include <QSettings>

// The application's profile: QSettings of organisation and application "Corvane"
// (the registry key Software\Corvane\Corvane on Windows, an INI file elsewhere).
class CQSettingsProfile : public Profile {
public:
    CQSettingsProfile();
    // A profile kept in the given INI file (tests, tools).
    explicit CQSettingsProfile(const QString& iniPath);

    int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) const override;
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue = {}) const override;
    bool WriteProfileInt(const std::string& section, const std::string& key, int value) override;
    bool WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value) override;

    // Writes pending changes to permanent storage; false when that failed.
    bool Flush();

private:
    mutable QSettings m_settings;
};
