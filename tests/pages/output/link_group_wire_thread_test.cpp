// The link buttons' groups over the real link worker to the simulated
// device on loopback TCP: the id byte each transition sends, the order of a
// join's copy on the wire, and the link-group dialog's apply.
#include <QApplication>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "controls/ControlMessages.h"
#include "image/DataDefine.h"
#include "image/ModelMutex.h"
#include "image/RecordLayout.h"
#include "model/KTV_OutData.h"
#include "pages/output/LinkGroupMachine.h"
#include "pages/output/OutputStripLogic.h"
#include "page_link_fixture.h"

namespace {

// The strips' logic (no strip widgets) sending through the hub of the
// linked worker, with the application's bookkeeping; output 1 current.
class LinkGroupWire : public PageLinkTest {
protected:
    void SetUp() override {
        PageLinkTest::SetUp();
        model->InitOutputLinks();
        g_nLinkMaster = -1;
        SetLinkJoinPending(0);
    }
    void TearDown() override {
        g_bDeviceSynced = 0;
        g_nLinkMaster = -1;
        SetLinkJoinPending(0);
        LinkTest::TearDown();
    }
    void Start(bool linked) {
        MakeWorker();
        hub = std::make_unique<CSendHub>(cmd, *model, *worker, *usb);
        sends = std::make_unique<HubOutputSends>(*hub);
        logic.SetModel(model.get());
        logic.SetSends(sends.get());
        logic.SetLinkBook(&book);
        if (linked) {
            LinkInStep();
            ASSERT_TRUE(Eventually([&] { return Polls() >= 2; }));
        }
    }
    void Click(int output, std::intptr_t kind) {
        int& checked = m_checked[static_cast<std::size_t>(output)];
        checked = logic.OnLinkGroup(output, static_cast<int>(kind), checked);
    }
    // Output o's record as the device holds it.
    std::vector<std::uint8_t> DeviceRecord(int o) const {
        const DeviceImage image = device.Image(0);
        const auto record = OutRecordOf(image, o);
        return {record.begin(), record.end()};
    }
    static std::vector<std::uint8_t> ModelRecord(int o) {
        std::lock_guard lock(g_ModelMutex);
        const auto record = OutRecordOf(g_LiveImage, o);
        return {record.begin(), record.end()};
    }
    bool DeviceByte287Is(int o, int value) const {
        return Eventually([&] { return DeviceRecord(o)[OutRecord::kLinkGroup] == value; });
    }
    // What the device took since mark, the status polls left out, as
    // "index group".
    std::vector<std::string> WritesSince(std::size_t mark) const {
        std::vector<std::string> writes;
        for (const std::string& line : log.Since(mark)) {
            if (line.find("tcp in") != 0 || line.find("class=A2") != std::string::npos) {
                continue;
            }
            const auto field = [&](const std::string& name) {
                const std::size_t at = line.find(name) + name.size();
                return line.substr(at, line.find(' ', at) - at);
            };
            writes.push_back(field("index=") + " " + field("group="));
        }
        return writes;
    }

    std::unique_ptr<CSendHub> hub;
    std::unique_ptr<HubOutputSends> sends;
    OutputStripLogic logic;
    LinkGroupBook book;
    std::array<int, 12> m_checked{};
};

TEST_F(LinkGroupWire, CreateJoinAndLeaveCarryTheIdByte) {
    Start(true);
    Click(3, WM_LBUTTONDBLCLK);  // output 4 creates slot 0
    ASSERT_TRUE(DeviceByte287Is(3, 1));
    model->GetOutData(3)->SetGain(432);
    LetItSettle();

    const std::size_t mark = log.Total();
    Click(5, WM_LBUTTONDOWN);  // output 6 joins the new group
    ASSERT_TRUE(DeviceByte287Is(5, 1));
    LetItSettle();
    const std::vector<std::string> writes = WritesSince(mark);
    // The master's level group off, the joiner's whole record, the master's
    // level group back, then the joiner's id group.
    const auto at = [&](const std::string& w, std::size_t from) {
        return std::find(writes.begin() + static_cast<std::ptrdiff_t>(from), writes.end(), w) -
               writes.begin();
    };
    const std::size_t off = static_cast<std::size_t>(at("3 31", 0));
    ASSERT_LT(off, writes.size());
    const std::size_t record = static_cast<std::size_t>(
        std::find_if(writes.begin() + static_cast<std::ptrdiff_t>(off), writes.end(),
                     [](const std::string& w) { return w.rfind("5 ", 0) == 0; }) -
        writes.begin());
    const std::size_t back = static_cast<std::size_t>(at("3 31", off + 1));
    const std::size_t id = static_cast<std::size_t>(at("5 35", back));
    EXPECT_LT(off, record);
    EXPECT_LT(record, back);
    EXPECT_LT(back, id);
    EXPECT_LT(id, writes.size());
    EXPECT_EQ(DeviceRecord(5), ModelRecord(5));
    EXPECT_EQ(DeviceRecord(3)[OutRecord::kOn], ModelRecord(3)[OutRecord::kOn]);

    Click(5, WM_LBUTTONDOWN);  // leaves for now
    EXPECT_TRUE(DeviceByte287Is(5, 0));
}

TEST_F(LinkGroupWire, NoDeviceNothingSent) {
    Start(false);
    Click(3, WM_LBUTTONDBLCLK);
    Click(5, WM_LBUTTONDOWN);
    EXPECT_EQ(g_nLinkGroup[5], g_nLinkGroup[3]);
    EXPECT_TRUE(WritesSince(0).empty());
}

// OK of the dialog for outputs 1, 2, 3: outputs 2 and 3 take output 1's
// settings (level, limiter) on the device.
TEST_F(LinkGroupWire, ApplyGivesTheGroupTheMastersSettings) {
    Start(true);
    model->GetOutData(0)->SetGain(455);
    model->GetOutData(0)->SetLimitThreshold(123);
    LetItSettle();
    for (std::size_t c : {0u, 1u, 2u}) {
        logic.m_StripRec[c].mask = 0b111;
    }
    logic.OnLinkGroupApply(0);
    ASSERT_TRUE(Eventually([&] { return DeviceRecord(2) == ModelRecord(2); }));
    LetItSettle();
    const auto master = DeviceRecord(0);
    for (int o : {1, 2}) {
        const auto record = DeviceRecord(o);
        for (std::size_t at : {OutRecord::kGain, OutRecord::kGain + 1, OutRecord::kThreshold,
                               OutRecord::kThreshold + 1}) {
            EXPECT_EQ(record[at], master[at]) << o << " " << at;
        }
    }
}

}  // namespace
