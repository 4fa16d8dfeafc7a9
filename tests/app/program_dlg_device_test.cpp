// The device-preset dialog against the simulated device over loopback TCP:
// what loading, storing and deleting a stored preset put on the wire and
// leave in the device and the program, and what they leave alone.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/DisplayDlg.h"
#include "app/ProgramDlg.h"
#include "app/ProgramDlgView.h"
#include "app/SaveDlg.h"
#include "app/ShellGlobals.h"
#include "controls/ChEnEdit.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SystemIndex.h"
#include "image/TextFields.h"
#include "model/ModelGlobals.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "res/ProgramTexts.h"
#include "tests/app/device_link_fixture.h"

namespace {

// The view's side of the dialog over the link's send hub, as the main view
// does it.
class HubView final : public ProgramDlgView {
public:
    explicit HubView(std::function<CSendHub&()> hub) : m_hub(std::move(hub)) {}
    void ShowPresetName(int send) override { g_bSendPresetName = send; }
    void SendCommand(int index, int slot) override { m_hub().SendCommand(index, slot); }
    void ReadPresetFromDevice(int slot, int flag) override {
        m_hub().ReadPresetFromDevice(slot, flag);
    }
    void WritePresetToDevice(int slot, int pack) override {
        m_hub().WritePresetToDevice(slot, pack);
    }
    void SendDeletedCurrentPreset(int slot) override { m_hub().SendDeletedCurrentPreset(slot); }

private:
    std::function<CSendHub&()> m_hub;  // the hub of the link made in SetUp
};

// A frame the program sent, as the wire log shows it: "W" write or "R"
// request, slot, data type, index (channel or system index).
struct Sent {
    char kind;
    int slot;
    int type;
    int index;
    bool operator==(const Sent&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Sent& s) {
    return os << s.kind << " slot " << s.slot << " type " << s.type << " index " << s.index;
}

constexpr int kSystem = 9;
constexpr int kStatusPoll = 7;

// The device's preset 3: its name and records unlike the start-up ones.
DeviceImage DevicePreset3() {
    DeviceImage image{};
    StringToChars(PresetNameOf(image), "DEVICE THREE");
    for (std::size_t i = MusicRecord::kOffset; i < kImageSize; ++i) {
        image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return image;
}

bool SameRecords(const DeviceImage& a, const DeviceImage& b) {
    return std::equal(a.begin() + MusicRecord::kOffset, a.end(), b.begin() + MusicRecord::kOffset);
}

std::vector<std::uint8_t> NameBytes(const DeviceImage& image) {
    return {image.begin() + PresetName::kOffset,
            image.begin() + PresetName::kOffset + PresetName::kSize};
}

class ProgramDlgDevice : public DeviceLinkTest {
protected:
    static constexpr int kQuietMs = 300;

    void SetUp() override {
        DeviceLinkTest::SetUp();
        CreateProgramFonts();
        device.SetImage(3, DevicePreset3());
        DeviceImage preset4 = device.Image(4);
        StringToChars(PresetNameOf(preset4), "FOUR");
        device.SetImage(4, preset4);
        controller->SetTransferWindow(&transfer);
    }
    void TearDown() override {
        dialog.reset();
        controller->SetTransferWindow(&window);
        g_bSendPresetName = 0;
        DeviceLinkTest::TearDown();
    }

    CProgramDlg& Open(int mode) {
        dialog = std::make_unique<CProgramDlg>(&hubView, mode, Hub().IsLinked());
        dialog->show();
        return *dialog;
    }

    // The frames the program sent since mark, without the idle status polls.
    std::vector<Sent> SentSince(std::size_t mark) const {
        std::vector<Sent> sent;
        for (const std::string& line : log.Since(mark)) {
            unsigned frameClass = 0;
            int slot = 0;
            int type = 0;
            int index = 0;
            if (std::sscanf(line.c_str(), "tcp in class=%X slot=%d type=%d index=%d", &frameClass,
                            &slot, &type, &index) != 4 ||
                type == kStatusPoll || (type == kSystem && index == kSysStatus)) {
                continue;
            }
            sent.push_back({frameClass == kClassWrite ? 'W' : 'R', slot, type, index});
        }
        return sent;
    }
    std::size_t WritesSince(std::size_t mark) const {
        return static_cast<std::size_t>(
            std::ranges::count(SentSince(mark), 'W', [](const Sent& s) { return s.kind; }));
    }
    // Connects, then waits until the program has sent nothing but status
    // polls for a moment, so that what the link's start-up still sends (the
    // live preset's name, on a loaded machine late) is not taken for the
    // test's.
    void ConnectQuietly() {
        Connect();
        const QDeadlineTimer deadline(kPatienceMs);
        for (std::size_t mark = log.Total(); !deadline.hasExpired(); mark = log.Total()) {
            if (!QTest::qWaitFor([&] { return !SentSince(mark).empty(); }, kQuietMs)) {
                return;
            }
        }
        ADD_FAILURE() << "the link never fell quiet";
    }
    bool WaitUntilIdle() {
        return QTest::qWaitFor([] { return !g_bTransferBusy && g_bDeviceSynced; }, kPatienceMs) &&
               QTest::qWaitFor([this] { return controller->PendingPackets() == 0; }, kPatienceMs);
    }

    CDisplayDlg transfer{nullptr};
    HubView hubView{[this]() -> CSendHub& { return Hub(); }};
    std::unique_ptr<CProgramDlg> dialog;
};

}  // namespace

TEST_F(ProgramDlgDevice, LoadingRow3RecallsSlot3WithTheDialogDisabledMeanwhile) {
    ConnectQuietly();
    CProgramDlg& dlg = Open(CProgramDlg::kModeLoad);
    EXPECT_EQ(dlg.Grid().GetItemText(3, 1).toStdString(), "DEVICE THREE");
    const std::size_t mark = log.Total();
    dlg.Grid().SetFocusCellAt(3, 1);
    dlg.ActionButton().click();
    EXPECT_FALSE(dlg.isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.isEnabled(); }, kPatienceMs));
    ASSERT_TRUE(WaitUntilIdle());

