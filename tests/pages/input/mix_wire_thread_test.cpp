// The mix page and the master gain strip against the simulated device over
// loopback TCP, with the real link worker: what an edit puts on the wire,
// and what it does not.
#include <string>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "device/SendHub.h"
#include "device/StatusHold.h"
#include "image/SystemBlocks.h"
#include "mix_fixture.h"
#include "model/DefaultMix.h"
#include "pages/input/GainDlg.h"
#include "pages/input/MixInPutCom.h"
#include "platform/qt/MessageReceiver.h"
#include "tests/device/link_fixture.h"

namespace {

// The view's side of the master strip over the real send functions.
class HubHost final : public MasterStripHost {
public:
    explicit HubHost(CSendHub& hub) : m_hub(hub) {}
    void StartBusyTimer() override { hold.StartBusyTimer(); }
    void RequestMasterBlockSend(int flag) override { m_hub.RequestMasterBlockSend(flag); }
    void SendCommand(int index, int slot) override { m_hub.SendCommand(index, slot); }
    CStatusHold hold;

private:
    CSendHub& m_hub;
};

class MixWire : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        CreateProgramFonts();
        ask = std::make_unique<ScriptedAsk>();
        g_nCurOutput = 0;
        g_InputBlock[0] = 1;
        g_InputBlock[3] = 60;
        g_MasterBlock[6] = 1;
        MakeWorker();
        hub = std::make_unique<CSendHub>(cmd, *model, *worker, *usb);
        host = std::make_unique<HubHost>(*hub);
        Link(true);
        worker->SetLinked(1);
        g_bDeviceSynced = 1;

        page = std::make_unique<CMixInPutCom>(&pageView);
        page->CreateStrips(*model, rcStrip);
        strip = std::make_unique<CGainDlg>();
        strip->SetMainView(&stripView, host.get());
        strip->CompleteAsMasterStrip();
        strip->ShowStoredLevel();
        // The view stores a level change when the strip reports one.
        stripView.OnMessage(WM_MASTER_LEVEL_CHANGED, [this](std::intptr_t, std::intptr_t) {
            strip->StoreLevelChange();
        });
        ASSERT_TRUE(Eventually([&] { return Polls() >= 2; }));
    }
    void TearDown() override {
        strip.reset();
        page.reset();
        if (worker) {
            worker->StopCommThread(0);
        }
        host.reset();
        hub.reset();
        g_nCurOutput = 0;
        LinkTest::TearDown();
    }

    // Waits for the widgets' posted messages and the worker alike.
    bool Until(const std::function<bool()>& pred) {
        return Eventually([&] {
            Deliver();
            return pred();
        });
    }
    std::size_t Polls() const { return log.Count({"tcp in", "class=A2 slot=0 type=9 index=3 "}); }
    // The device has answered a few more polls: anything pending went out.
    void LetItSettle() {
        const std::size_t polls = Polls();
        ASSERT_TRUE(Until([&] { return Polls() >= polls + 3; }));
    }
    // Mix group writes of an output so far.
    std::size_t MixWrites(int output) const {
        const std::string index = "index=" + std::to_string(output) + " ";
        return log.Count({"tcp in", "class=A1", index, "group=33 "}) +
               log.Count({"tcp in", "class=A1", index, "group=34 "});
    }
    std::size_t SystemWrites(int index) const {
        return log.Count(
            {"tcp in", "class=A1", "type=9 index=" + std::to_string(index) + " "});
    }
    int DeviceMix(int output, int source) const {
        const DeviceImage image = device.Image(0);
        return OutRecordOf(image, output)[OutRecord::kMix + static_cast<std::size_t>(source - 1)];
    }

    std::unique_ptr<ScriptedAsk> ask;
    std::unique_ptr<CSendHub> hub;
    std::unique_ptr<HubHost> host;
    PageStub pageView;
    MessageReceiver stripView;
    std::array<QRect, CMixInPutCom::kOutputs> rcStrip{};
    std::unique_ptr<CMixInPutCom> page;
    std::unique_ptr<CGainDlg> strip;
};

}  // namespace

