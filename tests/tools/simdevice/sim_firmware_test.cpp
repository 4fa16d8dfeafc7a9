// The simulated device's firmware-update mode, driven as the program drives
// it: steps as 65-byte report images over a TCP session and as reports over
// the in-process HID bus, sync reports in front.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>

#include "image/SystemIndex.h"
#include "platform/core/Deadline.h"
#include "tools/simdevice/SimDevice.h"
#include "tools/simdevice/SimHidBackend.h"
#include "tools/simdevice/SimSession.h"
#include "wire/FirmwareSteps.h"
#include "wire/FrameCollector.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Long enough for a loaded machine; only reached when something is wrong.
constexpr auto kPatience = 5s;
constexpr std::uint16_t kVid = SimHidBackend::kVendorId;
constexpr std::uint16_t kPid = SimHidBackend::kProductId;
constexpr std::uint16_t kVer = SimHidBackend::kVersion;

// Every firmware step is a write-class frame of the system data type, told apart only by its index
// code; the two zero arguments are the same for every step built here.
DeviceFrame Step(int code, Bytes payload) {
    return DeviceFrame::Make(kClassWrite, 0, kDataTypeSystem, code, 0, std::move(payload));
}

HidReport SyncReport() {
    HidReport report{};
    // Byte 0 stays zero and the rest alternate the two values pair by pair: with a 65-byte report
    // the loop visits i = 1, 3, ..., 63, so i + 1 reaches 64 at most and never runs past the end.
    for (std::size_t i = 1; i < kReportSize; i += 2) {
        report[i] = 0x43;
        report[i + 1] = 0x11;
    }
    return report;
}

// Lays one encoded frame into a report image: byte 0 stays zero, the frame starts at byte 1, a
// frame longer than 64 bytes is cut there and a shorter one is left padded with zeros.
HidReport ReportOf(const DeviceFrame& frame) {
    const Bytes bytes = frame.Encode();
    HidReport report{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), kReportSize - 1), report.begin() + 1);
    return report;
}

// A fresh collector each call, so no partial frame carries over; bytes are pushed one at a time,
// the first completed frame is decoded, bytes after it are ignored, and input that never completes
// a frame gives nullopt.
std::optional<DeviceFrame> FrameIn(std::span<const std::uint8_t> bytes) {
    FrameCollector collector;
    for (std::uint8_t b : bytes) {
        if (collector.Push(b) == FrameCollector::Result::Complete) {
            return DeviceFrame::Decode(collector.Frame());
        }
    }
    return std::nullopt;
}

Bytes Pattern(std::size_t size, unsigned seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // The i / 251 term shifts the sequence every 251 bytes so it does not simply repeat every
        // 256; for example seed 7 at i = 300 gives 2100 + 1 = 2101, which truncates to 53.
        bytes[i] = static_cast<std::uint8_t>(i * seed + i / 251);
    }
    return bytes;
}

// A firmware file as the program sends it: every step in order, and what
// the device must have rebuilt from them (the last blocks padded: zeros for
// the signal processor, 0xFF for the controller).
struct Update {
    // Frames in sending order: apply, then the signal-processor request and blocks if any, then
    // the controller start and blocks if any, then end.
    std::vector<DeviceFrame> steps;
    // Expected signal-processor image: 44 data bytes per block, the last block zero-filled to 44.
    Bytes dsp;
    // Expected controller image: the 4 start bytes followed by every 48-byte block as sent,
    // padding included.
    Bytes mcu;
    // XOR seed for the end step's byte; with no controller data the end step carries this value
    // unchanged.
    std::uint8_t checksum = 0x12;

    // The index of each step in order, for comparison with the step codes the device records.
    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const DeviceFrame& s : steps) {
            codes.push_back(s.index);
        }
        return codes;
    }
};

