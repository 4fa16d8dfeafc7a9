#pragma once

#include <array>
#include <atomic>
#include <cstddef>

// Flags the reply side shares with the link worker and the GUI. Each is
// written by one thread and polled by another, so every one is atomic.

// Exchange state bytes, cleared whenever the head packet is completed.
inline constexpr std::size_t kLinkFlagCount = 14;
inline constexpr std::size_t kLinkFlagReplyAwaited = 0;  // the serial link awaits a reply
inline constexpr std::size_t kLinkFlagFrameSeen = 1;     // a whole frame came in
inline constexpr std::size_t kLinkFlagFrameBad = 5;      // ... and failed its check
extern std::array<std::atomic<int>, kLinkFlagCount> g_LinkFlags;
void ClearLinkFlags();

// The link is running: set when a device opens or the worker is woken,
// cleared when the worker stops or no device is left. Every exchange ends
// as soon as it falls.
extern std::atomic<int> g_bLinkRunning;
// A data reply came without payload: the device needs new firmware, and the
// worker parks until the link is closed.
extern std::atomic<int> g_bEmptyReply;
// The firmware end step was answered.
extern std::atomic<int> g_bUpdateFinished;
// The update dialog's cancel is under way (CUpdateLink::CancelUpdateLink): the
// bar and texts stay as they are.
extern std::atomic<int> g_bUpdateCancel;
// The step code of the firmware packet in flight (0 outside an update): the
// removal of the device during the apply step (0x36) and the sync (0xFF) is
// expected and does not close the link.
extern std::atomic<int> g_nFirmwareStep;
