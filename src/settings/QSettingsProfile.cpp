#include "settings/QSettingsProfile.h"

namespace {

QString PathOf(const std::string& section, const std::string& key)
{
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

} // namespace

CQSettingsProfile::CQSettingsProfile()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane"), QStringLiteral("Corvane"))
{
}

CQSettingsProfile::CQSettingsProfile(const QString& iniPath) : m_settings(iniPath, QSettings::IniFormat) {}

int CQSettingsProfile::GetProfileInt(const std::string& section, const std::string& key, int defaultValue) const
{
    const QVariant value = m_settings.value(PathOf(section, key));
    if (!value.isValid())
        return defaultValue;
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : defaultValue;
}

std::string CQSettingsProfile::GetProfileString(const std::string& section, const std::string& key,
                                                const std::string& defaultValue) const
{
    const QVariant value = m_settings.value(PathOf(section, key));
    return value.isValid() ? value.toString().toStdString() : defaultValue;
}

bool CQSettingsProfile::WriteProfileInt(const std::string& section, const std::string& key, int value)
{
    if (!m_settings.isWritable())
        return false;
    m_settings.setValue(PathOf(section, key), value);
    return true;
}

bool CQSettingsProfile::WriteProfileString(const std::string& section, const std::string& key,
                                           const std::string& value)
{
    if (!m_settings.isWritable())
        return false;
    m_settings.setValue(PathOf(section, key), QString::fromStdString(value));
    return true;
}

bool CQSettingsProfile::Flush()
{
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}
