// What the device sends, brought into the model: status replies, a preset
// and its lock, the system settings.
#include <gtest/gtest.h>

#include "device/DeviceDataHandler.h"
#include "device/ReplyMessages.h"
#include "device/StatusHold.h"
#include "hub_fixture.h"
#include "image/ModelMutex.h"
#include "image/SettingsLock.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "model/ModelGlobals.h"
#include "model/PacketBuilders.h"
#include "platform/core/ManualClock.h"
#include "platform/core/MessageQueue.h"
#include "reply_fixture.h"

namespace {

class DeviceDataTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        g_strDataPassword.clear();
        data.SetView(&view);
    }

    // The system writes queued, by index.
    std::vector<int> QueuedIndexes() {
        std::vector<int> out;
        for (const Queued& q : Drain()) {
            out.push_back(q.frame.index);
        }
        return out;
    }

    ManualClock clock;
    CStatusHold hold{clock};
    CDeviceDataHandler data{*model, hub, hold, cmd.StatusGate()};
};

// A status reply moves the input source, the levels and the master output;
// not while a level edit holds replies back.
TEST_F(DeviceDataTest, AStatusReplyAppliesUnlessHeld) {
    g_nDeviceStatus.fill(0);
    g_nDeviceStatus[0] = 2;
    for (std::size_t k = 2; k < 8; ++k) {
        g_nDeviceStatus[k] = static_cast<int>(30 + k);
    }
    g_nDeviceStatus[14] = 0;
    g_nDeviceStatus[17] = 1;

    hold.StartBusyTimer();
    data.OnDeviceStatus(35);
    EXPECT_EQ(g_InputBlock[0], 1);
    EXPECT_TRUE(view.linkPicture.empty());

    clock.Advance(CStatusHold::kHold);
    data.OnDeviceStatus(35);
    EXPECT_EQ(g_InputBlock[0], 2);
    EXPECT_EQ(g_InputBlock[7], 37);
    EXPECT_EQ(g_MasterBlock[6], 0);
    EXPECT_EQ(view.inputSource, std::vector<int>{2});
    EXPECT_EQ(view.linkPicture, std::vector<int>{1});

    worker.SetLinked(0);
    g_nDeviceStatus[0] = 3;
    data.OnDeviceStatus(35);
    EXPECT_EQ(g_InputBlock[0], 2) << "not linked";
}

// While idle the device repeats its status about a hundred times a second.
// Once the view has applied a status, a repeat wakes nobody; a status that
// differs from the model or from the link picture shown is posted, and so
// is every status while the hold keeps them from being applied, and the
// first one after the view was told of something else.
TEST_F(DeviceDataTest, OnlyAStatusTheViewWouldActOnIsPosted) {
    MessageQueue owner;
    cmd.SetOwner(&owner);
    Bytes status(kDeviceStatusCount, 0);
    status[0] = g_InputBlock[0];
    for (std::size_t k = 2; k < 8; ++k) {
        status[k] = g_InputBlock[k];
    }
    status[14] = g_MasterBlock[6];
    status[17] = 1;
    // Feeds the status as the device's answer to the idle poll; true when it
    // was posted, and then the view's handler runs as the event loop would
    // run it.
    const auto posted = [&] {
        cmd.AddPacket(Make_System_Request_Packet(kSysStatus, 0));
        EXPECT_EQ(
            cmd.ReceiveNetData(ReplyBytes(kClassData, 0, kDataTypeSystem, kSysStatus, 0, status)),
            1);
        const bool any = owner.Count(WM_DEVICE_STATUS) > 0;
        for (const Message& m : owner.TakeAll()) {
            if (m.msg == WM_DEVICE_STATUS) {
                data.OnDeviceStatus(static_cast<int>(m.lParam));
            }
        }
        return any;
    };

    EXPECT_TRUE(posted()) << "the first status of a link";
    EXPECT_EQ(view.linkPicture, std::vector<int>{1});
    EXPECT_FALSE(posted()) << "a repeat";

    status[17] = 0;
    EXPECT_TRUE(posted()) << "the link bit";
    EXPECT_EQ(view.linkPicture, (std::vector<int>{1, 0}));
    EXPECT_FALSE(posted());

    status[5] = static_cast<std::uint8_t>(g_InputBlock[5] + 1);
    hold.StartBusyTimer();
    EXPECT_TRUE(posted()) << "a level, held back";
    EXPECT_TRUE(posted()) << "still held back";
    clock.Advance(CStatusHold::kHold);
    EXPECT_TRUE(posted()) << "applied at last";
    EXPECT_EQ(g_InputBlock[5], status[5]);
    EXPECT_FALSE(posted());

    {
        std::lock_guard lock(g_ModelMutex);
        g_InputBlock[0] = static_cast<std::uint8_t>(status[0] + 1);  // the program moved on
    }
    EXPECT_TRUE(posted()) << "the model differs";
    EXPECT_EQ(g_InputBlock[0], status[0]) << "the device's source is applied";
    EXPECT_FALSE(posted());

    cmd.StatusGate().Forget();
    EXPECT_TRUE(posted()) << "after the picture was set from elsewhere";
    cmd.SetOwner(nullptr);
}

