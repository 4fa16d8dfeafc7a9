#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "image/DataDefine.h"
#include "model/InputChannel.h"
#include "wire/SendData.h"

class ByteArchive;

// The microphone input ("Mic 1"): 9 EQ bands (a low shelf, peaking bands, a
// high shelf) with high-pass and low-pass. Nothing edits it and the change
// poller never looks at it: it is loaded from preset images, written back
// with the rest of the preset, drawn and listed in the parameter table. Its
// setters mark their groups as the music inputs' do, for a whole-record
// write to carry.
class CMIC_InData : public CInputChannel {
public:
    static constexpr int kBands = MicRecord::kBands;
    static constexpr int kXoverGroup = 10;

    CMIC_InData();

    // At most 8 bytes; a name of 8 fits the object but not the record.
    // Marks the name group.
    void SetName(const std::string& name);

    // Each marks the level group.
    void SetLevel(int level);  // 0 shows as off
    void SetGain(int code);    // a gain of 0 mutes, any other unmutes
    void SetMute(int mute);
    void SetMode(int mode);
    // The group numbers the writers carry; each keeps its low 8 bits (the
    // crossover's is always group 10).
    void SetLevelGroupCode(int group) { m_nLevelGroup = static_cast<std::uint8_t>(group); }
    void SetThresholdGroupCode(int group) { m_nThresholdGroup = static_cast<std::uint8_t>(group); }
    void SetDynamicsGroupCode(int group) { m_nDynamicsGroup = static_cast<std::uint8_t>(group); }
    int GetLevelGroupCode() const { return m_nLevelGroup; }
    int GetThresholdGroupCode() const { return m_nThresholdGroup; }

    int GetLevel() const { return m_nLevel; }
    int GetMute() const { return m_bMute; }
    int GetMode() const { return m_nMode; }
    int GetPlotHeight() const { return m_eq.GetPlotHeight(); }

    // The level group into the live image; with send, its write packet of
    // the level group code. The name goes into bytes 104..111.
    std::unique_ptr<CSendData> WriteLevelGroup(bool send);
    // The whole channel into the live image; no packet.
    void WriteDeviceImage();
    // WriteDeviceImage, then the write of the whole record into slot.
    std::unique_ptr<CSendData> BuildRecordPacket(int slot);

    // Loads a MicRecord, its name included; nothing is marked.
    void LoadRecord(std::span<const std::uint8_t> record);
    // Loaders of single groups, as LoadRecord loads them.
    void LoadLevelGroup(std::span<const std::uint8_t, kGroupSize> group);
    void LoadCrossoverGroup(std::span<const std::uint8_t, XoverRecord::kSize> xover);
    void LoadThresholdGroup(std::span<const std::uint8_t, kGroupSize> group);
    void LoadDynamicsGroup(std::span<const std::uint8_t, kGroupSize> group);

    // Name, gain, delay and the bands of other; nothing is marked.
    void CopyFrom(const CMIC_InData& other);

    // The archive form: the name (at most 8 characters), level, on, phase,
    // mode, gain, delay, gate threshold as 32-bit values, the dynamics word
    // as 16 bits, its two bytes and the all-bypassed flag as 32 bits, then
    // the band set's. A load mutes a gain of 0.
    bool Serialize(ByteArchive& ar);

    // Parameter-table text of the level.
    std::string FormatLevel() const;

private:
    void StoreGain(int code);

    int m_nLevel = 0;
    int m_nMode = 1;
    std::uint8_t m_nLevelGroup = 9;
};
