// The main view's preset-file commands and settings lock against the
// simulated device over loopback TCP, through the view's own link: the
// preset menu's commands as OnCommand runs them with the choosers answered,
// and the lock button, as the device receives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/UnEncryption.h"
#include "app/VeltroView.h"
#include "app/ViewMenus.h"
#include "controls/BitButton.h"
#include "doc/AllPresetsFile.h"
#include "doc/VeltroDoc.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SettingsLock.h"
#include "model/InitData.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "tests/app/preset_images.h"
#include "tests/app/sim_view_fixture.h"
#include "tests/support/simlink/TempFolder.h"

namespace {

constexpr int kIdLock = 1415;
constexpr int kIdPresetName = 2770;

// The view as the program makes it, linked to the module over loopback TCP
// (no USB device), its device state read and the transfer window gone.
class ViewFilesWire : public SimViewTest {
protected:
    void PrepareProgram() override {
        CreateProgramFonts();
        g_bDataLocked = 0;
        g_bJustUnlocked = 0;
        g_bLockCommandUsed = 0;
        g_strDataPassword.clear();
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SimViewTest::SetUp());
        hid.Unplug();
        device.SetImage(0, PageSafeImage(1));
        StartView();
        ASSERT_TRUE(Ready());
    }
    void TearDown() override {
        SimViewTest::TearDown();
        g_bDataLocked = 0;
        g_bJustUnlocked = 0;
        g_bLockCommandUsed = 0;
        g_strDataPassword.clear();
    }

    void Use(const DeviceImage& image) {
        {
            std::lock_guard guard(g_ModelMutex);
            g_LiveImage = image;
        }
        doc->m_KTVData.LoadDeviceImage(g_LiveImage, 0);
    }
    static DeviceImage Live() {
        std::lock_guard guard(g_ModelMutex);
        return g_LiveImage;
    }
    std::string FilePath(const std::string& name) const { return files.path + "/" + name; }
    static std::size_t FileSize(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {}).size();
    }
    // A transfer the view started has ended and the view is usable again.
    bool TransferDone() {
        return WaitFor([&] { return !g_bTransferBusy && view->isEnabled(); });
    }
    std::size_t NameGroups(int output) const {
        return log.Count(
            {"tcp in", "class=A1", "type=4 index=" + std::to_string(output) + " group=36 "});
    }

    TempFolder files;
};

using ViewPresetFilesWire = ViewFilesWire;
using ViewLockWire = ViewFilesWire;

// "Load PC Presets File": the device's live preset becomes the file's
// image, named with the file's ASCII characters.
TEST_F(ViewPresetFilesWire, LoadPresetFileMakesTheDevicesLivePresetTheFiles) {
    const DeviceImage before = Live();
    Use(PageSafeImage(11));
    ASSERT_EQ(doc->SaveFile(PcFile::Preset, FilePath("Tune A中.zqas")), 1);
    Use(before);

    ask.AnswerFile(FilePath("Tune A中.zqas"));
    view->OnCommand(kCmdLoadPresetFile);
    const DeviceImage expected = Live();
    EXPECT_EQ(PresetNameText(expected), "Tune A");
    EXPECT_TRUE(SamePresetRecords(expected, PageSafeImage(11)));
    ASSERT_TRUE(WaitFor([&] {
        const DeviceImage live = device.Image(0);
        return SamePresetRecords(live, expected) && PresetNameText(live) == "Tune A";
    }));
    ASSERT_TRUE(TransferDone());
    EXPECT_EQ(qobject_cast<CBitButton*>(view->Control(kIdPresetName))->text(),
              QString::fromUtf8("Tune A中"));
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
}

