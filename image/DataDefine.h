#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "image/RecordLayout.h"

// The device images the program holds, and access to their records and
// fields; the layout itself is in RecordLayout.h.

// The records of an image. A channel outside the record's range gives an
// empty span, so an index from a device or a file can never reach past the
// image.
std::span<std::uint8_t> PresetNameOf(DeviceImage& image);
std::span<std::uint8_t> EffectRecordOf(DeviceImage& image);
std::span<std::uint8_t> MicRecordOf(DeviceImage& image);
std::span<std::uint8_t> MusicRecordOf(DeviceImage& image, int channel);
std::span<std::uint8_t> OutRecordOf(DeviceImage& image, int channel);
std::span<const std::uint8_t> OutRecordOf(const DeviceImage& image, int channel);
// The record of a packet's data type (1..4) and channel; empty when either is
// out of range.
std::span<std::uint8_t> RecordOf(DeviceImage& image, int dataType, int channel);
// Group g of a record; empty when it does not lie wholly inside.
std::span<std::uint8_t> GroupOfRecord(std::span<std::uint8_t> record, int group);

// Bounds-checked field access: a read outside gives 0, a write outside does
// nothing.
std::uint8_t GetByte(std::span<const std::uint8_t> bytes, std::size_t offset);
void SetByte(std::span<std::uint8_t> bytes, std::size_t offset, std::uint8_t value);
std::uint16_t GetWord(std::span<const std::uint8_t> bytes, std::size_t offset);
void SetWord(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value);

// The live preset (slot 0) and the six stored presets (slot k at index k - 1).
// Shared with the link worker: touched under g_ModelMutex.
extern DeviceImage g_LiveImage;
extern std::array<DeviceImage, kStoredPresets> g_StoredImage;
// Slot 0 is the live image, 1..6 the stored ones; nullptr for another slot.
DeviceImage* ImageOfSlot(int slot);

// Each output's crossover group, gathered for the output-map file.
extern std::array<std::array<std::uint8_t, XoverRecord::kSize>, OutRecord::kCount> g_XoverMap;

// The factory settings of the twelve outputs.
using OutRecordBytes = std::array<std::uint8_t, OutRecord::kSize>;
extern const std::array<OutRecordBytes, OutRecord::kCount> g_DefaultOutRecord;

// Position code of a tweeter (front, rear and centre).
bool IsTweeterPosition(int code);
// A tweeter's crossover made safe: a high-pass below 20 Hz goes to 20 Hz (and
// a low-pass then below it to the top of the range), a high-pass switched off
// gets 12 dB/oct.
void GuardTweeterCrossover(std::span<std::uint8_t, XoverRecord::kSize> xover);
// Repairs the crossovers of the live image's tweeter outputs, so a file or a
// factory record can never leave a tweeter without its high-pass.
void ProtectTweeters();

// The live preset's name while it differs from every stored preset.
inline constexpr std::string_view g_strCustomName = "Custom";
// The last preset name the file commands put into the live image. The change
// poller reads and writes it on the link worker: touched under g_ModelMutex.
extern std::string g_strLastPresetName;
// The serial link's port name ("NULL" for none), as the link-choice dialog
// stores it. GUI thread.
extern std::string g_strSerialPort;
void SetSerialPortName(std::string name);
