// The settings lock: locking, unlocking and the reset through the password
// dialog, the marks in the live image and on the wire (the simulated device
// over loopback TCP), the lock through a file and through the device, and the
// lock button's check after every outcome.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <deque>

#include "app/UnEncryption.h"
#include "image/SpeakerPos.h"
#include "image/SystemIndex.h"
#include "platform/qt/ModalDialog.h"
#include "tests/app/file_commands_fixture.h"
#include "tests/support/valid_image.h"
#include "wire/DeviceFrame.h"

namespace data_lock_test {

// What the user does in one password dialog: types each text in turn and
// presses a button after it.
enum class Press { Ok, Third, Escape };
struct Step {
    const char* text;
    Press press;
};
using Dialog = std::vector<Step>;

// The suite is named after the class it tests (::DataLock).
class DataLock : public FileCommandsRig {
protected:
    void SetUp() override {
        FileCommandsRig::SetUp();
        Use(ValidDeviceImage(5));
        {
            std::lock_guard guard(g_ModelMutex);
            for (int j = 0; j < OutRecord::kCount; ++j) {
                SetByte(OutRecordOf(g_LiveImage, j), OutRecord::kName, OutRecord::kUnlocked);
                SetByte(OutRecordOf(g_LiveImage, j), OutRecord::kLockMark, OutRecord::kUnlocked);
            }
        }
        for (int j = 0; j < OutRecord::kCount; ++j) {
            Model().GetOutData(j)->SetNameChanged(0);
        }
    }

    void Use(const DeviceImage& image) {
        {
            std::lock_guard guard(g_ModelMutex);
            g_LiveImage = image;
        }
        Model().LoadDeviceImage(g_LiveImage, 0);
    }

    // Runs the lock button with the dialogs answered as given; each dialog
    // is checked still open after a step that must not close it.
    void LockButton(std::vector<Dialog> dialogs) {
        std::deque<Dialog> pending(dialogs.begin(), dialogs.end());
        ModalHandler handler([&](QDialog& shown) {
            auto& dialog = static_cast<CUnEncryption&>(shown);
            modes.push_back(dialog.Mode());
            if (pending.empty()) {
                return;
            }
            const Dialog steps = pending.front();
            pending.pop_front();
            for (const Step& step : steps) {
                dialog.PasswordEdit().setText(QString::fromUtf8(step.text));
                switch (step.press) {
                    case Press::Ok:
                        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
                        break;
                    case Press::Third:
                        QTest::mouseClick(&dialog.ThirdButton(), Qt::LeftButton);
                        break;
                    case Press::Escape:
                        QTest::keyClick(&dialog.PasswordEdit(), Qt::Key_Escape);
                        break;
                }
                if (&step != &steps.back()) {
                    EXPECT_TRUE(dialog.isVisible()) << step.text;
                    EXPECT_TRUE(dialog.PasswordEdit().text().isEmpty());
                }
            }
        });
        lock->OnLockButton();
        EXPECT_EQ(handler.Count(), static_cast<int>(dialogs.size()));
        // The button shows the lock state whatever happened.
        EXPECT_EQ(fake.lockShown, g_bDataLocked.load());
    }

    static std::uint8_t LiveByte(std::size_t offset) {
        std::lock_guard guard(g_ModelMutex);
        return g_LiveImage[offset];
    }
    static std::string PasswordBytes(const DeviceImage& image) {
        const auto record = OutRecordOf(image, 0);
        return std::string(record.begin() + 290, record.begin() + 296);
    }
    static bool AllMarked(const DeviceImage& image, std::uint8_t mark) {
        for (int j = 0; j < OutRecord::kCount; ++j) {
            if (OutRecordOf(image, j)[OutRecord::kLockMark] != mark) {
                return false;
            }
        }
        return true;
    }
    DeviceImage Live() const {
        std::lock_guard guard(g_ModelMutex);
        return g_LiveImage;
    }
    // The name-group writes on the wire since mark, by output.
    std::vector<int> NameGroupsSince(std::size_t mark) const {
        std::vector<int> outputs;
        for (const std::string& line : WritesSince(mark)) {
            for (int j = 0; j < OutRecord::kCount; ++j) {
                const std::string group = "type=4 index=" + std::to_string(j) + " group=36 ";
                if (line.find(group) != std::string::npos) {
                    outputs.push_back(j);
                }
            }
        }
        return outputs;
    }