    // Master muted, the sixteen records of slot 3, the live name, master back.
    std::vector<Sent> expected{{'W', 0, kSystem, kSysMaster}};
    for (int i = 0; i < MusicRecord::kCount; ++i) {
        expected.push_back({'R', 3, kDataTypeMusic, i});
    }
    for (int j = 0; j < OutRecord::kCount; ++j) {
        expected.push_back({'R', 3, kDataTypeOutput, j});
    }
    expected.push_back({'W', 0, kSystem, kSysPresetName});
    expected.push_back({'W', 0, kSystem, kSysMaster});
    std::vector<Sent> sent = SentSince(mark);
    ASSERT_GE(sent.size(), expected.size());
    sent.resize(expected.size());
    EXPECT_EQ(sent, expected);

    const DeviceImage stored3 = device.Image(3);
    std::lock_guard lock(g_ModelMutex);
    EXPECT_TRUE(SameRecords(g_LiveImage, stored3));
    EXPECT_EQ(NameBytes(g_LiveImage), NameBytes(stored3));
    EXPECT_EQ(NameBytes(device.Image(0)), NameBytes(stored3));
}

TEST_F(ProgramDlgDevice, StoringRow2AsBassGivesTheDeviceTheNameAndTheRecords) {
    ConnectQuietly();
    CProgramDlg& dlg = Open(CProgramDlg::kModeSaveAs);
    ModalHandler handler([](QDialog& shown) {
        auto& save = dynamic_cast<CSaveDlg&>(shown);
        save.NameEdit().setText(QStringLiteral("BASS"));
        save.OkButton().click();
    });
    dlg.SaveAsPreset(2);
    EXPECT_EQ(handler.Count(), 1);
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.isEnabled(); }, kPatienceMs));

    DeviceImage stored2 = device.Image(2);
    EXPECT_EQ(CharsToString(PresetNameOf(stored2)), "BASS");
    std::lock_guard lock(g_ModelMutex);
    EXPECT_EQ(CharsToString(PresetNameOf(g_StoredImage[1])), "BASS");
    EXPECT_EQ(CharsToString(PresetNameOf(g_LiveImage)), "BASS");
    EXPECT_TRUE(SameRecords(stored2, g_LiveImage));
    EXPECT_EQ(dlg.Grid().GetItemText(2, 1).toStdString(), "BASS");
}

TEST_F(ProgramDlgDevice, DeletingRow4EmptiesItsNameHereAndInTheDevice) {
    ConnectQuietly();
    ASSERT_EQ(CharsToString(PresetNameOf(g_StoredImage[3])), "FOUR");
    CProgramDlg& dlg = Open(CProgramDlg::kModeDelete);
    const std::size_t mark = log.Total();
    ask.Answer(IDYES);
    dlg.DeletePreset(4);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::ranges::count(SentSince(mark), Sent{'W', 4, kSystem, kSysPresetName}); },
        kPatienceMs));
    ASSERT_TRUE(WaitUntilIdle());
    const std::vector<std::uint8_t> zeros(PresetName::kSize, 0);
    EXPECT_EQ(NameBytes(device.Image(4)), zeros);
    {
        std::lock_guard lock(g_ModelMutex);
        EXPECT_EQ(NameBytes(g_StoredImage[3]), zeros);
    }
    EXPECT_EQ(dlg.Grid().GetItemText(4, 1).toStdString(), "");
    EXPECT_EQ(std::ranges::count(SentSince(mark), kSysCurPreset, &Sent::index), 0);
}

