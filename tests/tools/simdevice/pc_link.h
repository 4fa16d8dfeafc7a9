#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "device/HidBackend.h"
#include "device/KTVCommand.h"

// The program's end of a link to the simulated device, only as much as the
// tests need until the link worker exists: send the head packet, read what
// comes back and feed it to the assembler.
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

// Whole frames over a loopback TCP connection.
class TcpPcLink final : public PcLink {
public:
    explicit TcpPcLink(std::uint16_t port);
    ~TcpPcLink() override;
    bool SendHead(CKTVCommand& cmd) override;
    int ReadOn(CKTVCommand& cmd, std::chrono::milliseconds timeout) override;

private:
    int m_fd = -1;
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
