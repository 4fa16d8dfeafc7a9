// The dynamics and phase dialogs over the real link worker to the simulated
// device on loopback TCP: which edits reach the device, in which group and
// bytes, and which send nothing.
#include <QApplication>
#include <QTest>

#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "controls/BitButton.h"
#include "controls/NumEdit.h"
#include "image/DataDefine.h"
#include "image/ModelMutex.h"
#include "model/KTV_OutData.h"
#include "pages/output/CurSYSDlg.h"
#include "pages/output/PhaseSettingDlg.h"
#include "field_dialog_parts.h"
#include "page_link_fixture.h"

namespace {

using Family = CCurSYSDlg::Family;

int Word(std::span<const std::uint8_t> record, std::size_t at) {
    return record[at] | record[at + 1] << 8;
}

// The link in step over TCP, the device polled twice; output 3 (channel 2)
// starts with a limiter the dialogs show as it is.
class DynamicsWire : public PageLinkTest {
protected:
    static constexpr int kChannel = 2;

    void SetUp() override {
        PageLinkTest::SetUp();
        model->InitOutputLinks();
        LinkInStep();
        ASSERT_TRUE(Eventually([&] { return Polls() >= 2; }));
    }
    void TearDown() override {
        dynamics.reset();
        phase.reset();
        LinkTest::TearDown();
    }

    void OpenDynamics() {
        dynamics = std::make_unique<CCurSYSDlg>();
        dynamics->SetData(model.get());
        dynamics->OnInitDialog();
        ShowActive(*dynamics);
    }
    void OpenPhase() {
        phase = std::make_unique<CPhaseSettingDlg>();
        phase->SetOutput(model->GetOutData(kChannel), kChannel, "");
        phase->OnInitDialog();
        ShowActive(*phase);
    }

    std::size_t Writes(int type, int index, int group) const {
        return log.Count({"tcp in", "class=A1", "type=" + std::to_string(type) + " index=" +
                                                    std::to_string(index) + " group=" +
                                                    std::to_string(group) + " "});
    }
    std::size_t WritesSince(std::size_t mark) const {
        std::size_t n = 0;
        for (const std::string& line : log.Since(mark)) {
            n += line.find("tcp in") != std::string::npos &&
                 line.find("class=A1") != std::string::npos;
        }
        return n;
    }
    // Output channel's record as the device holds it.
    std::array<std::uint8_t, OutRecord::kSize> DeviceRecord(int channel) const {
        const DeviceImage image = device.Image(0);
        const auto record = OutRecordOf(image, channel);
        std::array<std::uint8_t, OutRecord::kSize> copy{};
        std::copy(record.begin(), record.end(), copy.begin());
        return copy;
    }

    ScriptedAsk ask;
    std::unique_ptr<CCurSYSDlg> dynamics;
    std::unique_ptr<CPhaseSettingDlg> phase;
};

}  // namespace

// Channel 2's limiter threshold, attack and release go out as group 35 of
// output 3, the threshold in bytes 280-281; the device ends with the model's
// values.
TEST_F(DynamicsWire, LimiterEditsReachTheDeviceInGroupThirtyFive) {
    OpenDynamics();
    Type(*dynamics, dynamics->Edit(Family::kLimitThreshold, kChannel), "-5");
    Type(*dynamics, dynamics->Edit(Family::kLimitAttack, kChannel), "30");
    Type(*dynamics, dynamics->Edit(Family::kLimitRelease, kChannel), "800");
    ASSERT_TRUE(Eventually([&] {
        const auto record = DeviceRecord(kChannel);
        return Word(record, OutRecord::kThreshold) == 250 && record[OutRecord::kAttack] == 36 &&
               Word(record, OutRecord::kRelease) == 750;
    }));
    LetItSettle();
    EXPECT_GE(Writes(kDataTypeOutput, kChannel, OutRecord::kLimiterGroup), 1u);
    const CKTV_OutData& out = *model->GetOutData(kChannel);
    const auto record = DeviceRecord(kChannel);
    std::lock_guard lock(g_ModelMutex);
    EXPECT_EQ(Word(record, OutRecord::kThreshold), out.GetLimitThreshold());
    EXPECT_EQ(record[OutRecord::kAttack], out.GetAttack());
    EXPECT_EQ(Word(record, OutRecord::kRelease), out.GetRelease());
    EXPECT_FALSE(out.IsLimiterChanged());
    // Nothing of any other output went out.
    for (int i = 0; i < OutRecord::kCount; ++i) {
        if (i != kChannel) {
            EXPECT_EQ(Writes(kDataTypeOutput, i, OutRecord::kLimiterGroup), 0u) << i;
        }
    }
}

// The gate is music input 0's group 33, its byte 264.
TEST_F(DynamicsWire, GateReachesMusicInputZerosThresholdGroup) {
    OpenDynamics();
    Type(*dynamics, dynamics->GateEdit(), "-100");
    ASSERT_TRUE(Eventually([&] {
        DeviceImage image = device.Image(0);
        return MusicRecordOf(image, 0)[MusicRecord::kGateThreshold] == 20;
    }));
    EXPECT_GE(Writes(kDataTypeMusic, 0, 33), 1u);
}

// The compressor fields and the ratio are kept nowhere; values as shown and
// clicks are no edits: none of them puts a frame on the wire.
TEST_F(DynamicsWire, CompressorRatioUnchangedValuesAndClicksSendNothing) {
    OpenDynamics();
    LetItSettle();
    const std::size_t mark = log.Total();
    Type(*dynamics, dynamics->Edit(Family::kCompThreshold, kChannel), "-12");
    Type(*dynamics, dynamics->Edit(Family::kCompAttack, kChannel), "3");
    Type(*dynamics, dynamics->Edit(Family::kCompRelease, kChannel), "900");
    dynamics->Edit(Family::kRatio, kChannel).setFocus();
    QTest::keyClick(&dynamics->Edit(Family::kRatio, kChannel), Qt::Key_Up);
    Type(*dynamics, dynamics->Edit(Family::kLimitThreshold, kChannel), "12");
    Type(*dynamics, dynamics->Edit(Family::kLimitAttack, kChannel), "14");
    for (int f = 0; f < CCurSYSDlg::kFamilies; ++f) {
        Click(dynamics->Edit(static_cast<Family>(f), kChannel));
    }
    Click(dynamics->GateEdit());
    dynamics->setFocus();
    LetItSettle();
    EXPECT_EQ(WritesSince(mark), 0u);
}

// The phase dialog: polarity in the level group 31, the angle in byte 282,
// the frequency in bytes 284-285.
TEST_F(DynamicsWire, PhaseDialogEditsReachTheDevice) {
    OpenPhase();
    Click(phase->PolarityButton());
    Type(*phase, phase->AngleEdit(), "180");
    Type(*phase, phase->FreqEdit(), "1000");
    ASSERT_TRUE(Eventually([&] {
        const auto record = DeviceRecord(kChannel);
        return record[OutRecord::kPolarity] == 1 && record[OutRecord::kAttack] == 110 &&
               Word(record, OutRecord::kRelease) == 1000;
    }));
    EXPECT_GE(Writes(kDataTypeOutput, kChannel, OutRecord::kLevelGroup), 1u);
    EXPECT_GE(Writes(kDataTypeOutput, kChannel, OutRecord::kLimiterGroup), 1u);
    LetItSettle();
    const std::size_t mark = log.Total();
    Click(phase->AngleEdit());
    Click(phase->FreqEdit());
    phase->setFocus();
    LetItSettle();
    EXPECT_EQ(WritesSince(mark), 0u);
}
