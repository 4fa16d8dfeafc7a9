// The output page's edits over the real link worker to the simulated device
// on loopback TCP: what reaches the device's image and what the wire carries.
#include <QApplication>
#include <QTest>

#include <functional>

#include "controls/NumEdit.h"
#include "controls/XPButton.h"
#include "device/ReplyMessages.h"
#include "device/SendHub.h"
#include "model/ModelGlobals.h"
#include "pages/output/CFStatic.h"
#include "pages/output/OutputDlg.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/qt/ProgramStyle.h"
#include "page_link_fixture.h"

namespace {

constexpr int kBand7 = 6;

// Answers each box with what answer() returns once it has done its part.
class ProbeAsk final : public Ask {
public:
    explicit ProbeAsk(std::function<int()> answer) : m_answer(std::move(answer)) {
        m_previous = &Ask::Current();
        Ask::Install(this);
    }
    ~ProbeAsk() override { Ask::Install(m_previous); }
    int MessageBox(std::string_view, unsigned, int) override { return m_answer(); }

private:
    std::function<int()> m_answer;
    Ask* m_previous;
};

class OutputPageWireTest : public OutputPageLinkTest {
protected:
    // The output writes the device took since mark (requests, and the
    // "Custom" preset name that follows a first edit, left out).
    std::vector<std::string> WritesSince(std::size_t mark) const {
        std::vector<std::string> writes;
        for (const std::string& line : log.Since(mark)) {
            if (line.find("tcp in") == 0 && line.find("class=A1") != std::string::npos &&
                line.find("type=4 ") != std::string::npos) {
                writes.push_back(line);
            }
        }
        return writes;
    }
    // Output o's record in the device's live image.
    std::vector<std::uint8_t> DeviceRecord(int o) const {
        const DeviceImage image = device.Image(0);
        const auto record = OutRecordOf(image, o);
        return {record.begin(), record.end()};
    }
    static int GainWord(const std::vector<std::uint8_t>& record, int band) {
        const std::size_t at =
            static_cast<std::size_t>(band) * BandRecord::kSize + BandRecord::kGain;
        return record[at] | record[at + 1] << 8;
    }
    // A later edit the poller sends after anything still pending on outputs
    // 1..11; once the device has it, nothing earlier is on its way.
    void SendMarkerAndWait() {
        const int gain = ++m_marker;
        model->GetOutData(11)->SetGain(gain);
        ASSERT_TRUE(Eventually([&] {
            const auto record = DeviceRecord(11);
            return (record[OutRecord::kGain] | record[OutRecord::kGain + 1] << 8) == gain;
        }));
    }
    static void Type(CNumEdit& edit, const QString& text) {
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        edit.clearFocus();
    }

    int m_marker = 320;
};

TEST_F(OutputPageWireTest, AGainOnBand7ReachesBand7OfTheLinkGroupAndNothingElse) {
    for (std::size_t i = 0; i < g_nLinkGroup.size(); ++i) {
        g_nLinkGroup[i] = static_cast<int>(i);
    }
    g_nLinkGroup[2] = 0;
    g_nLinkGroup[4] = 0;
    std::array<std::vector<std::uint8_t>, 12> before;
    for (int o = 0; o < 12; ++o) {
        before[static_cast<std::size_t>(o)] = DeviceRecord(o);
    }
    const std::size_t mark = log.Total();
    Type(page->Bands().GainEdit(kBand7), "6.5");
    const int sent = 265 + BandRecord::kGainOffset;
    ASSERT_TRUE(Eventually([&] {
        return GainWord(DeviceRecord(0), kBand7) == sent &&
               GainWord(DeviceRecord(2), kBand7) == sent &&
               GainWord(DeviceRecord(4), kBand7) == sent;
    }));
    SendMarkerAndWait();
    for (int o = 0; o < 11; ++o) {
        std::vector<std::uint8_t> expected = before[static_cast<std::size_t>(o)];
        std::vector<std::uint8_t> now = DeviceRecord(o);
        if (o == 0 || o == 2 || o == 4) {
            const std::size_t at = static_cast<std::size_t>(kBand7) * BandRecord::kSize;
            std::copy_n(now.begin() + static_cast<std::ptrdiff_t>(at), BandRecord::kSize,
                        expected.begin() + static_cast<std::ptrdiff_t>(at));
        }
        EXPECT_EQ(now, expected) << "output " << o + 1;
    }
    const std::vector<std::string> writes = WritesSince(mark);
    ASSERT_EQ(writes.size(), 4u);
    for (int o : {0, 2, 4}) {
        const std::string band =
            "type=4 index=" + std::to_string(o) + " group=" + std::to_string(kBand7) + " link";
        EXPECT_EQ(
            std::count_if(writes.begin(), writes.end(),
                          [&](const std::string& w) { return w.find(band) != std::string::npos; }),
            1)
            << band;
    }
}

// No writes while the question is open or after No: the worker meanwhile
// sends a band the user changed just before, as the user left it.
TEST_F(OutputPageWireTest, AllBypassAnsweredNoWritesNothing) {
    worker->SuspendCommThread();
    ASSERT_TRUE(Eventually([&] { return worker->IsThreadAwake() == 0; }));
    Type(page->Bands().GainEdit(3), "4.0");
    const std::size_t mark = log.Total();
    const int played = 240 + BandRecord::kGainOffset;
    bool sentWhileAsking = false;
    ProbeAsk probe([&] {
        worker->ResumeCommThread();
        sentWhileAsking = Eventually([&] { return GainWord(DeviceRecord(0), 3) == played; });
        return IDNO;
    });
    page->Bands().OnAllBypass();
    EXPECT_TRUE(sentWhileAsking) << "the band went out with its gain, not bypassed";
    SendMarkerAndWait();
    const std::vector<std::string> writes = WritesSince(mark);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_NE(writes[0].find("type=4 index=0 group=3 link"), std::string::npos);
    EXPECT_NE(writes[1].find("type=4 index=11 group=31 link"), std::string::npos);
    EXPECT_EQ(page->Bands().AllBypassButton().GetCheck(), 0);
}

// Yes: the current output off, its record between off and on, then each
// member of its link group the same way.
TEST_F(OutputPageWireTest, AllBypassAnsweredYesWritesTheRecordsInOrder) {
    for (std::size_t i = 0; i < g_nLinkGroup.size(); ++i) {
        g_nLinkGroup[i] = static_cast<int>(i);
    }
    g_nLinkGroup[2] = 0;
    Type(page->Bands().GainEdit(0), "3.0");
    SendMarkerAndWait();
    const std::size_t mark = log.Total();
    ask.Answer(IDYES);
    page->Bands().OnAllBypass();
    SendMarkerAndWait();
    const auto level = [](int o) { return "type=4 index=" + std::to_string(o) + " group=31 link"; };
    const auto record = [](int o) { return "type=4 index=" + std::to_string(o) + " group=0 "; };
    const std::vector<std::string> expected = {level(0),  level(0),  record(0), level(0),
                                               level(0),  record(0), level(0),  level(2),
                                               record(2), level(2),  level(11)};
    const std::vector<std::string> writes = WritesSince(mark);
    ASSERT_EQ(writes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(writes[i].find(expected[i]), std::string::npos) << i << ": " << writes[i];
    }
    EXPECT_NE(writes[2].find("len=296"), std::string::npos);
    // The device's record of output 1 carries every band bypassed.
    EXPECT_EQ(GainWord(DeviceRecord(0), 0), 600);
    EXPECT_EQ(GainWord(DeviceRecord(2), 0), 600);
}

}  // namespace