TEST_F(ProgramDlgDevice, DeletingTheCurrentPresetAlsoResetsTheCurrentPreset) {
    ConnectQuietly();
    {
        std::lock_guard lock(g_ModelMutex);
        g_nCurPreset = 4;
    }
    Hub().SendCommand(kSysCurPreset, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return device.SystemData(kSysCurPreset)[0] == 4; },
                                kPatienceMs));
    CProgramDlg& dlg = Open(CProgramDlg::kModeDelete);
    const std::size_t mark = log.Total();
    ask.Answer(IDYES);
    dlg.DeletePreset(4);
    ASSERT_TRUE(WaitForWrite(mark, kSysCurPreset));
    ASSERT_TRUE(WaitUntilIdle());
    const std::vector<Sent> sent = SentSince(mark);
    const std::vector<Sent> expected{{'W', 4, kSystem, kSysPresetName},
                                     {'W', 0, kSystem, kSysCurPreset}};
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(std::vector<Sent>(sent.begin(), sent.begin() + 2), expected);
    EXPECT_EQ(device.SystemData(kSysCurPreset)[0], 0);
    EXPECT_EQ(g_nCurPreset, 0);
    EXPECT_EQ(NameBytes(device.Image(4)), std::vector<std::uint8_t>(PresetName::kSize, 0));
}

// No, or a device that is not synchronised: nothing is written; the Delete
// key's emptied cell shows its name again.
TEST_F(ProgramDlgDevice, NoOrAnUnsynchronisedDeviceWritesNothing) {
    ConnectQuietly();
    CProgramDlg& dlg = Open(CProgramDlg::kModeDelete);
    std::size_t mark = log.Total();
    dlg.Grid().SetFocusCellAt(4, 1);
    QTest::keyClick(&dlg.Grid(), Qt::Key_Delete);  // No
    ASSERT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(dlg.Grid().GetItemText(4, 1).toStdString(), "FOUR");
    Settle();
    EXPECT_EQ(WritesSince(mark), 0u);

    g_bDeviceSynced = 0;
    mark = log.Total();
    ask.Answer(IDYES);
    dlg.DeletePreset(4);
    dlg.LoadPreset(3);
    Settle();
    EXPECT_EQ(WritesSince(mark), 0u);
    EXPECT_EQ(CharsToString(PresetNameOf(g_StoredImage[3])), "FOUR");
    DeviceImage preset4 = device.Image(4);
    EXPECT_EQ(CharsToString(PresetNameOf(preset4)), "FOUR");
    EXPECT_TRUE(dlg.isEnabled());
}

// With no link at all nothing reaches the wire; a save-as still keeps the
// name in the program, load and delete do nothing.
TEST_F(ProgramDlgDevice, WithoutALinkNothingReachesTheWire) {
    const std::size_t mark = log.Total();
    CProgramDlg& dlg = Open(CProgramDlg::kModeSaveAs);
    EXPECT_EQ(dlg.LinkedCopy(), 0);
    ModalHandler handler([](QDialog& shown) {
        auto& save = dynamic_cast<CSaveDlg&>(shown);
        save.NameEdit().setText(QStringLiteral("BASS"));
        save.OkButton().click();
    });
    // The network link was the one chosen, and it is not open: the name stays
    // here, and the user is told the device was not reached.
    g_nLinkState = kLinkNet;
    dlg.SaveAsPreset(2);
    g_nLinkState = kLinkNone;
    ASSERT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(ask.Boxes()[0].text, Tr(g_strNetConnectFailed));
    const DeviceImage savedFifth = g_StoredImage[4];
    ask.Answer(IDYES);
    dlg.DeletePreset(5);
    dlg.LoadPreset(3);
    Settle();
    EXPECT_TRUE(log.Since(mark).empty());
    EXPECT_EQ(controller->PendingPackets(), 0);
    EXPECT_EQ(CharsToString(PresetNameOf(g_StoredImage[1])), "BASS");
    EXPECT_EQ(dlg.Grid().GetItemText(2, 1).toStdString(), "BASS");
    EXPECT_EQ(NameBytes(g_StoredImage[4]), NameBytes(savedFifth));
}