    std::vector<int> modes;
};

TEST_F(DataLock, LockingMarksEveryOutputAndStoresThePassword) {
    const DeviceImage before = Live();
    LockButton({{{"ab12CD", Press::Ok}}});
    EXPECT_EQ(modes, std::vector<int>{CUnEncryption::kModeLock});
    const DeviceImage after = Live();
    EXPECT_TRUE(AllMarked(after, 0x21));
    EXPECT_EQ(PasswordBytes(after), "ab12CD");
    // Nothing else of the image: output 2's record apart from its mark, and
    // everything outside bytes 289..295 of the records.
    for (std::size_t i = 0; i < after.size(); ++i) {
        const bool record = i >= OutRecord::kOffset;
        const std::size_t in = (i - OutRecord::kOffset) % OutRecord::kSize;
        const bool mark = record && in == OutRecord::kLockMark;
        const bool password = i >= 1738 && i <= 1743;
        if (!mark && !password) {
            ASSERT_EQ(after[i], before[i]) << i;
        }
    }
    EXPECT_EQ(g_bDataLocked, 1);
    EXPECT_EQ(g_bJustUnlocked, 0);
    EXPECT_EQ(g_bLockCommandUsed, 1);
    EXPECT_EQ(g_strDataPassword, "ab12CD");
    for (int j = 0; j < OutRecord::kCount; ++j) {
        EXPECT_EQ(Model().GetOutData(j)->IsNameChanged(), 1) << j;
    }
    EXPECT_EQ(fake.lockShown, 1);
}

// Six printable ASCII characters with no space at either end lock; anything
// else shows the length message and keeps the dialog open with an empty edit.
TEST_F(DataLock, OnlySixPrintableCharactersLock) {
    LockButton({{{"ab12C", Press::Ok},
                 {"ab12C ", Press::Ok},
                 {" b12CD", Press::Ok},
                 {"ab12Cé", Press::Ok},
                 {"ab cd1", Press::Ok}}});
    const auto boxes = ask.Boxes();
    ASSERT_EQ(boxes.size(), 4u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, "The password length is incorrect, Please enter a 6-digit password!");
        EXPECT_EQ(box.code, 2000);
    }
    EXPECT_EQ(g_bDataLocked, 1);
    EXPECT_EQ(PasswordBytes(Live()), "ab cd1");
}

// Cancelling either dialog changes nothing, and the button goes back to the
// lock state.
TEST_F(DataLock, CancelChangesNothing) {
    const DeviceImage before = Live();
    LockButton({{{"ab12CD", Press::Third}}});
    LockButton({{{"ab12CD", Press::Escape}}});
    EXPECT_EQ(g_bDataLocked, 0);
    EXPECT_TRUE(Live() == before);
    EXPECT_EQ(fake.calls,
              (std::vector<std::string>{"lock state 0", "repaint", "lock state 0", "repaint"}));

    LockButton({{{"ab12CD", Press::Ok}}});
    const DeviceImage locked = Live();
    LockButton({{{"ab12CD", Press::Escape}}});  // Escape is no reset
    EXPECT_EQ(modes.back(), CUnEncryption::kModeUnlock);
    EXPECT_EQ(g_bDataLocked, 1);
    EXPECT_TRUE(Live() == locked);
    EXPECT_EQ(fake.lockShown, 1);
}

// The password is compared as typed: the other case does not unlock.
TEST_F(DataLock, UnlockingIsCaseSensitive) {
    LockButton({{{"ab12CD", Press::Ok}}});
    for (int j = 0; j < OutRecord::kCount; ++j) {
        Model().GetOutData(j)->SetNameChanged(0);
    }
    fake.calls.clear();
    LockButton({{{"AB12cd", Press::Ok}}});
    ASSERT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(ask.Boxes()[0].text,
              "Password and enter the password to encrypt the file does not match!");
    EXPECT_EQ(ask.Boxes()[0].code, 2000);
    EXPECT_EQ(g_bDataLocked, 1);
    EXPECT_TRUE(AllMarked(Live(), 0x21));
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"lock state 1", "repaint"}));

    fake.calls.clear();
    LockButton({{{"ab12CD", Press::Ok}}});
    EXPECT_EQ(g_bDataLocked, 0);
    EXPECT_EQ(g_bJustUnlocked, 1);
    EXPECT_TRUE(AllMarked(Live(), 0x20));
    EXPECT_EQ(PasswordBytes(Live()), "ab12CD");  // left as it was
    for (int j = 0; j < OutRecord::kCount; ++j) {
        EXPECT_EQ(Model().GetOutData(j)->IsNameChanged(), 1) << j;
    }
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"refresh", "lock state 0", "repaint"}));
}