Update MakeUpdate(const Bytes& dsp, const Bytes& mcu) {
    Update u;
    // Every update opens with the apply step carrying 16 zero bytes.
    u.steps.push_back(Step(HEXApply, Bytes(16, 0)));
    if (!dsp.empty()) {
        u.steps.push_back(Step(IAP_DSP_REQUEST_INFO, Bytes(16, 0)));
        // One block per 44 input bytes: 0x3FFFF bytes give 5958 blocks, since 5957 * 44 = 262108
        // leaves 35 bytes for the last, which gets 9 zeros, so u.dsp grows to 5958 * 44 bytes.
        for (std::size_t at = 0; at < dsp.size(); at += 44) {
            Bytes p(48, 0);
            for (int i = 0; i < 4; ++i) {
                // Bytes 0 to 3 carry the block's byte offset, least significant first; at = 44
                // gives 2C 00 00 00.
                p[i] = static_cast<std::uint8_t>(at >> (8 * i));
            }
            std::copy_n(dsp.begin() + at, std::min<std::size_t>(44, dsp.size() - at),
                        p.begin() + 4);
            // The expected image takes all 44 bytes after the offset, zero padding included, not
            // just the input's length.
            u.dsp.insert(u.dsp.end(), p.begin() + 4, p.end());
            u.steps.push_back(Step(IAP_DSP_DATA, std::move(p)));
        }
    }
    if (!mcu.empty()) {
        // The first 4 controller bytes travel alone in the start step and also begin the expected
        // image, so a non-empty mcu must hold at least 4 bytes.
        u.mcu.assign(mcu.begin(), mcu.begin() + 4);
        u.steps.push_back(Step(HEXStart, u.mcu));
        // Blocks of 48 from byte 4 on: 996 bytes leave 992, giving 21 blocks, the last with 32
        // bytes and 16 of 0xFF, and an image of 4 + 21 * 48 = 1012 bytes.
        for (std::size_t at = 4; at < mcu.size(); at += 48) {
            Bytes p(48, 0xFF);
            std::copy_n(mcu.begin() + at, std::min<std::size_t>(48, mcu.size() - at), p.begin());
            u.mcu.insert(u.mcu.end(), p.begin(), p.end());
            u.steps.push_back(Step(HEXData, std::move(p)));
        }
        // Only the real bytes after the start bytes are XORed, so the 0xFF padding never enters
        // the checksum.
        for (std::size_t i = 4; i < mcu.size(); ++i) {
            u.checksum ^= mcu[i];
        }
    }
    // The end step's whole payload is the single checksum byte.
    u.steps.push_back(Step(HEXEnd, {u.checksum}));
    return u;
}

// One way to the device, as the program's firmware writers use it.
class Link {
public:
    virtual ~Link() = default;
    // Sends the given number of sync reports ahead of the next step; when they reach the device
    // depends on the link.
    virtual void Sync(int reports) = 0;
    // The answer to one step, nullopt when none came.
    virtual std::optional<DeviceFrame> Send(const DeviceFrame& step) = 0;
};

// Report images on a TCP session, fed in chunks that cut reports and frames
// apart as a socket may.
class TcpLink final : public Link {
public:
    // 1000 is not a multiple of 65, so chunk edges fall inside reports: 200 sync reports plus one
    // step make 13065 bytes, fed as thirteen 1000-byte chunks and one of 65.
    static constexpr std::size_t kChunk = 1000;

    // The session is labelled "tcp", the prefix the log checks expect for this link.
    explicit TcpLink(SimDevice& device) : m_session(device, "tcp") {}

    // Only queues the reports; they go out in front of the next step within the same Send.
    void Sync(int reports) override {
        const HidReport sync = SyncReport();
        for (int i = 0; i < reports; ++i) {
            m_pending.insert(m_pending.end(), sync.begin(), sync.end());
        }
    }
    // Feeds everything queued, syncs first and then the step, and clears the queue afterwards so
    // nothing is fed twice.
    std::optional<DeviceFrame> Send(const DeviceFrame& step) override {
        const HidReport image = ReportOf(step);
        m_pending.insert(m_pending.end(), image.begin(), image.end());
        std::vector<SimReply> replies;
        for (std::size_t at = 0; at < m_pending.size(); at += kChunk) {
            const auto chunk =
                std::span(m_pending).subspan(at).first(std::min(kChunk, m_pending.size() - at));
            for (SimReply& r : m_session.Feed(chunk)) {
                replies.push_back(std::move(r));
            }
        }
        m_pending.clear();
        // One step may draw at most one reply; only the first is decoded.
        EXPECT_LE(replies.size(), 1u);
        return replies.empty() ? std::nullopt : FrameIn(replies[0].frame);
    }

private:
    SimSession m_session;
    Bytes m_pending;
};

// Reports on the HID bus; after an answered apply step the device restarts
// and is opened again under whatever path it comes back.
class HidLink final : public Link {
public:
    // Opens at once so the link is usable before the first Sync or Send.
    explicit HidLink(SimHidBackend& backend) : m_backend(backend) { Open(); }

