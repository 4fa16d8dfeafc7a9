#include "platform/qt/QtSettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

// QSettings reads '/' and '\' in a key as group separators; escape them (and
// the escape character) so any value name stays one name.
QString Escape(std::string_view text) {
    QString out;
    for (QChar c : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) {
        if (c == u'%') {
            out += u"%25";
        } else if (c == u'/') {
            out += u"%2F";
        } else if (c == u'\\') {
            out += u"%5C";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Unescape(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("%2F"), QStringLiteral("/"))
        .replace(QStringLiteral("%5C"), QStringLiteral("\\"))
        .replace(QStringLiteral("%25"), QStringLiteral("%"));
    return out.toStdString();
}

QString Path(std::string_view key, std::string_view name) {
    return Escape(key) + u'/' + Escape(name);
}

}  // namespace

QtSettingsStore::QtSettingsStore() : QtSettingsStore(DefaultPath()) {}

QtSettingsStore::QtSettingsStore(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::DefaultPath() {
    const QString dir = qEnvironmentVariable("VELTRO_CONFIG_DIR");
    if (!dir.isEmpty()) {
        return QDir(dir).filePath(QStringLiteral("veltro.ini"));
    }
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("veltro/veltro.ini"));
}

QString QtSettingsStore::FilePath() const {
    std::lock_guard lock(m_mutex);
    return m_settings->fileName();
}

std::string QtSettingsStore::ReadString(std::string_view key, std::string_view name,
                                        std::string_view fallback) const {
    std::lock_guard lock(m_mutex);
    const QVariant value = m_settings->value(Path(key, name));
    return value.isValid() ? value.toString().toStdString() : std::string(fallback);
}

int QtSettingsStore::ReadInt(std::string_view key, std::string_view name, int fallback) const {
    std::lock_guard lock(m_mutex);
    bool ok = false;
    const int value = m_settings->value(Path(key, name)).toString().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool QtSettingsStore::WriteString(std::string_view key, std::string_view name,
                                  std::string_view value) {
    std::lock_guard lock(m_mutex);
    const QString path = Path(key, name);
    const QString text = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    // Every write replaces the whole file; a value the file already holds is
    // not written again. The file is read afresh first (and a write still
    // pending is tried), so "holds" means on the disk, not only in memory.
    m_settings->sync();
    if (m_settings->status() == QSettings::NoError) {
        const QVariant stored = m_settings->value(path);
        if (stored.isValid() && stored.toString() == text) {
            return true;
        }
    }
    m_settings->setValue(path, text);
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

bool QtSettingsStore::WriteInt(std::string_view key, std::string_view name, int value) {
    return WriteString(key, name, std::to_string(value));
}

void QtSettingsStore::Remove(std::string_view key, std::string_view name) {
    std::lock_guard lock(m_mutex);
    m_settings->remove(Path(key, name));
    m_settings->sync();
}

std::vector<std::string> QtSettingsStore::Names(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    m_settings->beginGroup(Escape(key));
    const QStringList keys = m_settings->childKeys();
    m_settings->endGroup();
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(keys.size()));
    for (const QString& k : keys) {
        names.push_back(Unescape(k));
    }
    return names;
}
