// The main view's preset-file commands, remembered settings and settings
// lock, with no device to link to: the preset menu's commands through
// OnCommand with the choosers answered, what start-up loads and stores, and
// the lock button with what the view hides while the settings are locked.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "app/DocumentsFolder.h"
#include "app/Encryption.h"
#include "app/LanguageChoice.h"
#include "app/UnEncryption.h"
#include "app/UpgradeDlg.h"
#include "app/VeltroView.h"
#include "app/ViewMenus.h"
#include "controls/BitButton.h"
#include "controls/ControlMessages.h"
#include "controls/NumEdit.h"
#include "device/FirmwareUpdate.h"
#include "device/LinkController.h"
#include "device/LinkOptions.h"
#include "doc/PresetFile.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SettingsLock.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "model/DefaultMix.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/input/GainDlg.h"
#include "pages/input/MixInPutCom.h"
#include "pages/input/RouteMixCom.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ModalDialog.h"
#include "tests/app/preset_images.h"
#include "tests/support/simlink/TempFolder.h"
#include "view_fixture.h"

namespace view_preset_files_test {

namespace fs = std::filesystem;

constexpr int kIdLock = 1415;
constexpr int kIdPageArea = 1368;
constexpr int kIdPresetName = 2770;
constexpr int kIdHiddenEdit = 1002;
constexpr int kIdMixPage = 2855;
constexpr int kIdPresetMenu = 8801;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A started view over a fresh model with no device, the settings in memory
// and a temporary folder for the files.
class ViewFilesTest : public QuietViewTest<> {
protected:
    void PrepareProgram() override {
        g_bDataLocked = 0;
        g_bJustUnlocked = 0;
        g_bLockCommandUsed = 0;
        g_bPresetModified = 0;
        g_strDataPassword.clear();
        g_strLanguage.clear();
        g_strFirmwarePath.clear();
        g_LiveImage.fill(0);
    }
    void TearDown() override {
        QuietViewTest::TearDown();
        g_bDataLocked = 0;
        g_bJustUnlocked = 0;
        g_bLockCommandUsed = 0;
        g_strDataPassword.clear();
        g_strFirmwarePath.clear();
    }

    // Start-up, and the start-up connect finding nothing.
    void Start() {
        MakeView();
        view->show();  // a view made again in a shown window
        QCoreApplication::processEvents();
    }

    // The live image and the model become image.
    void Use(const DeviceImage& image) {
        {
            std::lock_guard guard(g_ModelMutex);
            g_LiveImage = image;
        }
        doc->m_KTVData.LoadDeviceImage(g_LiveImage, 0);
    }
    std::string FilePath(const std::string& name) const { return files.path + "/" + name; }
    // A single-preset file of image, as the program writes it.
    std::string PresetFileOf(const DeviceImage& image, const std::string& name) {
        Use(image);
        const std::string path = FilePath(name);
        EXPECT_EQ(doc->SaveFile(PcFile::Preset, path), 1);
        return path;
    }
    static std::string LiveName() {
        std::lock_guard guard(g_ModelMutex);
        return PresetNameText(g_LiveImage);
    }

    CBitButton& Button(int id) const { return *qobject_cast<CBitButton*>(view->Control(id)); }
    QWidget& PageArea() const { return *view->Control(kIdPageArea); }
    CEncryption& LockPicture() const { return *PageArea().findChild<CEncryption*>(); }
    // The mix page's edit of input k on output j shows the model's level.
    bool MixPageShowsModel() const {
        for (int j = 0; j < OutRecord::kCount; ++j) {
            for (int k = 1; k <= OutRecord::kMixSources; ++k) {
                if (view->MixPage().Column(j)->Edit(k).GetValue() !=
                    doc->m_KTVData.GetOutData(j)->GetMixIn(k)) {
                    return false;
                }
            }
        }
        return true;
    }

    // Every output strip shown (1) or every one hidden (0).
    bool StripsShown(bool shown) const {
        for (int j = 0; j < OutRecord::kCount; ++j) {
            if (view->Strip(j).isVisible() != shown) {
                return false;
            }
        }
        return true;
    }