    // Unlike TcpLink, each sync report is written immediately and each write must be accepted.
    void Sync(int reports) override {
        for (int i = 0; i < reports; ++i) {
            EXPECT_TRUE(m_handle->Write(SyncReport()));
        }
    }
    std::optional<DeviceFrame> Send(const DeviceFrame& step) override {
        // A refused write is reported as a test failure here and counts as no answer.
        if (!m_handle->Write(ReportOf(step))) {
            ADD_FAILURE() << "write of step " << int(step.index) << " failed";
            return std::nullopt;
        }
        // The device answers on the writer's thread, so the answer is queued.
        HidReport in;
        // A zero timeout: anything but a queued report, an error included, counts as no answer.
        if (m_handle->Read(in, 0ms) != HidReadResult::Report) {
            return std::nullopt;
        }
        // Frame bytes begin after byte 0, mirroring ReportOf.
        auto reply = FrameIn(std::span(in).subspan(1));
        // Only a done answer to the apply step sends the device away; a refused or silent apply
        // leaves the handle in use.
        if (reply && reply->index == HEXApply && reply->frameClass == kClassDone) {
            HidReport none{};
            // Once the device is gone the old handle must report an error on read and refuse a
            // write before the link looks for the device again.
            EXPECT_EQ(m_handle->Read(in, kPatience), HidReadResult::Error);
            EXPECT_FALSE(m_handle->Write(none));
            Open();
        }
        return reply;
    }

private:
    // Polls every millisecond until the backend lists the device or the deadline passes, since
    // after a restart it can be off the bus for a while.
    void Open() {
        const Deadline deadline(kPatience);
        auto found = m_backend.Enumerate(kVid, kPid, kVer);
        while (found.empty() && !deadline.Passed()) {
            std::this_thread::sleep_for(1ms);
            found = m_backend.Enumerate(kVid, kPid, kVer);
        }
        // Exactly one listing is required before opening.
        ASSERT_EQ(found.size(), 1u);
        HidOpenError error = HidOpenError::None;
        // The old handle is released before the new one is opened.
        m_handle.reset();
        m_handle = m_backend.Open(found[0].path, error);
        ASSERT_TRUE(m_handle);
    }

    SimHidBackend& m_backend;
    std::unique_ptr<HidDevice> m_handle;
};

// What the device holds of an update, to see that a step changed nothing.
struct Snapshot {
    Bytes dsp, mcu;
    std::optional<std::uint8_t> checksum;
    SimFirmwareState state;

    explicit Snapshot(const SimDevice& d)
        : dsp(d.FirmwareDspImage()),
          mcu(d.FirmwareMcuImage()),
          checksum(d.FirmwareChecksum()),
          state(d.FirmwareState()) {}
    // The defaulted comparison covers all four fields, so any change to either image, the checksum
    // or the state makes two snapshots differ.
    bool operator==(const Snapshot&) const = default;
};

// The parameter is the link name, "tcp" or "hid".
class SimFirmwareTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // No restart delay, so HidLink's reopen after an answered apply does not wait for the
        // device to return.
        hid.SetRestartDelay(0ms);
        if (std::string_view(GetParam()) == "tcp") {
            link = std::make_unique<TcpLink>(device);
        } else {
            link = std::make_unique<HidLink>(hid);
        }
    }
    // The parameter as a string, used to build the expected burst line.
    std::string Name() const { return GetParam(); }

    WireLog log;
    // Declared after the log it is handed, and before the backend that is handed the device, so
    // each exists when the next is built.
    SimDevice device{log};
    SimHidBackend hid{device};
    std::unique_ptr<Link> link;  // before the backend goes
};

}  // namespace

