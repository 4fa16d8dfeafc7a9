#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "device/KTVCommand.h"
#include "device/Net_Socket.h"
#include "tests/support/simlink/LoopbackProbe.h"
#include "wire/HidBackend.h"

// The program's end of a link to the simulated device, one exchange at a
// time on the program's own transports, so a test sees each reply: send the
// head packet, read what comes back and feed it to the assembler.
class PcLink {
public:
    virtual ~PcLink() = default;
    // 1 answered, 0 no answer within timeout, -1 the link closed or failed.
    int Exchange(CKTVCommand& cmd, std::chrono::milliseconds timeout) {
        return SendHead(cmd) ? ReadOn(cmd, timeout) : -1;
    }
    virtual bool SendHead(CKTVCommand& cmd) = 0;
    virtual int ReadOn(CKTVCommand& cmd, std::chrono::milliseconds timeout) = 0;
};

// Whole frames over the TCP link to 127.0.0.1:port.
class TcpPcLink final : public PcLink {
public:
    explicit TcpPcLink(std::uint16_t port);
    bool SendHead(CKTVCommand& cmd) override;
    int ReadOn(CKTVCommand& cmd, std::chrono::milliseconds timeout) override;

private:
    LoopbackProbe m_probe;
    CNet_Socket m_net{m_probe};
};

// 65-byte reports through a HID backend.
class HidPcLink final : public PcLink {
public:
    explicit HidPcLink(HidBackend& backend);
    bool SendHead(CKTVCommand& cmd) override;
    int ReadOn(CKTVCommand& cmd, std::chrono::milliseconds timeout) override;

private:
    std::unique_ptr<HidDevice> m_device;
};