TEST_F(MixWire, AMixEditLandsInTheDevicesRecord) {
    CBitmapSlider& fader = page->Column(2)->Fader(5);
    QTest::keyClick(&fader, Qt::Key_End);
    ASSERT_TRUE(Until([&] { return DeviceMix(2, 5) == 100; }));
    EXPECT_EQ(MixWrites(2), 1u);

    CBitButton& key = page->Column(10)->Button(14);
    Click(&key, key.rect().center());
    ASSERT_TRUE(Until([&] { return DeviceMix(10, 14) == 100; }));
    Click(&key, key.rect().center());
    ASSERT_TRUE(Until([&] { return DeviceMix(10, 14) == 0; }));
    LetItSettle();
    EXPECT_EQ(MixWrites(10), 2u);
}

// A press on a fader and a click into an edit report the level they show:
// nothing is written, nothing is sent, also where the model holds a level
// above the range that shows limited.
TEST_F(MixWire, AClickOrAFocusReportSendsNothing) {
    model->GetOutData(7)->SetMixIn(2, 150);
    model->GetOutData(7)->SetMixLoChanged(0);
    page->ReloadStrips();
    Deliver();
    EXPECT_EQ(ask->Boxes().size(), 1u);
    const std::size_t before = MixWrites(7);
    CBitmapSlider& fader = page->Column(7)->Fader(2);
    QTest::mousePress(&fader, Qt::LeftButton, Qt::NoModifier, fader.ThumbRect().center());
    QTest::mouseRelease(&fader, Qt::LeftButton, Qt::NoModifier, fader.ThumbRect().center());
    CNumEdit& edit = page->Column(7)->Edit(12);
    QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    Deliver();
    LetItSettle();
    EXPECT_EQ(MixWrites(7), before);
    EXPECT_EQ(MixByte(*model, 7, 2), 150);
}

TEST_F(MixWire, TheSamePositionTwiceSendsNothingMore) {
    page->ApplyPositionMix(4, 9);
    const MixLevels& mix = g_DefaultMix[9];
    ASSERT_TRUE(Until([&] {
        for (int k = 1; k <= 16; ++k) {
            if (DeviceMix(4, k) != mix[static_cast<std::size_t>(k - 1)]) {
                return false;
            }
        }
        return true;
    }));
    LetItSettle();
    const std::size_t writes = MixWrites(4);
    EXPECT_GE(writes, 1u);
    page->ApplyPositionMix(4, 9);
    LetItSettle();
    EXPECT_EQ(MixWrites(4), writes);
}

TEST_F(MixWire, MuteWritesTheMasterBlockOffThenOn) {
    CBitButton& mute = strip->MuteButton();
    Click(&mute, mute.rect().center());
    ASSERT_TRUE(Until([&] { return SystemWrites(kSysMaster) == 1u; }));
    ASSERT_TRUE(Until([&] { return device.SystemData(kSysMaster).at(6) == 0; }));
    EXPECT_TRUE(host->hold.IsHeld());
    Click(&mute, mute.rect().center());
    ASSERT_TRUE(Until([&] { return SystemWrites(kSysMaster) == 2u; }));
    ASSERT_TRUE(Until([&] { return device.SystemData(kSysMaster).at(6) == 1; }));
    LetItSettle();
    EXPECT_EQ(SystemWrites(kSysMaster), 2u);
}

TEST_F(MixWire, AMasterFaderStepWritesTheInputBlock) {
    QTest::keyClick(&strip->Fader(), Qt::Key_Up);
    ASSERT_TRUE(Until([&] { return SystemWrites(kSysInput) == 1u; }));
    ASSERT_TRUE(Until([&] { return device.SystemData(kSysInput).at(3) == 61; }));
    EXPECT_EQ(g_InputBlock[3], 61);
    LetItSettle();
    EXPECT_EQ(SystemWrites(kSysInput), 1u);
}
