#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Names in the records are zero-padded code page 936 fields; the program
// works with UTF-8 strings. A field of n bytes holds at most n - 1 bytes of
// text (a Chinese character takes two).

// The text of field[0 .. n - 2] up to the first zero, blanks trimmed at both
// ends. Bytes that are not code page 936 show as U+FFFD.
std::string CharsToString(std::span<const std::uint8_t> field);
// The same over all bytes of the field.
std::string CharsToStringAll(std::span<const std::uint8_t> field);
// Writes text and zeros up to the end of the field. A text that does not fit,
// is not UTF-8 or has no code page 936 form leaves the field unchanged, shows
// "Char len error!" and returns false.
bool StringToChars(std::span<std::uint8_t> field, std::string_view text);
// The same without a terminator: a text as long as the field fills it, the
// rest of a shorter one is spaces (padSpaces) or zeros.
bool StringToCharsFull(std::span<std::uint8_t> field, std::string_view text, bool padSpaces);

// 1 when the first length bytes of name equal those of a stored preset's
// name other than preset current (0..5), else 0.
int IsNameUsed(int current, std::span<const std::uint8_t> name, int length);
// 1 when text is empty or only blanks.
int IsBlank(std::string_view text);
// 1 when any output record of the live image carries the lock mark.
int IsDataLocked();
// The lock mark of every output record of the live image: locked (0x21) or
// unlocked (0x20).
void SetDataLockMarks(int locked);

// Link words the transports reset. g_bNetOpen: the TCP link is open.
extern std::atomic<int> g_bNetOpen;
extern std::array<std::atomic<int>, 2> g_nNetLinkWords;
extern std::array<std::atomic<int>, 3> g_nUsbLinkWords;
// Start-up: every link word.
void ResetLinkState();
// The USB link closed.
void ResetUsbLinkState();
// The network link closed.
void ResetNetLinkState();

// Product name, the caption of the lock and connection messages.
inline constexpr std::string_view g_strModelName = "Corvane";
