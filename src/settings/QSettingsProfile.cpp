#include "settings/QSettingsProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace crv {

namespace {

// QSettings takes the slash as a group separator, so the section becomes a group holding the key.
QString PathOf(const std::string& section, const std::string& key)
{
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

} // namespace

QSettingsProfile::QSettingsProfile() : m_settings(Open()) {}

QSettingsProfile::QSettingsProfile(const QString& iniPath) : m_iniPath(iniPath), m_settings(Open()) {}

std::unique_ptr<QSettings> QSettingsProfile::Open() const
{
    if (!m_iniPath.isEmpty())
        return std::make_unique<QSettings>(m_iniPath, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane"),
                                       QStringLiteral("Corvane"));
}

int QSettingsProfile::GetInt(const std::string& section, const std::string& key, int defaultValue) const
{
    const QVariant value = m_settings->value(PathOf(section, key));
    if (!value.isValid())
        return defaultValue;
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : defaultValue;
}

std::string QSettingsProfile::GetString(const std::string& section, const std::string& key,
                                        const std::string& defaultValue) const
{
    const QVariant value = m_settings->value(PathOf(section, key));
    return value.isValid() ? value.toString().toStdString() : defaultValue;
}

bool QSettingsProfile::WriteInt(const std::string& section, const std::string& key, int value)
{
    if (!m_settings->isWritable()) {
        m_lostWrites = true;
        return false;
    }
    m_settings->setValue(PathOf(section, key), value);
    return true;
}

bool QSettingsProfile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    if (!m_settings->isWritable()) {
        m_lostWrites = true;
        return false;
    }
    m_settings->setValue(PathOf(section, key), QString::fromStdString(value));
    return true;
}

bool QSettingsProfile::DeleteKey(const std::string& section, const std::string& key)
{
    if (!m_settings->isWritable()) {
        m_lostWrites = true;
        return false;
    }
    m_settings->remove(PathOf(section, key));
    return true;
}

std::optional<std::vector<std::string>> QSettingsProfile::KeysOf(const std::string& section) const
{
    m_settings->beginGroup(QString::fromStdString(section));
    const QStringList names = m_settings->childKeys();
    m_settings->endGroup();
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names)
        keys.push_back(name.toStdString());
    return keys;
}

bool QSettingsProfile::RestrictToOwner() const
{
#ifdef _WIN32
    if (m_settings->format() == QSettings::NativeFormat)
        return true; // the user's own registry key, not a file
#endif
    const QString path = m_settings->fileName();
    if (!QFileInfo::exists(path)) {
        // An empty private file first: the store's own writes keep its permissions.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool QSettingsProfile::KeepPrivate()
{
    m_private = true;
    // The file exists before the secret goes in, so that it is written into a private file.
    m_settings->sync();
    return RestrictToOwner();
}

FileError QSettingsProfile::Flush()
{
    // QSettings keeps its first error for good. Its pending changes live in a cache
    // shared by every QSettings of the same file, so a fresh object takes them over
    // (and writes them as it opens) with a clean status.
    if (m_settings->status() != QSettings::NoError)
        m_settings = Open();
    m_settings->sync();
    if (m_private)
        RestrictToOwner();
    const bool lost = m_lostWrites;
    m_lostWrites = false;
    if (m_settings->status() == QSettings::NoError && !lost)
        return {};
    return {m_settings->fileName().toStdString(),
            lost ? "the settings store is read-only"
                 : "it could not be written (the disk may be full, or the file or its folder read-only)"};
}

} // namespace crv
