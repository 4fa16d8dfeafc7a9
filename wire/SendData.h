#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// One USB HID report: report id 0, then 64 frame bytes.
inline constexpr std::size_t kReportSize = 65;
using HidReport = std::array<std::uint8_t, kReportSize>;

// One outgoing packet: its frame and the bookkeeping the reply side needs.
// Owned by the pending queue from the moment it is appended.
class CSendData {
public:
    explicit CSendData(std::vector<std::uint8_t> frame) : m_frame(std::move(frame)) {}

    const std::vector<std::uint8_t>& GetData() const { return m_frame; }
    int GetLength() const { return static_cast<int>(m_frame.size()); }

    // How often the frame went out whole (network) or from its first byte (USB).
    int GetAttempts() const { return m_attempts; }
    void SetAttempts(int n) { m_attempts = n; }
    // Whether more of the frame remains, for a sender that keeps it as a flag;
    // 1 until set. The report cutting goes by the send offset alone.
    int GetMore() const { return m_more; }
    void SetMore(int on) { m_more = on; }
    // Part of a bulk transfer or device-state read.
    int GetBatch() const { return m_batch; }
    void SetBatch(int on) { m_batch = on; }
    // Running number inside a bulk transfer; the reply moves the bar to it.
    int GetProgressNo() const { return m_progressNo; }
    void SetProgressNo(int n) { m_progressNo = n; }
    int GetLastOfReadBatch() const { return m_lastOfRead; }
    void SetLastOfReadBatch(int on) { m_lastOfRead = on; }
    int GetLastOfWriteBatch() const { return m_lastOfWrite; }
    void SetLastOfWriteBatch(int on) { m_lastOfWrite = on; }
    // Firmware-update step (0x36..0x3C, 0xFF sync); 0 for ordinary packets.
    int GetStepCode() const { return m_stepCode; }
    void SetStepCode(int code) { m_stepCode = code; }
    // The Wi-Fi module's factory reset, whose answer takes long.
    int GetLongCommand() const { return m_longCommand; }
    void SetLongCommand(int on) { m_longCommand = on; }
    // The device refused the packet (class 0x52).
    int GetFailedMark() const { return m_failed; }
    void SetFailedMark(int on) { m_failed = on; }

    int GetSendOffset() const { return static_cast<int>(m_sendOffset); }
    // The whole frame goes out again from its first byte.
    void Rewind() { m_sendOffset = 0; }
    // Cuts the next report from the send offset: 0 for the report id, up to 64
    // frame bytes, zeros behind the frame's end. False (report untouched) once
    // the whole frame has been cut.
    bool NextReport(HidReport& report);

    // The batch marks count only once the frame is fully cut when no link is
    // open (a link state of 0).
    bool IsLastOfReadBatch(int linkState) const;
    bool IsLastOfWriteBatch(int linkState) const;

private:
    std::vector<std::uint8_t> m_frame;
    std::size_t m_sendOffset = 0;
    int m_attempts = 0;
    int m_more = 1;
    int m_batch = 0;
    int m_progressNo = 0;
    int m_lastOfRead = 0;
    int m_lastOfWrite = 0;
    int m_stepCode = 0;
    int m_longCommand = 0;
    int m_failed = 0;
};
