/*
 * Checks QtSettingsStore, which keeps string and integer values under a key and a name in an INI
 * file at a given or default path. Writes report whether the file was updated. Reads fall back to
 * a default when a value is absent, or for integers when it is not a number. The file must match
 * QSettings' own INI output byte for byte and is replaced only when a value changes. Anything at
 * the path other than a regular file is left alone while values stay in memory, and owner, group
 * and mode survive a rewrite.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/qt/QtSettingsStore.h"

TEST(QtSettingsStore, RoundTripThroughTheFile) {
    QTemporaryDir dir;
    // The sub folder does not exist yet, so the successful first write shows that the store
    // creates it.
    const QString path = dir.filePath(QStringLiteral("sub/veltro.ini"));
    {
        QtSettingsStore store(path);
        EXPECT_TRUE(store.WriteString("DspMcu", "Language", "Chinese"));
        EXPECT_TRUE(store.WriteInt("Line_Set", "Mode", -7));
        EXPECT_TRUE(store.WriteString("PC_File", "Path", "/home/u/预置/a b.zqas"));
        EXPECT_TRUE(store.WriteString("USB", "/dev/hidraw3", "0"));
        EXPECT_TRUE(store.WriteString("USB", "gone", "0"));
        // After the removal, Names("USB") on a fresh store lists only the name with slashes, kept
        // whole as one name.
        store.Remove("USB", "gone");
    }
    QtSettingsStore again(path);
    EXPECT_EQ(again.ReadString("DspMcu", "Language", "x"), "Chinese");
    EXPECT_EQ(again.ReadInt("Line_Set", "Mode", 0), -7);
    EXPECT_EQ(again.ReadString("PC_File", "Path", ""), "/home/u/预置/a b.zqas");
    EXPECT_EQ(again.ReadString("DspMcu", "Missing", "fallback"), "fallback");
    // The stored Chinese is not a number, so the integer read yields its fallback 5 rather than 0.
    EXPECT_EQ(again.ReadInt("DspMcu", "Language", 5), 5);  // not a number
    EXPECT_EQ(again.Names("USB"), std::vector<std::string>{"/dev/hidraw3"});
}

TEST(QtSettingsStore, FolderFromTheEnvironment) {
    QTemporaryDir dir;
    // The last argument 1 overwrites any value already set, so DefaultPath must point into this
    // temporary folder.
    setenv("VELTRO_CONFIG_DIR", dir.path().toUtf8().constData(), 1);
    EXPECT_EQ(QtSettingsStore::DefaultPath(), dir.filePath(QStringLiteral("veltro.ini")));
    QtSettingsStore store;
    EXPECT_TRUE(store.WriteString("DspMcu", "Language", "English"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("veltro.ini"))));
    unsetenv("VELTRO_CONFIG_DIR");
    // Once the variable is unset, only the tail of the default path is checked.
    EXPECT_TRUE(QtSettingsStore::DefaultPath().endsWith(QStringLiteral("/veltro/veltro.ini")));
}

TEST(QtSettingsStore, AWriteThatCannotReachTheDiskFails) {
    QTemporaryDir dir;
    // A regular file named file stands where a folder is needed, so nothing can be created under
    // it and the write must return false.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QtSettingsStore store(dir.filePath(QStringLiteral("file/veltro.ini")));
    EXPECT_FALSE(store.WriteString("DspMcu", "Language", "English"));
}

// Each write replaces the file (a new file renamed over the old one): a write
// of the value the file holds leaves it alone, while one the file lost
// since (another writer) is written again.
TEST(QtSettingsStore, OnlyAChangeRewritesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("veltro.ini"));
    // Returns the inode at the path, or 0 when it is absent; a new file renamed over the old one
    // has a new inode, so a changed id means a rewrite.
    const auto fileId = [&] {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
    };
    QtSettingsStore store(path);
    ASSERT_TRUE(store.WriteString("DspMcu", "Language", "English"));
    const auto written = fileId();
    ASSERT_NE(written, 0u);
    EXPECT_TRUE(store.WriteString("DspMcu", "Language", "English"));
    EXPECT_TRUE(store.WriteInt("DspMcu", "Mode", 3));
    const auto changed = fileId();
    EXPECT_NE(changed, written);
    EXPECT_TRUE(store.WriteInt("DspMcu", "Mode", 3));
    // Writing Mode 3 a second time keeps the inode, so an unchanged value skips the rewrite.
    EXPECT_EQ(fileId(), changed);

    QtSettingsStore other(path);
    ASSERT_TRUE(other.WriteString("DspMcu", "Language", "Chinese, from elsewhere"));
    EXPECT_TRUE(store.WriteString("DspMcu", "Language", "English"));
    // A fresh store reads the file itself, so English must be on disk again and not only in the
    // first store's memory.
    EXPECT_EQ(QtSettingsStore(path).ReadString("DspMcu", "Language", ""), "English");
}

namespace {

// The value names as the store writes them to QSettings' keys.
QString KeyOf(const std::string& key, const std::string& name) {
    // % is escaped first so the %2F and %5C added after it are not escaped again: a/b% becomes
    // a%2Fb%25.
    const auto escape = [](const std::string& text) {
        return QString::fromStdString(text)
            .replace(u'%', QStringLiteral("%25"))
            .replace(u'/', QStringLiteral("%2F"))
            .replace(u'\\', QStringLiteral("%5C"));
    };
    return escape(key) + u'/' + escape(name);
}

struct Stored {
    std::string key;
    std::string name;
    std::string value;
};

// Texts that QSettings escapes, quotes or marks in its own way.
const std::vector<Stored>& TrickyValues() {
    using namespace std::string_literals;
    // The controls value is split after \x01 and \x7f so the hex escapes stop there, and its s
    // suffix keeps the embedded NUL in the std::string.
    static const std::vector<Stored> values{
        {"DspMcu", "Language", "Chinese"},
        {"PC_File", "Path", "/home/u/预置/a b.zqas"},
        {"USB", "/dev/hidraw3", "0"},
        {"Odd", "spaces", "  at both ends  "},
        {"Odd", "marks", "a;b,c=d \"q\" back\\slash"},
        {"Odd", "at", "@Variant(x)"},
        {"Odd", "atat", "@@"},
        {"Odd", "marked", "@String(x)"},
        {"Odd", "controls",
         "tab\there\nnew\rreturn\x01"
         "1f\x7f\0"
         "2 end"s},
        {"Odd", "empty", ""},
        {"Odd", "emoji", "\xF0\x9F\x8E\x9B knob"},
        {"名 键%", "名字 with space\\", "值"},
        {"General", "x", "a section QSettings names in its own way"},
    };
    return values;
}

}  // namespace

// The file stays in QSettings' own INI form: what QSettings wrote (earlier
// versions of the program wrote it so) reads the same here, and what is
// written here reads the same in QSettings.
TEST(QtSettingsStore, TheFileIsInQSettingsOwnIniForm) {
    QTemporaryDir dir;
    const QString byQt = dir.filePath(QStringLiteral("by-qt.ini"));
    {
        QSettings qt(byQt, QSettings::IniFormat);
        for (const Stored& s : TrickyValues()) {
            qt.setValue(KeyOf(s.key, s.name), QString::fromStdString(s.value));
        }
        // sync writes the file and sets status, so a failed write surfaces here before anything is
        // compared.
        qt.sync();
        ASSERT_EQ(qt.status(), QSettings::NoError);
    }
    const QString byStore = dir.filePath(QStringLiteral("by-store.ini"));
    {
        QtSettingsStore store(byStore);
        for (const Stored& s : TrickyValues()) {
            ASSERT_TRUE(store.WriteString(s.key, s.name, s.value));
        }
    }
    // Each store reads QSettings' file and its own, and QSettings reads the store's file, so every
    // value must survive both directions.
    const QtSettingsStore readsQt(byQt);
    const QtSettingsStore readsStore(byStore);
    QSettings qt(byStore, QSettings::IniFormat);
    for (const Stored& s : TrickyValues()) {
        SCOPED_TRACE(s.key + "/" + s.name);
        EXPECT_EQ(readsQt.ReadString(s.key, s.name, "missing"), s.value);
        EXPECT_EQ(readsStore.ReadString(s.key, s.name, "missing"), s.value);
        EXPECT_EQ(qt.value(KeyOf(s.key, s.name)).toString().toStdString(), s.value);
    }
    const auto bytesOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Byte-for-byte equality means the store follows QSettings' quoting, escaping and ordering
    // exactly, not just its meaning.
    EXPECT_EQ(bytesOf(byStore).toStdString(), bytesOf(byQt).toStdString());
    EXPECT_EQ(readsQt.Names("Odd"), readsStore.Names("Odd"));
    EXPECT_EQ(readsQt.Names("USB"), std::vector<std::string>{"/dev/hidraw3"});
}

// A link to something that is no file (a device, as a link to /dev/null
// turns the settings off; a pipe, a socket, a folder), or that thing in the
// file's place, is never replaced: the settings are then kept for this run
// only, and nothing is shown.
TEST(QtSettingsStore, NothingButARegularFileIsReplaced) {
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> make;
        bool (*is)(mode_t);
    };
    const Case cases[] = {
        {"a device (a copy of /dev/null)",
         [](const std::string& node) {
             // mknod of a character device usually needs privilege; a failure is reported below
             // and the case skipped.
             return ::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
         },
         [](mode_t m) { return S_ISCHR(m); }},
        {"a named pipe", [](const std::string& node) { return ::mkfifo(node.c_str(), 0600) == 0; },
         [](mode_t m) { return S_ISFIFO(m); }},
        {"a socket",
         [](const std::string& node) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // strncpy copies at most one byte less than the buffer, so the zeroed address keeps a
             // terminating zero.
             std::strncpy(address.sun_path, node.c_str(), sizeof address.sun_path - 1);
             const bool bound =
                 ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
             ::close(fd);
             return bound;
         },
         [](mode_t m) { return S_ISSOCK(m); }},
        {"a folder", [](const std::string& node) { return ::mkdir(node.c_str(), 0700) == 0; },
         [](mode_t m) { return S_ISDIR(m); }},
    };
    for (const Case& c : cases) {
        for (const bool linked : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (linked ? ", linked to" : ", in place"));
            QTemporaryDir dir;
            const QString ini = dir.filePath(QStringLiteral("veltro.ini"));
            const std::string node =
                QFile::encodeName(linked ? dir.filePath(QStringLiteral("node")) : ini)
                    .toStdString();
            if (!c.make(node)) {
                ADD_FAILURE() << "not made here: " << std::strerror(errno);
                continue;
            }
            if (linked) {
                // The target is relative, so the link resolves to node in the same folder.
                ASSERT_TRUE(QFile::link(QStringLiteral("node"), ini));
            }
            // Every entry is listed, hidden ones included, so the comparison below also catches a
            // temporary file left behind.
            const QStringList before = QDir(dir.path())
                                           .entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot);

            QtSettingsStore store(ini);
            EXPECT_FALSE(store.WriteString("DspMcu", "Language", "Chinese"));
            // The write failed, yet the value is still read back from memory for this run.
            EXPECT_EQ(store.ReadString("DspMcu", "Language", ""), "Chinese");
            struct stat info {};
            // lstat does not follow links, so this sees the node's own type, which must be
            // unchanged.
            ASSERT_EQ(::lstat(node.c_str(), &info), 0);
            EXPECT_TRUE(c.is(info.st_mode));
            EXPECT_EQ(QFileInfo(ini).isSymLink(), linked);
            EXPECT_EQ(QDir(dir.path())
                          .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot),
                      before);
        }
    }
}

// Written by root (the set-up runs the program so), the user's settings
// file stays the user's.
TEST(QtSettingsStore, TheFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("veltro.ini"));
    const std::string file = QFile::encodeName(ini).toStdString();
    ASSERT_TRUE(QtSettingsStore(ini).WriteString("DspMcu", "Language", "English"));
    // Ids and a mode that a fresh file written by root would not get, so a rewrite that dropped
    // them shows.
    ASSERT_EQ(::chown(file.c_str(), 4321, 8765), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);

    QtSettingsStore store(ini);
    ASSERT_TRUE(store.WriteString("DspMcu", "Language", "Chinese"));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 8765u);
    // Masking with 07777 keeps only the permission and special bits, dropping the file type.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(QtSettingsStore(ini).ReadString("DspMcu", "Language", ""), "Chinese");
}
