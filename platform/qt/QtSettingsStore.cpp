#include "platform/qt/QtSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <span>
#include <thread>

#include "doc/FileBytes.h"
#include "doc/FileDescriptor.h"
#include "doc/PathParts.h"
#include "platform/core/Deadline.h"

namespace {

// Far above what the settings hold (a few hundred bytes): a larger file is
// not the program's, and is neither read nor replaced.
constexpr std::size_t kMaxFileBytes = 1u << 20;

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

// Keeps the settings writes of other programs out while this one reads,
// changes and saves the file, as QSettings did with a lock file beside it:
// an flock on the file's folder, which a save never replaces. It waits a
// second at most, then goes on without.
class FolderHold {
public:
    explicit FolderHold(const std::string& file)
        : m_folder(::open(PathParts::FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        const Deadline deadline(std::chrono::seconds(1));
        while (m_folder.Get() >= 0 && ::flock(m_folder.Get(), LOCK_EX | LOCK_NB) != 0 &&
               errno == EWOULDBLOCK && !deadline.Passed()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

private:
    FileDescriptor m_folder;  // the hold ends with its close
};

}  // namespace

QtSettingsStore::QtSettingsStore() : QtSettingsStore(DefaultPath()) {}

QtSettingsStore::QtSettingsStore(const QString& filePath)
    : m_path(filePath), m_file(QFile::encodeName(filePath).toStdString()) {
    Load();
}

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
    return m_path;
}

QtSettingsStore::FileState QtSettingsStore::Load() {
    const auto bytes = ReadFileBytes(m_file, kMaxFileBytes);
    if (bytes) {
        m_values = SettingsIni::Read(QByteArrayView(bytes->data(), std::ssize(*bytes)));
        return FileState::Read;
    }
    struct stat info {};
    if (::stat(m_file.c_str(), &info) != 0 && errno == ENOENT) {
        m_values.clear();
        return FileState::Missing;
    }
    return FileState::Unreadable;
}

bool QtSettingsStore::Save() const {
    std::error_code ignored;
    std::filesystem::create_directories(PathParts::FolderOf(m_file), ignored);
    const QByteArray text = SettingsIni::Write(m_values);
    return ReplaceFileBytes(m_file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              static_cast<std::size_t>(text.size())));
}

std::string QtSettingsStore::ReadString(std::string_view key, std::string_view name,
                                        std::string_view fallback) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_values.find(Path(key, name));
    return found != m_values.end() ? found->second.toStdString() : std::string(fallback);
}

int QtSettingsStore::ReadInt(std::string_view key, std::string_view name, int fallback) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_values.find(Path(key, name));
    bool ok = false;
    const int value = found != m_values.end() ? found->second.trimmed().toInt(&ok) : 0;
    return ok ? value : fallback;
}

bool QtSettingsStore::WriteString(std::string_view key, std::string_view name,
                                  std::string_view value) {
    std::lock_guard lock(m_mutex);
    const FolderHold hold(m_file);
    const QString path = Path(key, name);
    const QString text = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    // Every write replaces the whole file; a value the file already holds is
    // not written again. The file is read afresh first, so "holds" means on
    // the disk, and what other programs wrote since stays.
    const FileState state = Load();
    const auto stored = m_values.find(path);
    if (state == FileState::Read && stored != m_values.end() && stored->second == text) {
        return true;
    }
    m_values[path] = text;
    return state != FileState::Unreadable && Save();
}

bool QtSettingsStore::WriteInt(std::string_view key, std::string_view name, int value) {
    return WriteString(key, name, std::to_string(value));
}

void QtSettingsStore::Remove(std::string_view key, std::string_view name) {
    std::lock_guard lock(m_mutex);
    const FolderHold hold(m_file);
    const FileState state = Load();
    if (m_values.erase(Path(key, name)) > 0 && state == FileState::Read) {
        Save();
    }
}

std::vector<std::string> QtSettingsStore::Names(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    // The values right in the key's section, not those of sections below it.
    const QString prefix = Escape(key) + u'/';
    std::vector<std::string> names;
    for (auto at = m_values.lower_bound(prefix);
         at != m_values.end() && at->first.startsWith(prefix); ++at) {
        const QString name = at->first.mid(prefix.size());
        if (!name.contains(u'/')) {
            names.push_back(Unescape(name));
        }
    }
    return names;
}
