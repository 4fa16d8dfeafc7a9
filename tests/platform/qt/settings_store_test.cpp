#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "platform/qt/QtSettingsStore.h"

TEST(QtSettingsStore, RoundTripThroughTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/veltro.ini"));
    {
        QtSettingsStore store(path);
        EXPECT_TRUE(store.WriteString("DspMcu", "Language", "Chinese"));
        EXPECT_TRUE(store.WriteInt("Line_Set", "Mode", -7));
        EXPECT_TRUE(store.WriteString("PC_File", "Path", "/home/u/预置/a b.zqas"));
        EXPECT_TRUE(store.WriteString("USB", "/dev/hidraw3", "0"));
        EXPECT_TRUE(store.WriteString("USB", "gone", "0"));
        store.Remove("USB", "gone");
    }
    QtSettingsStore again(path);
    EXPECT_EQ(again.ReadString("DspMcu", "Language", "x"), "Chinese");
    EXPECT_EQ(again.ReadInt("Line_Set", "Mode", 0), -7);
    EXPECT_EQ(again.ReadString("PC_File", "Path", ""), "/home/u/预置/a b.zqas");
    EXPECT_EQ(again.ReadString("DspMcu", "Missing", "fallback"), "fallback");
    EXPECT_EQ(again.ReadInt("DspMcu", "Language", 5), 5);  // not a number
    EXPECT_EQ(again.Names("USB"), std::vector<std::string>{"/dev/hidraw3"});
}

TEST(QtSettingsStore, FolderFromTheEnvironment) {
    QTemporaryDir dir;
    setenv("VELTRO_CONFIG_DIR", dir.path().toUtf8().constData(), 1);
    EXPECT_EQ(QtSettingsStore::DefaultPath(), dir.filePath(QStringLiteral("veltro.ini")));
    QtSettingsStore store;
    EXPECT_TRUE(store.WriteString("DspMcu", "Language", "English"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("veltro.ini"))));
    unsetenv("VELTRO_CONFIG_DIR");
    EXPECT_TRUE(QtSettingsStore::DefaultPath().endsWith(QStringLiteral("/veltro/veltro.ini")));
}

TEST(QtSettingsStore, AWriteThatCannotReachTheDiskFails) {
    QTemporaryDir dir;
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
    EXPECT_EQ(fileId(), changed);

    QtSettingsStore other(path);
    ASSERT_TRUE(other.WriteString("DspMcu", "Language", "Chinese, from elsewhere"));
    EXPECT_TRUE(store.WriteString("DspMcu", "Language", "English"));
    EXPECT_EQ(QtSettingsStore(path).ReadString("DspMcu", "Language", ""), "English");
}
