#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/KTVCommand.h"
#include "device/LinkFlags.h"
#include "device/StatusTextSink.h"
#include "platform/core/MessageQueue.h"
#include "platform/core/TextTable.h"
#include "platform/core/TransferProgress.h"
#include "tests/support/simlink/StartUp.h"
#include "tests/wire/wire_fixture.h"

using Bytes = std::vector<std::uint8_t>;

// A bar that remembers where it was set.
class FakeProgress final : public TransferProgress {
public:
    void SetRange(int lower, int upper) override {
        m_lower = lower;
        m_upper = upper;
    }
    void SetPos(int pos) override { positions.push_back(m_pos = pos); }
    int GetPos() const override { return m_pos; }
    int GetUpper() const override { return m_upper; }

    std::vector<int> positions;

private:
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
};

class FakeStatus final : public StatusTextSink {
public:
    void SetText(std::string_view utf8) override { texts.emplace_back(utf8); }
    std::vector<std::string> texts;
};

// The lines a stray log writes, from any thread; the sink it hands out may
// outlive it.
class StrayLines {
public:
    StrayFrameLog::Sink Sink() const {
        return [state = m_state](const std::string& line) {
            std::lock_guard lock(state->mutex);
            state->lines.push_back(line);
        };
    }
    std::vector<std::string> Lines() const {
        std::lock_guard lock(m_state->mutex);
        return m_state->lines;
    }

private:
    struct State {
        std::mutex mutex;  // guards lines
        std::vector<std::string> lines;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// The link object's owner in tests: forwards posts to a queue and fails the
// test on a send, since the worker must never wait on the GUI thread.
class PostOnly final : public MessageTarget {
public:
    explicit PostOnly(MessageTarget& to) : m_to(to) {}
    void PostMessage(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) override {
        m_to.PostMessage(msg, wParam, lParam);
    }
    std::intptr_t SendMessage(std::uint32_t msg, std::intptr_t, std::intptr_t) override {
        ADD_FAILURE() << "message 0x" << std::hex << msg << " sent, not posted";
        return 0;
    }

private:
    MessageTarget& m_to;
};

// A reply from the device, encoded.
inline Bytes ReplyBytes(std::uint8_t frameClass, int slot, int type, int index, int group,
                        Bytes payload = {}) {
    return DeviceFrame::Make(frameClass, slot, type, index, group, std::move(payload)).Encode();
}

inline Bytes Done() {
    return ReplyBytes(kClassDone, 0, kDataTypeSystem, 0, 0);
}
// The device took a firmware step: a done naming it.
inline Bytes StepDone(int step) {
    return ReplyBytes(kClassDone, 0, kDataTypeSystem, step, 0);
}
inline Bytes Pattern(std::size_t n, std::uint8_t first) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) {
        b[i] = static_cast<std::uint8_t>(first + i);
    }
    return b;
}

// The link object with a message queue for its owner, fake bars and
// status line installed and its stray log's lines kept; the images and
// blocks start as WireTest leaves them.
class ReplyTest : public WireTest {
protected:
    void SetUp() override {
        WireTest::SetUp();
        cmd.SetOwner(&postOnly);
        cmd.StrayLog().SetSink(strayLines.Sink());
        ClearExchangeFlags();
        g_bChinese = 0;
        g_pTransferProgress = &transferBar;
        g_pUpdateProgress = &updateBar;
        g_pUpdateStatus = &status;
    }
    void TearDown() override {
        g_pTransferProgress = nullptr;
        g_pUpdateProgress = nullptr;
        g_pUpdateStatus = nullptr;
    }

    // A queued write of 24 bytes carrying the given bookkeeping; with a step
    // code it is that firmware step.
    CSendData& Queue(int progressNo = 0, int stepCode = 0) {
        return Add(DeviceFrame::Make(kClassWrite, 0, kDataTypeSystem, stepCode, 0, Bytes(8, 0)),
                   progressNo, stepCode);
    }
    // A queued request for a record or a system index, of a slot and group.
    CSendData& QueueRequest(int type, int index, int progressNo = 0, int slot = 0, int group = 0) {
        return Add(DeviceFrame::Make(kClassRequest, slot, type, index, group, Bytes(8, 0)),
                   progressNo, 0);
    }
    CSendData& Add(const DeviceFrame& frame, int progressNo, int stepCode) {
        auto p = std::make_unique<CSendData>(frame.Encode());
        p->SetProgressNo(progressNo);
        p->SetStepCode(stepCode);
        CSendData* raw = p.get();
        cmd.AddPacket(std::move(p));
        return *raw;
    }
    int Feed(const Bytes& bytes) { return cmd.ReceiveNetData(bytes); }

    MessageQueue owner;
    PostOnly postOnly{owner};
    CKTVCommand cmd;
    FakeProgress transferBar;
    FakeProgress updateBar;
    FakeStatus status;
    StrayLines strayLines;
};