TEST_P(SimFirmwareTest, AnUpdateRebuildsTheImagesItCarries) {
    struct Case {
        const char* name;
        Bytes dsp, mcu;
    };
    // The cases run one after another on the same device, so each starts from what the earlier
    // ones left.
    const Case cases[] = {
        {"controller only, last block padded", {}, Pattern(996, 7)},
        {"controller in whole blocks", {}, Pattern(4 + 96, 13)},
        {"signal processor only", Pattern(0x3FFFF, 3), {}},
        {"both", Pattern(0x3FFFF, 5), Pattern(500, 11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Update u = MakeUpdate(c.dsp, c.mcu);
        // Marks where this case's log lines and recorded steps begin, so the checks below see only
        // this case.
        const std::size_t mark = log.Total();
        const std::size_t stepsBefore = device.FirmwareSteps().size();
        // The burst goes ahead of the apply step, which is the first step, so its log line is
        // there by the time the apply answer is checked.
        link->Sync(200);
        for (const DeviceFrame& step : u.steps) {
            const auto reply = link->Send(step);
            ASSERT_TRUE(reply) << int(step.index);
            ASSERT_EQ(reply->frameClass, kClassDone) << int(step.index);
            ASSERT_EQ(reply->index, step.index);
            // The device counts as finished only once the end step is answered, never at an
            // earlier step of the same update.
            EXPECT_EQ(device.FirmwareFinished(), step.index == HEXEnd);
            // Apply is the first step, so this block runs once per case, right after the burst.
            if (step.index == HEXApply) {
                const auto lines = log.Since(mark);
                auto count = [&](std::string_view part) {
                    return std::ranges::count_if(
                        lines, [&](auto& l) { return l.find(part) != std::string::npos; });
                };
                EXPECT_EQ(count(Name() + " event sync burst of 200 reports"), 1);
                // Every line containing "sync" is counted, so a burst logged over several lines
                // would fail here.
                EXPECT_EQ(count("sync"), 1) << "a burst is one line";
                EXPECT_EQ(count("event restart"), Name() == "hid" ? 1 : 0) << "only USB restarts";
            }
        }
        const auto steps = device.FirmwareSteps();
        // Every step sent was recorded, in order, and nothing else was.
        EXPECT_EQ(std::vector<int>(steps.begin() + stepsBefore, steps.end()), u.Codes());
        // An image the update leaves out stays as the last one left it.
        if (!c.dsp.empty()) {
            EXPECT_EQ(device.FirmwareDspImage(), u.dsp);
        }
        if (!c.mcu.empty()) {
            EXPECT_EQ(device.FirmwareMcuImage(), u.mcu);
        }
        // With no controller data the expected checksum is Update's seed value.
        EXPECT_EQ(device.FirmwareChecksum(), u.checksum);
        EXPECT_EQ(device.FirmwareState(), SimFirmwareState::Finished);
    }
    // After all cases the image is the one left by "both", the last case with signal-processor
    // data: 0x3FFFF bytes rounded up to 5958 blocks of 44.
    EXPECT_EQ(device.FirmwareDspImage().size(), 5958u * 44) << "up to the last block";
}

TEST_P(SimFirmwareTest, FaultsPerStepApplyNothingAndCountDown) {
    struct Case {
        int step;
        SimFirmwareFault kind;
        int times;
    };
    const Case cases[] = {
        {HEXApply, SimFirmwareFault::Refuse, 2},
        {HEXApply, SimFirmwareFault::Silent, 1},
        {IAP_DSP_REQUEST_INFO, SimFirmwareFault::Refuse, 4},
        {IAP_DSP_DATA, SimFirmwareFault::Silent, 2},
        {HEXStart, SimFirmwareFault::Refuse, 1},
        {HEXData, SimFirmwareFault::Refuse, 3},
        {HEXData, SimFirmwareFault::Silent, 1},
        {HEXEnd, SimFirmwareFault::Silent, 1},
        {HEXEnd, SimFirmwareFault::Refuse, 2},
    };
    // 100 signal-processor bytes make 3 blocks and 200 controller bytes make a start and 5 blocks,
    // so with apply, request and end the update has 12 steps.
    const Update u = MakeUpdate(Pattern(100, 3), Pattern(200, 9));
    // The cases share the device; each re-sends the whole update, so the images end the same every
    // time.
    for (const Case& c : cases) {
        const bool refuse = c.kind == SimFirmwareFault::Refuse;
        SCOPED_TRACE(::testing::Message()
                     << "step " << c.step << (refuse ? " refused " : " silent ") << c.times);
        // The fault hits the next c.times sends of that step and then lapses.
        device.SetFirmwareFault(c.step, c.kind, c.times);
        const std::size_t mark = log.Total();
        const std::size_t stepsBefore = device.FirmwareSteps().size();
        int faulted = 0;
        for (const DeviceFrame& step : u.steps) {
            // Sent again until done, as the program does within its attempts.
            for (int attempt = 0;; ++attempt) {
                // At most c.times faulted sends plus the one that succeeds; a further attempt
                // fails the test instead of looping.
                ASSERT_LE(attempt, c.times);
                // Taken before every send, so each faulted send is checked for leaving images,
                // checksum and state untouched.
                const Snapshot before(device);
                const auto reply = link->Send(step);
                if (reply && reply->frameClass == kClassDone) {
                    break;
                }
                ++faulted;
                EXPECT_EQ(step.index, c.step);
                // A refusal answers with a failed frame for the same step; a silent fault answers
                // nothing.
                EXPECT_EQ(reply.has_value(), refuse);
                if (reply) {
                    EXPECT_EQ(reply->frameClass, kClassFailed);
                    EXPECT_EQ(reply->index, c.step);
                }
                EXPECT_TRUE(Snapshot(device) == before) << "a faulted step changes nothing";
            }
        }
        EXPECT_EQ(faulted, c.times);
        // Faulted sends are recorded as steps too, one for each fault.
        EXPECT_EQ(device.FirmwareSteps().size() - stepsBefore, u.steps.size() + c.times);
        EXPECT_EQ(device.FirmwareDspImage(), u.dsp);
        EXPECT_EQ(device.FirmwareMcuImage(), u.mcu);
        EXPECT_TRUE(device.FirmwareFinished());
        const auto lines = log.Since(mark);
        // Each faulted send writes one log line tagged with its kind.
        const std::string_view fault = refuse ? "fault=fw-refuse" : "fault=fw-silent";
        EXPECT_EQ(std::ranges::count_if(
                      lines, [&](auto& l) { return l.find(fault) != std::string::npos; }),
                  c.times);
    }
}

TEST_P(SimFirmwareTest, AStandingFaultHoldsUntilCleared) {
    const DeviceFrame erase = Step(IAP_DSP_REQUEST_INFO, Bytes(16, 0));
    // A count of -1 makes the fault stand without counting down.
    device.SetFirmwareFault(IAP_DSP_REQUEST_INFO, SimFirmwareFault::Refuse, -1);
    for (int i = 0; i < 6; ++i) {
        // Six refusals in a row show the count never runs out.
        EXPECT_EQ(link->Send(erase)->frameClass, kClassFailed);
    }
    device.ClearFirmwareFaults();
    EXPECT_EQ(link->Send(erase)->frameClass, kClassDone);

    device.SetFirmwareFault(HEXEnd, SimFirmwareFault::Silent, -1);
    EXPECT_FALSE(link->Send(Step(HEXEnd, {0x5A})));
    // A count of 0 lifts a standing fault too, here the silent one on the end step.
    device.SetFirmwareFault(HEXEnd, SimFirmwareFault::Silent, 0);
    EXPECT_EQ(link->Send(Step(HEXEnd, {0x5A}))->frameClass, kClassDone);
    // The checksum comes from the end step that was answered, the only end step the device took.
    EXPECT_EQ(device.FirmwareChecksum(), 0x5A);
}

// Instances are named by the link parameter, so the tests are told apart by "tcp" and "hid".
INSTANTIATE_TEST_SUITE_P(Links, SimFirmwareTest, ::testing::Values("tcp", "hid"),
                         [](const auto& info) { return std::string(info.param); });

TEST(SimFirmware, StepsOfWrongShapeAreRefusedAndChangeNothing) {
    WireLog log;
    SimDevice device(log);
    // Talks to the device directly, without a link; at(0) needs at least one reply, and only the
    // first reply's class is returned.
    auto ask = [&](const DeviceFrame& step) {
        return DeviceFrame::Decode(device.Exchange(step, "test").at(0).frame)->frameClass;
    };
    // A signal-processor block whose first 4 bytes hold the offset, least significant first, with
    // 0xAB filling the rest.
    auto block = [](std::uint32_t offset, std::size_t size) {
        Bytes p(size, 0xAB);
        for (int i = 0; i < 4; ++i) {
            p[i] = static_cast<std::uint8_t>(offset >> (8 * i));
        }
        return Step(IAP_DSP_DATA, p);
    };
    // Brings the device mid-update, with a first signal-processor block and a controller start
    // already taken, so each case below is refused only for its own shape.
    ask(Step(HEXApply, Bytes(16, 0)));
    ask(Step(IAP_DSP_REQUEST_INFO, Bytes(16, 0)));
    ask(block(0, 48));
    ask(Step(HEXStart, {1, 2, 3, 4}));
    // Each case breaks one rule: apply and request need exactly 16 bytes, a block exactly 48, a
    // controller start 4, a controller block 48, an end step one byte, and a block's offset may
    // not go past 0x40000, 0xFFFFFFFF included.
    const DeviceFrame cases[] = {
        Step(HEXApply, Bytes(15, 0)),
        Step(IAP_DSP_REQUEST_INFO, Bytes(17, 0)),
        block(44, 47),
        block(44, 49),
        block(0x40001, 48),  // past the image
        block(0xFFFFFFFF, 48),
        Step(HEXStart, {1, 2, 3}),
        Step(HEXData, Bytes(47, 0)),
        Step(HEXEnd, {}),
        Step(HEXEnd, {1, 2}),
    };
    for (const DeviceFrame& step : cases) {
        const Snapshot before(device);
        EXPECT_EQ(ask(step), kClassFailed) << int(step.index) << "/" << step.payload.size();
        EXPECT_TRUE(Snapshot(device) == before) << int(step.index) << "/" << step.payload.size();
    }
    // One refused line for each case, none for the four steps taken before.
    EXPECT_EQ(log.Count({"device event firmware refused"}), std::size(cases));

    // The last offset that fits grows the image; the gap reads as erased.
    EXPECT_EQ(ask(block(0x40000, 48)), kClassDone);
    const Bytes dsp = device.FirmwareDspImage();
    ASSERT_EQ(dsp.size(), SimFirmware::kDspLimit);
    // Byte 44 is the first byte after the block sent at offset 0.
    EXPECT_EQ(dsp[44], SimFirmware::kErased);
    EXPECT_EQ(dsp.back(), 0xAB);
    // The log line counts the 44 data bytes, not the 4 offset bytes of the 48-byte payload.
    EXPECT_EQ(log.Count({"test in", "index=59", "step=dsp-block offset=0x40000 bytes=44"}), 1u);
}

TEST(SimFirmware, StateMovesWithApplyAndEnd) {
    WireLog log;
    SimDevice device(log);
    auto send = [&](const DeviceFrame& step) { device.Exchange(step, "test"); };
    EXPECT_EQ(device.FirmwareState(), SimFirmwareState::Idle);
    send(Step(HEXApply, Bytes(16, 0)));
    EXPECT_EQ(device.FirmwareState(), SimFirmwareState::Updating);
    send(Step(HEXStart, {9, 8, 7, 6}));
    send(Step(HEXData, Bytes(48, 5)));
    // The checksum stays empty until an end step is taken.
    EXPECT_FALSE(device.FirmwareChecksum());
    send(Step(HEXEnd, {0x33}));
    EXPECT_TRUE(device.FirmwareFinished());
    EXPECT_EQ(device.FirmwareChecksum(), 0x33);
    EXPECT_EQ(log.Count({"step=mcu-start bytes=4"}), 1u);
    // Controller blocks are numbered in the log from #1.
    EXPECT_EQ(log.Count({"step=mcu-block #1 bytes=48"}), 1u);
    EXPECT_EQ(log.Count({"step=end checksum=0x33"}), 1u);

    // A new update starts over; the images stay until replaced.
    send(Step(HEXApply, Bytes(16, 0)));
    EXPECT_EQ(device.FirmwareState(), SimFirmwareState::Updating);
    // A new apply clears the checksum.
    EXPECT_FALSE(device.FirmwareChecksum());
    // The controller image of the earlier update, 4 start bytes plus one 48-byte block, is still
    // there.
    EXPECT_EQ(device.FirmwareMcuImage().size(), 52u);
}

TEST(SimFirmware, ALongSyncBurstIsOneLineAndTheFrameBehindItIsFound) {
    WireLog log;
    SimDevice device(log);
    SimSession session(device, "tcp");
    const HidReport sync = SyncReport();
    const HidReport apply = ReportOf(Step(HEXApply, Bytes(16, 0)));
    Bytes stream;
    // 20000 reports are 1,300,000 bytes; each burst is followed by the stray bytes and then one
    // apply report.
    for (int burst : {20000, 3}) {
        for (int i = 0; i < burst; ++i) {
            stream.insert(stream.end(), sync.begin(), sync.end());
        }
        // Stray sync bytes broken by another byte start nothing.
        stream.insert(stream.end(), {0x82, 0x82, 0x43, 0x82, 0xEE});
        stream.insert(stream.end(), apply.begin(), apply.end());
    }
    // Cut as the server reads, so reports and frames straddle chunks.
    std::size_t replies = 0;
    // 4096 is not a multiple of 65, so reports straddle chunk edges.
    for (std::size_t at = 0; at < stream.size(); at += 4096) {
        replies += session
                       .Feed(std::span(stream).subspan(at).first(
                           std::min<std::size_t>(4096, stream.size() - at)))
                       .size();
    }
    // One reply for each apply report; sync reports and stray bytes draw none.
    EXPECT_EQ(replies, 2u);
    EXPECT_EQ(log.Count({"tcp event sync burst of 20000 reports"}), 1u);
    EXPECT_EQ(log.Count({"tcp event sync burst of 3 reports"}), 1u);
    EXPECT_EQ(log.Total(), 6u) << "two bursts, two steps in and out";

    // A burst the link leaves with is logged when the session ends.
    for (int i = 0; i < 5; ++i) {
        // Each Feed carries one sync report; the burst stays open across calls and no line is
        // written until Reset.
        session.Feed(sync);
    }
    session.Reset();
    EXPECT_EQ(log.Count({"tcp event sync burst of 5 reports"}), 1u);
}

// The step faults that take the step: what goes out for it. A stray comes
// with a refusal too.
TEST(SimFirmware, StepFaultsThatTakeTheStepShapeItsAnswer) {
    struct Case {
        const char* what;
        std::vector<SimFirmwareFault> kinds;
        // Whether the device took the block, seen from the controller image's size.
        bool taken;
        // Class and index of each whole frame that goes out; a cut one last.
        std::vector<std::pair<int, int>> frames;
        // Whether the last reply is a part frame after which the session is to be closed.
        bool cut;
    };
    // The plain answer to the block, and the two frames a stray fault puts ahead of it.
    const std::pair<int, int> done{kClassDone, HEXData};
    const std::pair<int, int> status{kClassData, kSysStatus};
    const std::pair<int, int> otherStep{kClassDone, HEXStart};
    const Case cases[] = {
        {"lose", {SimFirmwareFault::Lose}, true, {}, false},
        {"cut", {SimFirmwareFault::Cut}, true, {}, true},
        {"duplicate", {SimFirmwareFault::Duplicate}, true, {done, done}, false},
        {"stray", {SimFirmwareFault::Stray}, true, {otherStep, status, done}, false},
        {"stray and refuse",
         {SimFirmwareFault::Stray, SimFirmwareFault::Refuse},
         false,
         {otherStep, status, {kClassFailed, HEXData}},
         false},
    };
    for (const Case& c : cases) {
        WireLog log;
        SimDevice device(log);
        // A fresh device each case, past apply and controller start, so the block under test is
        // the first controller block.
        device.Exchange(Step(HEXApply, Bytes(16, 0)), "test");
        device.Exchange(Step(HEXStart, {1, 2, 3, 4}), "test");
        for (const SimFirmwareFault kind : c.kinds) {
            // Kinds set on the same step one after another stand together, each for one send.
            device.SetFirmwareFault(HEXData, kind, 1);
        }
        const auto replies = device.Exchange(Step(HEXData, Bytes(48, 9)), "test");
        std::vector<std::pair<int, int>> frames;
        for (const SimReply& r : replies) {
            // Frames that do not decode, such as a cut one, are left out of the list.
            if (const auto f = DeviceFrame::Decode(r.frame)) {
                frames.emplace_back(f->frameClass, f->index);
            }
        }
        EXPECT_EQ(frames, c.frames) << c.what;
        EXPECT_EQ(!replies.empty() && replies.back().closeAfter, c.cut) << c.what;
        if (c.cut) {
            // A cut reply holds half the frame overhead.
            EXPECT_EQ(replies.back().frame.size(), DeviceFrame::kOverhead / 2) << c.what;
        }
        // 52 is the 4 start bytes plus the 48-byte block; 4 means only the start was taken.
        EXPECT_EQ(device.FirmwareMcuImage().size(), c.taken ? 52u : 4u) << c.what;
        // Each fault counts down: the next block is answered plainly.
        const auto next = device.Exchange(Step(HEXData, Bytes(48, 9)), "test");
        ASSERT_EQ(next.size(), 1u) << c.what;
        EXPECT_EQ(DeviceFrame::Decode(next[0].frame)->frameClass, kClassDone) << c.what;
    }
}

TEST(SimHidRestart, AfterTheApplyStepTheDeviceComesBackUnderANewPath) {
    WireLog log;
    SimDevice device(log);
    SimHidBackend hid(device);
    hid.SetRestartDelay(1h);  // away until the test shortens it
    HidOpenError error = HidOpenError::None;
    auto handle = hid.Open(std::string(SimHidBackend::kPath), error);
    // A second handle on the same path, to see what a handle with nothing queued gets when the
    // device leaves.
    auto other = hid.Open(std::string(SimHidBackend::kPath), error);
    ASSERT_TRUE(handle && other);

    // The answer is late, so it is still queued when the device leaves.
    SimFaults late;
    // One answer is held back by 20 ms.
    late.delay = 1;
    late.delayBy = 20ms;
    device.SetFaults(late);
    // The apply write is still accepted; its answer waits in the queue.
    ASSERT_TRUE(handle->Write(ReportOf(Step(HEXApply, Bytes(16, 0)))));
    device.SetFaults({});
    // The device has left by now, so writes fail.
    EXPECT_FALSE(handle->Write(ReportOf(Step(HEXStart, {1, 2, 3, 4}))));
    HidReport in;
    // The second handle had nothing queued, so it sees only the error.
    EXPECT_EQ(other->Read(in, kPatience), HidReadResult::Error);
    ASSERT_EQ(handle->Read(in, kPatience), HidReadResult::Report) << "the answer goes out first";
    const auto answer = FrameIn(std::span(in).subspan(1));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->frameClass, kClassDone);
    EXPECT_EQ(answer->index, HEXApply);
    // After its queued answer, the handle that received it gets the error too.
    EXPECT_EQ(handle->Read(in, kPatience), HidReadResult::Error);

    // While the delay runs the device is not listed, yet the path it will return under is already
    // chosen.
    EXPECT_TRUE(hid.Enumerate(kVid, kPid, kVer).empty());
    EXPECT_EQ(hid.CurrentPath(), "sim-hid-1");
    for (const char* path : {"sim-hid-0", "sim-hid-1"}) {
        // Neither the old path nor the new one opens while the device is away.
        EXPECT_FALSE(hid.Open(path, error));
        EXPECT_EQ(error, HidOpenError::NoDevice);
    }

    // With the delay shortened to zero the device is listed again at once.
    hid.SetRestartDelay(0ms);
    const auto listed = hid.Enumerate(kVid, kPid, kVer);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].path, "sim-hid-1");
    // The old path stays gone for good.
    EXPECT_FALSE(hid.Open("sim-hid-0", error));
    handle = hid.Open("sim-hid-1", error);
    ASSERT_TRUE(handle);
    ASSERT_TRUE(handle->Write(ReportOf(Step(HEXStart, {1, 2, 3, 4}))));
    // The restart keeps the update running, so the start step is taken afterwards.
    EXPECT_EQ(device.FirmwareState(), SimFirmwareState::Updating) << "the update goes on";
    EXPECT_EQ(device.FirmwareMcuImage(), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(log.Count({"hid event back on the bus as sim-hid-1"}), 1u);

    // A refused apply step restarts nothing; a dropped answer still does,
    // and a short delay passes by itself.
    device.SetFirmwareFault(HEXApply, SimFirmwareFault::Refuse, 1);
    // A refused apply keeps the same path.
    ASSERT_TRUE(handle->Write(ReportOf(Step(HEXApply, Bytes(16, 0)))));
    EXPECT_EQ(hid.CurrentPath(), "sim-hid-1");
    SimFaults drop;
    // The next answer is dropped, yet the apply is still taken and the device still restarts.
    drop.drop = 1;
    device.SetFaults(drop);
    hid.SetRestartDelay(20ms);
    ASSERT_TRUE(handle->Write(ReportOf(Step(HEXApply, Bytes(16, 0)))));
    // The new path is chosen as soon as the write returns.
    EXPECT_EQ(hid.CurrentPath(), "sim-hid-2");
    // Drains whatever was queued before the device left; after that only the error remains.
    while (handle->Read(in, 0ms) == HidReadResult::Report) {
    }
    EXPECT_EQ(handle->Read(in, 0ms), HidReadResult::Error);
    const Deadline deadline(kPatience);
    // Polls until the 20 ms delay has passed and the device is listed again.
    while (hid.Enumerate(kVid, kPid, kVer).empty() && !deadline.Passed()) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(hid.Open("sim-hid-2", error));
}

TEST(SimHidRestart, TheOldPathIsKeptWhenAsked) {
    WireLog log;
    SimDevice device(log);
    SimHidBackend hid(device);
    hid.SetRestartDelay(0ms);
    // With the path kept, the device returns under kPath after an apply.
    hid.SetKeepPathOnRestart(true);
    HidOpenError error = HidOpenError::None;
    auto handle = hid.Open(std::string(SimHidBackend::kPath), error);
    ASSERT_TRUE(handle);
    ASSERT_TRUE(handle->Write(ReportOf(Step(HEXApply, Bytes(16, 0)))));
    HidReport in;
    // The answer to the apply is queued first, then the handle reports the device gone.
    EXPECT_EQ(handle->Read(in, 0ms), HidReadResult::Report);
    EXPECT_EQ(handle->Read(in, 0ms), HidReadResult::Error);
    EXPECT_EQ(hid.CurrentPath(), SimHidBackend::kPath);
    handle = hid.Open(std::string(SimHidBackend::kPath), error);
    ASSERT_TRUE(handle);
    // The update goes on through the reopened handle on the old path.
    EXPECT_TRUE(handle->Write(ReportOf(Step(HEXEnd, {7}))));
    EXPECT_TRUE(device.FirmwareFinished());
}