TEST_F(DeviceDataTest, APresetFromTheDeviceCarriesItsLock) {
    const auto out1 = OutRecordOf(g_LiveImage, 0);
    out1[OutRecord::kLockMark] = OutRecord::kLocked;
    const std::string password = "417305";
    std::copy(password.begin(), password.end(), out1.begin() + OutRecord::kLockMark + 1);
    SetWord(OutRecordOf(g_LiveImage, 4), OutRecord::kGain, 444);
    g_bTransferBusy = 1;

    data.OnDevicePresetRead(0);
    EXPECT_EQ(g_bDataLocked, 1);
    EXPECT_EQ(g_strDataPassword, password);
    EXPECT_EQ(view.lockState, std::vector<int>{1});
    EXPECT_EQ(model->GetOutData(4)->GetGain(), 444);
    EXPECT_EQ(view.pageRefreshes, 1);
    EXPECT_EQ(g_bDeviceSynced, 1);
    EXPECT_EQ(g_bTransferBusy, 0);
}

// The connect's state read announces itself twice; the settings are applied
// once, from the second notice. Repeated positions are dropped and the
// assignment sent back.
TEST_F(DeviceDataTest, TheSystemSettingsApplyOnceTheStateReadIsWhole) {
    g_OutputAssign = {};
    g_OutputAssign[0] = 6;
    g_OutputAssign[1] = 6;
    g_InputBlock[0] = 3;
    data.ExpectDeviceStateRead();

    data.OnDeviceSystemRead(0);
    EXPECT_TRUE(QueuedIndexes().empty()) << "the first notice comes before the blocks";
    EXPECT_TRUE(view.inputSource.empty());

    data.OnDeviceSystemRead(0);
    EXPECT_EQ(QueuedIndexes(), (std::vector<int>{kSysAssignLow, kSysAssignHigh, kSysPresetName}));
    EXPECT_EQ(g_OutSpkPos[1], 0);
    EXPECT_EQ(g_OutputAssign[1], 0);
    EXPECT_EQ(model->GetOutData(0)->GetSpeakerPos(), 6);
    EXPECT_EQ(view.inputSource, std::vector<int>{3});

    data.OnDeviceSystemRead(0);  // later notices (mode rows) apply at once
    EXPECT_EQ(QueuedIndexes(), std::vector<int>{kSysPresetName});

    // The same positions from a file: repeats dropped and sent, the map lock
    // kept when asked.
    g_OutputAssign[2] = 6;
    g_bOutputMapLocked = 1;
    data.ApplySpeakerPositions(1);
    EXPECT_EQ(QueuedIndexes(), (std::vector<int>{kSysAssignLow, kSysAssignHigh}));
    EXPECT_EQ(g_OutputAssign[2], 0);
    EXPECT_EQ(g_bOutputMapLocked, 1);
    data.ApplySpeakerPositions(0);
    EXPECT_EQ(g_bOutputMapLocked, 0);
}

// A device byte above 30 names no position: the output gets none, the
// device's byte stays as it was and nothing is sent for it alone; a repeat
// beside it is still dropped and sent.
TEST_F(DeviceDataTest, AssignedCodeAbove30IsNoPosition) {
    g_OutputAssign = {};
    g_OutputAssign[0] = 31;
    g_OutputAssign[1] = 255;
    g_OutputAssign[2] = 12;
    data.OnDeviceSystemRead(0);
    EXPECT_EQ(QueuedIndexes(), std::vector<int>{kSysPresetName});
    EXPECT_EQ(g_OutSpkPos[0], 0);
    EXPECT_EQ(g_OutSpkPos[1], 0);
    EXPECT_EQ(g_OutSpkPos[2], 12);
    EXPECT_EQ(g_OutputAssign[0], 31);
    EXPECT_EQ(g_OutputAssign[1], 255);
    EXPECT_EQ(model->GetOutData(0)->GetSpeakerPos(), 0);
    EXPECT_EQ(g_SpkPosState[0], kSpkTaken);
    EXPECT_EQ(g_SpkPosState[12], kSpkTaken);

    g_OutputAssign[3] = 12;  // a repeat of output 3's code
    data.ApplySpeakerPositions(1);
    EXPECT_EQ(QueuedIndexes(), (std::vector<int>{kSysAssignLow, kSysAssignHigh}));
    EXPECT_EQ(g_OutputAssign[3], 0);
    EXPECT_EQ(g_OutputAssign[0], 31);
    EXPECT_EQ(g_OutputAssign[1], 255);
    EXPECT_EQ(g_OutSpkPos[0], 0);
}

}  // namespace