// The lock on the wire: the twelve name groups with the marks, and output
// 1's whole record with the mark and the password in its name group; after
// an unlock a space there.
TEST_F(DataLock, TheLockReachesTheDevice) {
    Connect();
    std::size_t mark = log.Total();
    LockButton({{{"ab12CD", Press::Ok}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return NameGroupsSince(mark).size() == 12u; }, kPatienceMs));
    EXPECT_EQ(NameGroupsSince(mark), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_TRUE(AllMarked(device.Image(0), 0x21));
    Hub().SendWholeOutputChannel(0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return OutRecordOf(device.Image(0), 0)[OutRecord::kName] == 0x21; }, kPatienceMs));
    EXPECT_EQ(PasswordBytes(device.Image(0)), "ab12CD");

    mark = log.Total();
    LockButton({{{"ab12CD", Press::Ok}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return NameGroupsSince(mark).size() == 12u; }, kPatienceMs));
    EXPECT_TRUE(AllMarked(device.Image(0), 0x20));
    Hub().SendWholeOutputChannel(0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return OutRecordOf(device.Image(0), 0)[OutRecord::kName] == 0x20; }, kPatienceMs));
}

// A locked image whose password is spaces has no password left once read:
// nothing typed opens it, only the reset, which keeps every output's
// position, gives it that position's mix and sends the whole preset.
TEST_F(DataLock, ASpacesPasswordOpensOnlyByTheReset) {
    Connect();
    {
        std::lock_guard guard(g_ModelMutex);
        for (int j = 0; j < OutRecord::kCount; ++j) {
            SetByte(OutRecordOf(g_LiveImage, j), OutRecord::kLockMark, OutRecord::kLocked);
            g_OutSpkPos[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(j + 1);
        }
        std::fill_n(g_LiveImage.begin() + 1738, 6, ' ');
    }
    g_bDataLocked = 1;  // as a file read leaves it
    lock->OnApplyLockState();
    EXPECT_EQ(g_strDataPassword, "");
    EXPECT_EQ(fake.lockShown, 1);

    LockButton({{{"      ", Press::Ok}}});
    LockButton({{{"ab12CD", Press::Ok}}});
    EXPECT_EQ(g_bDataLocked, 1);
    EXPECT_EQ(ask.Boxes().size(), 2u);  // two mismatches

    fake.calls.clear();
    const std::size_t mark = log.Total();
    LockButton({{{"", Press::Third}}});
    EXPECT_EQ(g_bDataLocked, 0);
    EXPECT_EQ(g_bJustUnlocked, 0);
    EXPECT_EQ(fake.calls.front(), "bind");
    for (int j = 0; j < OutRecord::kCount; ++j) {
        const int code = j + 1;
        EXPECT_TRUE(fake.Called("mix " + std::to_string(j) + " " + std::to_string(code)));
        EXPECT_EQ(Model().GetOutData(j)->GetSpeakerPos(), code);
        EXPECT_EQ(g_OutSpkPos[static_cast<std::size_t>(j)], code);
    }
    EXPECT_TRUE(fake.Called("crossover"));
    EXPECT_TRUE(fake.Called("unlink"));
    EXPECT_TRUE(fake.Called("refresh"));
    EXPECT_EQ(fake.lockShown, 0);
    EXPECT_TRUE(AllMarked(Live(), 0x20));

    // The model holds each position's mix, and the device gets every output
    // as the model holds it: that mix, no marks.
    for (int j = 0; j < OutRecord::kCount; ++j) {
        for (int k = 1; k <= OutRecord::kMixSources; ++k) {
            EXPECT_EQ(
                Model().GetOutData(j)->GetMixIn(k),
                g_DefaultMix[static_cast<std::size_t>(j + 1)][static_cast<std::size_t>(k - 1)])
                << j << " " << k;
        }
    }
    const auto holdsTheModelsMixes = [&](const DeviceImage& image) {
        CKTV_Data probe;
        probe.LoadDeviceImage(image, 0);
        for (int j = 0; j < OutRecord::kCount; ++j) {
            for (int k = 1; k <= OutRecord::kMixSources; ++k) {
                if (probe.GetOutData(j)->GetMixIn(k) != Model().GetOutData(j)->GetMixIn(k)) {
                    return false;
                }
            }
        }
        return AllMarked(image, 0x20);
    };
    // The preset was packed from the model before it went out.
    EXPECT_TRUE(holdsTheModelsMixes(Live()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return holdsTheModelsMixes(device.Image(0)); }, kPatienceMs));
    EXPECT_FALSE(WritesSince(mark).empty());
}