    TempFolder files;
};

using ViewPresetFiles = ViewFilesTest;
using ViewLock = ViewFilesTest;

// --- Start-up's settings ---

// Start-up reads the stored firmware file, its folder and the language
// before the language is chosen, and the curve setting; the language has one
// writer, which stores the firmware values with it.
TEST_F(ViewPresetFiles, StartUpLoadsTheStoredSettings) {
    settings.WriteString("DspMcu", "Name", "/opt/fw/dsp.bin");
    settings.WriteString("DspMcu", "Path", files.path);
    settings.WriteString("DspMcu", "Language", "Chinese");
    settings.WriteString("PC_File", "Hex", files.path);
    settings.WriteString("Line_Set", "Line_Set", "3");
    Start();
    EXPECT_EQ(g_strFirmwarePath, "/opt/fw/dsp.bin");
    EXPECT_EQ(g_bChinese, 1);
    EXPECT_EQ(view->Folders().Folder(FolderSettings::kFirmwareFiles), files.path);
    EXPECT_EQ(g_nLineSet, 3);
    g_nLineSet = 1;

    // The language switch stores all three values through the one writer.
    view->ToggleLanguage(1);
    EXPECT_EQ(settings.ReadString("DspMcu", "Language", ""), "English");
    EXPECT_EQ(settings.ReadString("DspMcu", "Name", ""), "/opt/fw/dsp.bin");
    EXPECT_EQ(settings.ReadString("DspMcu", "Path", ""), files.path);
}

// With nothing stored, "DspMcu" is created holding the current values, the
// language stored is the one the locale chose, and the folder and curve keys
// are created with their defaults.
TEST_F(ViewPresetFiles, AFirstStartCreatesTheKeys) {
    g_bChinese = 1;
    Start();
    EXPECT_EQ(settings.ReadString("DspMcu", "Language", ""), "Chinese");
    EXPECT_EQ(g_bChinese, 1);
    EXPECT_EQ(settings.ReadString("DspMcu", "Name", "?"), "");
    for (const char* name : {"File_Path", "AllFile_Path", "Map_Path", "Hex"}) {
        EXPECT_EQ(settings.ReadString("PC_File", name, ""), UserDocumentsFolder()) << name;
    }
    EXPECT_EQ(settings.ReadString("Line_Set", "Line_Set", ""), "1");
}

// A firmware file chosen in the update dialog stays remembered, with its
// folder, when the language switch stores the firmware settings again.
TEST_F(ViewPresetFiles, AFirmwareFileBrowsedInTheUpdateIsKeptByTheLanguageSwitch) {
    settings.WriteString("DspMcu", "Language", "English");
    Start();
    TempFolder firmware;
    const std::string path = firmware.path + "/dsp.bin";
    std::ofstream(path) << "WMCU";
    ask.AnswerFile(path);
    ModalHandler browse([](QDialog& shown) {
        auto& dialog = static_cast<CUpgradeDlg&>(shown);
        dialog.OnBrowse();
        QTest::mouseClick(&dialog.QuitButton(), Qt::LeftButton);
    });
    view->RunFirmwareUpdate();
    EXPECT_EQ(browse.Count(), 1);
    EXPECT_EQ(g_strFirmwarePath, path);

    view->ToggleLanguage(1);
    EXPECT_EQ(settings.ReadString("DspMcu", "Name", ""), path);
    EXPECT_EQ(settings.ReadString("DspMcu", "Path", ""), firmware.path);
    EXPECT_EQ(settings.ReadString("PC_File", "Hex", ""), firmware.path);
    EXPECT_EQ(view->Folders().Folder(FolderSettings::kFirmwareFiles), firmware.path);
}

// --- The preset menu's file commands ---

// "Load PC Presets File" from the preset menu with no device: the pages and
// the name button show the file, nothing is queued, nothing shown.
TEST_F(ViewPresetFiles, LoadPresetFileWithNoDeviceLoadsPagesAndName) {
    settings.WriteString("DspMcu", "Language", "English");
    Start();
    const std::string path = PresetFileOf(PageSafeImage(3), "Tune中文.zqas");
    Use(PageSafeImage(4));
    view->RefreshAllPages();
    // Chosen from the preset menu: the command comes back posted.
    ask.PickMenu(kCmdLoadPresetFile);
    ask.AnswerFile(path);
    QTest::mouseClick(qobject_cast<QAbstractButton*>(view->Control(kIdPresetMenu)), Qt::LeftButton);
    QCoreApplication::processEvents();  // the command, which posts the lock state
    ASSERT_EQ(ask.FileRequests().size(), 1u);
    QCoreApplication::processEvents();  // the lock state reloads the pages

    EXPECT_EQ(LiveName(), "Tune");
    EXPECT_EQ(Button(kIdPresetName).text(), Q("Tune中文"));
    EXPECT_EQ(Button(kIdPresetName).GetCheck(), 1);
    EXPECT_EQ(qobject_cast<QLineEdit*>(view->Control(kIdHiddenEdit))->text(), Q("Tune中文"));
    EXPECT_TRUE(MixPageShowsModel());
    EXPECT_EQ(doc->m_KTVData.GetOutData(5)->GetMixIn(3), (3 + 35 + 6) % 101);
    EXPECT_EQ(view->Controller().PendingPackets(), 0);
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
    EXPECT_TRUE(PageArea().isVisible());
    EXPECT_EQ(g_bPresetModified, 0);
}

// "Save PC Presets File" names the preset after the file; "Load All
// Presets" puts the file's presets on the pages; a cancelled chooser does
// nothing at all.
TEST_F(ViewPresetFiles, SaveAndLoadAllThroughTheMenu) {
    settings.WriteString("DspMcu", "Language", "English");
    Start();
    Use(PageSafeImage(6));
    g_bPresetModified = 1;
    ask.AnswerFile(FilePath("Stage"));
    view->OnCommand(kCmdSavePresetFile);
    EXPECT_TRUE(fs::exists(FilePath("Stage.zqas")));
    EXPECT_EQ(Button(kIdPresetName).text(), Q("Stage"));
    EXPECT_EQ(g_bPresetModified, 0);

    DeviceImage all = PageSafeImage(7);
    std::fill_n(all.begin(), PresetName::kSize, 0);
    std::copy_n("Bank 7", 6, all.begin());
    Use(all);
    ASSERT_EQ(doc->SaveFile(PcFile::AllPresets, FilePath("All.zqaa")), 1);
    Use(PageSafeImage(8));
    view->RefreshAllPages();
    ask.AnswerFile(FilePath("All.zqaa"));
    view->OnCommand(kCmdLoadAllPresets);
    QCoreApplication::processEvents();
    EXPECT_TRUE(SamePresetRecords(g_LiveImage, all));
    EXPECT_TRUE(MixPageShowsModel());
    EXPECT_EQ(Button(kIdPresetName).text(), Q("Bank 7"));
    EXPECT_EQ(view->Controller().PendingPackets(), 0);
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();

    const auto requests = ask.FileRequests().size();
    const DeviceImage before = g_LiveImage;
    for (const int command : {kCmdLoadPresetFile, kCmdLoadAllPresets, kCmdSavePresetFile}) {
        view->OnCommand(command);  // cancelled
    }
    EXPECT_EQ(ask.FileRequests().size(), requests + 3);
    EXPECT_TRUE(g_LiveImage == before);
    EXPECT_EQ(Button(kIdPresetName).text(), Q("Bank 7"));
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
}

// The output page's map buttons save the outputs' positions into a map file
// in the remembered folder and read them back onto every output.
TEST_F(ViewPresetFiles, TheOutputPagesMapButtonsSaveAndReadAMapFile) {
    Start();
    {
        std::lock_guard guard(g_ModelMutex);
        for (int j = 0; j < OutRecord::kCount; ++j) {
            g_OutputAssign[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(j + 1);
        }
    }
    ask.AnswerFile(FilePath("Car"));
    view->OutputPage().Receiver().SendMessage(WM_COMMAND, COutputDlg::kMapSaveId, 0);
    ASSERT_TRUE(fs::exists(FilePath("Car.rxvc")));
    EXPECT_EQ(settings.ReadString("PC_File", "Map_Path", ""), files.path);

    {
        std::lock_guard guard(g_ModelMutex);
        g_OutputAssign.fill(0);
    }
    ask.AnswerFile(FilePath("Car.rxvc"));
    view->OutputPage().Receiver().SendMessage(WM_COMMAND, COutputDlg::kMapReadId, 0);
    for (int j = 0; j < OutRecord::kCount; ++j) {
        EXPECT_EQ(g_OutSpkPos[static_cast<std::size_t>(j)], j + 1) << j;
        EXPECT_EQ(doc->m_KTVData.GetOutData(j)->GetSpeakerPos(), j + 1) << j;
    }
    ASSERT_EQ(ask.FileRequests().size(), 2u);
    EXPECT_EQ(ask.FileRequests()[1].folder, files.path);
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
}

// A locked file read hides the page area once the posted lock state runs,
// and the password from the file opens it.
TEST_F(ViewPresetFiles, ALockedFileHidesThePagesUntilItsPasswordOpensThem) {
    settings.WriteString("DspMcu", "Language", "English");
    Start();
    DeviceImage locked = PageSafeImage(9, OutRecord::kLocked);
    std::copy_n("zz9Q8w", 6, locked.begin() + 1738);
    const std::string path = PresetFileOf(locked, "Locked.zqas");
    Use(PageSafeImage(10));
    ask.AnswerFile(path);
    view->OnCommand(kCmdLoadPresetFile);
    EXPECT_EQ(g_bDataLocked, 1);
    EXPECT_TRUE(PageArea().isVisible());  // until the posted message runs
    QCoreApplication::processEvents();
    EXPECT_FALSE(PageArea().isVisible());
    EXPECT_EQ(g_strDataPassword, "zz9Q8w");
    EXPECT_EQ(Button(kIdLock).GetCheck(), 1);
    EXPECT_EQ(view->BackgroundId(), 1209);

    ModalHandler unlock([](QDialog& shown) {
        auto& dialog = static_cast<CUnEncryption&>(shown);
        dialog.PasswordEdit().setText("zz9Q8w");
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(&Button(kIdLock), Qt::LeftButton);
    EXPECT_EQ(unlock.Count(), 1);
    EXPECT_EQ(g_bDataLocked, 0);
    EXPECT_TRUE(PageArea().isVisible());
}

// --- The settings lock at the view ---

// The lock button locks with "ab12CD": the page area, the mix page and the
// lock picture hidden, the master strip kept, the button's checked face and
// the locked background; unlocking shows the page the mixer button chose.
// A cancel leaves the button as the lock state is.
TEST_F(ViewLock, TheLockButtonHidesAndShowsThePageArea) {
    const struct {
        int chinese;
        int unchecked, checked, background;
    } languages[] = {{0, 1129, 1131, 1209}, {1, 1125, 1127, 1208}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.chinese);
        settings.WriteString("DspMcu", "Language", language.chinese ? "Chinese" : "English");
        Start();
        view->OnCommand(kIdMixPage);  // the mix page shows
        ASSERT_TRUE(view->MixPage().isVisible());
        CBitButton& lock = Button(kIdLock);
        EXPECT_EQ(lock.ChosenId(), language.unchecked);

        std::string typed = "ab12CD";
        ModalHandler answer([&](QDialog& shown) {
            auto& dialog = static_cast<CUnEncryption&>(shown);
            dialog.PasswordEdit().setText(Q(typed));
            QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
        });
        QTest::mouseClick(&lock, Qt::LeftButton);
        EXPECT_EQ(g_bDataLocked, 1);
        EXPECT_FALSE(PageArea().isVisible());
        EXPECT_FALSE(view->MixPage().isVisible());
        EXPECT_TRUE(StripsShown(false));
        EXPECT_TRUE(LockPicture().isHidden());
        EXPECT_TRUE(view->MasterStrip().isVisible());
        EXPECT_EQ(lock.GetCheck(), 1);
        EXPECT_EQ(lock.ChosenId(), language.checked);
        EXPECT_EQ(view->BackgroundId(), language.background);

        typed = "AB12cd";  // the wrong case: still locked
        QTest::mouseClick(&lock, Qt::LeftButton);
        EXPECT_EQ(g_bDataLocked, 1);
        EXPECT_FALSE(PageArea().isVisible());
        EXPECT_EQ(lock.GetCheck(), 1);

        typed = "ab12CD";
        QTest::mouseClick(&lock, Qt::LeftButton);
        EXPECT_EQ(answer.Count(), 3);
        EXPECT_EQ(g_bDataLocked, 0);
        EXPECT_TRUE(PageArea().isVisible());
        EXPECT_TRUE(view->MixPage().isVisible());
        EXPECT_TRUE(StripsShown(true));
        EXPECT_TRUE(LockPicture().isHidden());
        EXPECT_EQ(lock.GetCheck(), 0);

        {
            ModalHandler cancel([](QDialog& shown) {
                QTest::mouseClick(&static_cast<CUnEncryption&>(shown).ThirdButton(),
                                  Qt::LeftButton);
            });
            QTest::mouseClick(&lock, Qt::LeftButton);
        }
        EXPECT_EQ(g_bDataLocked, 0);
        EXPECT_EQ(lock.GetCheck(), 0);
        EXPECT_TRUE(PageArea().isVisible());
        view.reset();
        ask.Clear();
    }
}

// A locked preset whose password is spaces opens only by the reset: every
// output keeps its position, and its mix column, its strip and the model all
// show that position's mix, not the factory record's bytes.
TEST_F(ViewLock, TheResetShowsEachPositionsMixOnColumnsAndStrips) {
    Start();
    DeviceImage locked = PageSafeImage(12, OutRecord::kLocked);
    std::fill_n(locked.begin() + 1738, 6, ' ');
    Use(locked);
    for (int j = 0; j < OutRecord::kCount; ++j) {
        g_OutSpkPos[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(j + 3);
    }
    g_bDataLocked = 1;  // as a file read leaves it
    view->SettingsLock().OnApplyLockState();
    ASSERT_FALSE(PageArea().isVisible());
    ASSERT_TRUE(StripsShown(false));

    ModalHandler reset([](QDialog& shown) {
        QTest::mouseClick(&static_cast<CUnEncryption&>(shown).ThirdButton(), Qt::LeftButton);
    });
    QTest::mouseClick(&Button(kIdLock), Qt::LeftButton);
    EXPECT_EQ(reset.Count(), 1);
    EXPECT_EQ(g_bDataLocked, 0);
    EXPECT_EQ(Button(kIdLock).GetCheck(), 0);
    EXPECT_TRUE(PageArea().isVisible());
    EXPECT_TRUE(StripsShown(true));
    for (int j = 0; j < OutRecord::kCount; ++j) {
        const auto& mix = g_DefaultMix[static_cast<std::size_t>(j + 3)];
        EXPECT_EQ(g_OutSpkPos[static_cast<std::size_t>(j)], j + 3);
        for (int k = 1; k <= OutRecord::kMixSources; ++k) {
            const int level = mix[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(doc->m_KTVData.GetOutData(j)->GetMixIn(k), level) << j << " " << k;
            EXPECT_EQ(view->Strip(j).MixInput(k), level != 0 ? 1 : 0) << j << " " << k;
        }
    }
    EXPECT_TRUE(MixPageShowsModel());
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
}

// The lock picture lies hidden over the whole page area.
TEST_F(ViewLock, TheLockPictureIsMadeHiddenOverThePageArea) {
    Start();
    ASSERT_NE(PageArea().findChild<CEncryption*>(), nullptr);
    EXPECT_EQ(LockPicture().geometry(), PageArea().rect());
    EXPECT_TRUE(LockPicture().isHidden());
}

}  // namespace view_preset_files_test