// "Load All Presets": the device's six stored presets and its live preset
// become the file's.
TEST_F(ViewPresetFilesWire, LoadAllPresetsMakesTheDevicesPresetsTheFiles) {
    std::array<DeviceImage, kStoredPresets> stored;
    for (int k = 0; k < kStoredPresets; ++k) {
        DeviceImage& image = stored[static_cast<std::size_t>(k)];
        image = PageSafeImage(30 + static_cast<unsigned>(k));
        const std::string name = "Slot " + std::to_string(k + 1);
        std::fill_n(image.begin(), PresetName::kSize, 0);
        std::copy(name.begin(), name.end(), image.begin());
    }
    const DeviceImage live = PageSafeImage(40);
    {
        std::lock_guard guard(g_ModelMutex);
        g_StoredImage = stored;
    }
    const DeviceImage before = Live();
    Use(live);
    ASSERT_EQ(doc->SaveFile(PcFile::AllPresets, FilePath("Bank.zqaa")), 1);
    Use(before);

    ask.AnswerFile(FilePath("Bank.zqaa"));
    view->OnCommand(kCmdLoadAllPresets);
    ASSERT_TRUE(WaitFor([&] { return DeviceHoldsPresets(device, stored, live); }));
    ASSERT_TRUE(TransferDone());
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
}

// "Save All Presets": the file is asked for first, and once the device's
// presets arrived it holds them.
TEST_F(ViewPresetFilesWire, SaveAllPresetsWritesAFileEqualToTheDevicesPresets) {
    for (int k = 1; k <= kStoredPresets; ++k) {
        device.SetImage(k, PageSafeImage(60 + static_cast<unsigned>(k)));
    }
    ask.AnswerFile(FilePath("Device"));
    view->OnCommand(kCmdSaveAllPresets);
    ASSERT_EQ(ask.FileRequests().size(), 1u);
    EXPECT_TRUE(ask.FileRequests()[0].save);
    const std::string path = FilePath("Device.zqaa");
    ASSERT_TRUE(WaitFor([&] { return FileSize(path) == AllPresetsFile::kFileSize; }));
    ASSERT_TRUE(TransferDone());
    ASSERT_NO_FATAL_FAILURE(ExpectStoredPresetsReadBack(*doc, path, device));
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
}

// The lock button with "ab12CD": the twelve name groups reach the device
// with the mark, output 1's with the password; the unlock sends them again
// with the mark cleared.
TEST_F(ViewLockWire, TheLockButtonSendsTheTwelveNameGroups) {
    std::string typed = "ab12CD";
    ModalHandler answer([&](QDialog& shown) {
        auto& dialog = static_cast<CUnEncryption&>(shown);
        dialog.PasswordEdit().setText(QString::fromStdString(typed));
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    });
    auto& lock = *qobject_cast<CBitButton*>(view->Control(kIdLock));
    const auto marked = [&](std::uint8_t mark) {
        const DeviceImage image = device.Image(0);
        for (int j = 0; j < OutRecord::kCount; ++j) {
            if (OutRecordOf(image, j)[OutRecord::kLockMark] != mark) {
                return false;
            }
        }
        return true;
    };
    std::array<std::size_t, OutRecord::kCount> groups{};
    for (int j = 0; j < OutRecord::kCount; ++j) {
        groups[static_cast<std::size_t>(j)] = NameGroups(j);
    }
    QTest::mouseClick(&lock, Qt::LeftButton);
    ASSERT_EQ(g_bDataLocked, 1);
    ASSERT_TRUE(WaitFor([&] { return marked(0x21); }));
    for (int j = 0; j < OutRecord::kCount; ++j) {
        EXPECT_EQ(NameGroups(j), groups[static_cast<std::size_t>(j)] + 1) << j;
    }
    const DeviceImage locked = device.Image(0);
    const auto first = OutRecordOf(locked, 0);
    EXPECT_EQ(std::string(first.begin() + 290, first.begin() + 296), "ab12CD");

    QTest::mouseClick(&lock, Qt::LeftButton);
    ASSERT_EQ(g_bDataLocked, 0);
    ASSERT_TRUE(WaitFor([&] { return marked(0x20); }));
    EXPECT_EQ(answer.Count(), 2);
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
}

}  // namespace