// The reset only while the settings are locked and the lock button has run:
// otherwise the third button just cancels.
TEST_F(DataLock, TheThirdButtonResetsOnlyALockedPreset) {
    LockButton({{{"ab12CD", Press::Ok}}});
    const DeviceImage locked = Live();
    g_bLockCommandUsed = 0;
    fake.calls.clear();
    {
        ModalHandler leftOpen([](QDialog&) {});  // rejected, as the close box does
        lock->ToggleDataLock(0);
    }
    EXPECT_EQ(g_bDataLocked, 1);
    ModalHandler third([](QDialog& shown) {
        QTest::mouseClick(&static_cast<CUnEncryption&>(shown).ThirdButton(), Qt::LeftButton);
    });
    lock->ToggleDataLock(0);
    EXPECT_EQ(g_bDataLocked, 1);
    EXPECT_TRUE(Live() == locked);
    EXPECT_FALSE(fake.Called("bind"));
}

// The lock travels in a preset file: saved locked, read back locked with its
// password, and the password opens it.
TEST_F(DataLock, ALockSurvivesAFile) {
    LockButton({{{"ab12CD", Press::Ok}}});
    ask.AnswerFile(FilePath("Locked"));
    ASSERT_EQ(commands->SavePresetFile(), 1);

    // Another start: unlocked, no password, other settings.
    g_bDataLocked = 0;
    g_strDataPassword.clear();
    Use(ValidDeviceImage(9));
    fake.calls.clear();
    ask.AnswerFile(FilePath("Locked.zqas"));
    ASSERT_EQ(commands->ReadPresetFile(), 1);
    EXPECT_EQ(g_bDataLocked, 1);
    EXPECT_TRUE(fake.Called("post lock state"));
    lock->OnApplyLockState();
    EXPECT_EQ(g_strDataPassword, "ab12CD");
    EXPECT_EQ(fake.lockShown, 1);
    LockButton({{{"ab12CD", Press::Ok}}});
    EXPECT_EQ(g_bDataLocked, 0);
}

// The lock travels with the preset through the device: written locked, read
// back by a program that knew nothing of it.
TEST_F(DataLock, ALockSurvivesTheDevice) {
    Connect();
    LockButton({{{"ab12CD", Press::Ok}}});
    Hub().WritePresetToDevice(0, 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const DeviceImage live = device.Image(0);
            return AllMarked(live, 0x21) && PasswordBytes(live) == "ab12CD";
        },
        kPatienceMs));
    ASSERT_TRUE(QTest::qWaitFor([] { return !g_bTransferBusy; }, kPatienceMs));
    // The lock's name groups that went out with the preset are still pending
    // here and follow it one by one. A program that starts anew has nothing
    // pending: let them go before it takes over the link, or the poller
    // would send the new program's names over the lock.
    ASSERT_TRUE(WaitForIdleLink());

    // Another start: unlocked, no password, other settings.
    g_bDataLocked = 0;
    g_strDataPassword.clear();
    Use(ValidDeviceImage(9));
    fake.lockShown = -1;
    Hub().ReadPresetFromDevice(0, 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return g_bDataLocked == 1; }, kPatienceMs));
    EXPECT_EQ(g_strDataPassword, "ab12CD");
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.lockShown == 1; }, kPatienceMs));
}

}  // namespace data_lock_test
