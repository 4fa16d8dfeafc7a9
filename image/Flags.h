#pragma once

#include <array>
#include <atomic>
#include <cstddef>

// Program-wide int flags. Each is written by one thread and polled by another
// (GUI, link worker, network watch, firmware probe), so every one is atomic.

// The flag array. Entries not named below are unused.
inline constexpr std::size_t kFlagCount = 64;
extern std::array<std::atomic<int>, kFlagCount> g_nFlags;

// Indexes of the entries in use.
inline constexpr std::size_t kFlagHasMcuImage = 12;      // firmware file carries a controller image
inline constexpr std::size_t kFlagHasDspImage = 13;      // firmware file carries a DSP image
inline constexpr std::size_t kFlagUpdateProbe = 14;      // the update dialog's link probe runs
inline constexpr std::size_t kFlagHandshakeWait = 15;    // only the handshake reply counts
inline constexpr std::size_t kFlagFirmwareMode = 17;     // the worker runs the firmware exchange
inline constexpr std::size_t kFlagSameLinkChosen = 18;   // the connect dialog kept the link state
inline constexpr std::size_t kFlagSerialAwaited = 22;    // the serial link awaits a reply
inline constexpr std::size_t kFlagModeRowChanged = 23;   // a mode row waits to be sent
inline constexpr std::size_t kFlagMasterRequest = 24;    // send the master block
inline constexpr std::size_t kFlagInputRequest = 25;     // send the input block
inline constexpr std::size_t kFlagLinkJoinPending = 27;  // a new link group waits for members
inline constexpr std::size_t kFlagLockCommandUsed = 28;  // the lock button has run once
inline constexpr std::size_t kFlagDataLocked = 29;       // the preset data are locked
inline constexpr std::size_t kFlagJustUnlocked = 30;     // output 1 carries the unlock mark
inline constexpr std::size_t kFlagNoiseDlgOpen = 34;     // the input-noise dialog is open
inline constexpr std::size_t kFlagSourceIsBoot = 35;     // input source equals the boot default
inline constexpr std::size_t kFlag96kMode = 37;          // 96 kHz mode; never set

// The user interface's entries, which it changes only through these. The
// input-noise dialog is open (entry 34, beside g_pInputNoiseDlg).
void SetNoiseDialogOpen(int open);
// Entry 27: a new link group waits for members.
void SetLinkJoinPending(int pending);
// Entry 35 becomes whether the input source (g_InputBlock byte 0) is the
// boot-default source (g_OptionBlock byte 4), and is returned. Caller holds
// g_ModelMutex.
int UpdateSourceIsBoot();

// The entries that carry their own names.
extern std::atomic<int>& g_bHasMcuImage;
extern std::atomic<int>& g_bLinkJoinPending;
extern std::atomic<int>& g_bLockCommandUsed;
extern std::atomic<int>& g_bDataLocked;
extern std::atomic<int>& g_bJustUnlocked;
extern std::atomic<int>& g_b96kMode;

// 1 while a device is connected and its state has been read: edits mark their
// groups only then.
extern std::atomic<int> g_bDeviceSynced;
// The live settings differ from the stored preset they came from.
extern std::atomic<int> g_bPresetModified;

// Which link is open.
inline constexpr int kLinkNone = 0;
inline constexpr int kLinkUsb = 1;
inline constexpr int kLinkNet = 2;
inline constexpr int kLinkSerial = 3;
extern std::atomic<int> g_nLinkState;

// The output being edited (0..11).
extern std::atomic<int> g_nCurOutput;
// Link-group id of each output; outputs with equal ids are edited together.
extern std::array<std::atomic<int>, 12> g_nLinkGroup;
