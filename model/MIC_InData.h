#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "image/DataDefine.h"
#include "model/Channel.h"
#include "wire/SendData.h"

class ByteArchive;

// The microphone input ("Mic 1"): 9 EQ bands (a low shelf, peaking bands, a
// high shelf) with high-pass and low-pass. Nothing edits it and the change
// poller never looks at it: it is loaded from preset images, written back
// with the rest of the preset, drawn and listed in the parameter table. Its
// setters mark their groups as the music inputs' do, for a whole-record
// write to carry.
class CMIC_InData : public CChannel {
public:
    static constexpr int kBands = MicRecord::kBands;
    static constexpr int kXoverGroup = 10;

    CMIC_InData();

    // At most 8 bytes; a name of 8 fits the object but not the record.
    // Marks the name group.
    void SetName(const std::string& name);
    const std::string& GetName() const { return m_strName; }

    // Each marks the level group.
    void SetLevel(int level);  // 0 shows as off
    void SetGain(int code);    // a gain of 0 mutes, any other unmutes
    void SetMute(int mute);
    void SetDelay(int code);
    void SetOn(int on);
    void SetPhase(int phase);
    void SetMode(int mode);
    // Marks the threshold group.
    void SetThreshold(int code);
    // Each marks the dynamics group.
    void SetDynamicsLevel(int value);
    void SetDynamicsByte1(int value);
    void SetDynamicsByte2(int value);
    // The group numbers the writers carry; each keeps its low 8 bits.
    void SetLevelGroupCode(int group) { m_nLevelGroup = static_cast<std::uint8_t>(group); }
    void SetThresholdGroupCode(int group) { m_nThresholdGroup = static_cast<std::uint8_t>(group); }
    void SetDynamicsGroupCode(int group) { m_nDynamicsGroup = static_cast<std::uint8_t>(group); }
    void SetNameGroupCode(int group) { m_nNameGroup = static_cast<std::uint8_t>(group); }
    int GetLevelGroupCode() const { return m_nLevelGroup; }
    int GetThresholdGroupCode() const { return m_nThresholdGroup; }
    int GetDynamicsGroupCode() const { return m_nDynamicsGroup; }
    int GetNameGroupCode() const { return m_nNameGroup; }

    int GetLevelChanged() const { return ReadFlag(m_bLevelChanged); }
    void SetLevelChanged(int flag) { WriteFlag(m_bLevelChanged, flag); }
    int GetNameChanged() const { return ReadFlag(m_bNameChanged); }
    void SetNameChanged(int flag) { WriteFlag(m_bNameChanged, flag); }
    int GetThresholdChanged() const { return ReadFlag(m_bThresholdChanged); }
    void SetThresholdChanged(int flag) { WriteFlag(m_bThresholdChanged, flag); }
    int GetDynamicsChanged() const { return ReadFlag(m_bDynamicsChanged); }
    void SetDynamicsChanged(int flag) { WriteFlag(m_bDynamicsChanged, flag); }
    // All four flags = flag; every filter stepped with flag.
    void SetAllChanged(int flag);

    int GetLevel() const { return m_nLevel; }
    int GetMute() const { return m_bMute; }
    int GetDelay() const { return m_nDelay; }
    int GetOn() const { return m_nOn; }
    int GetPhase() const { return m_nPhase; }
    int GetMode() const { return m_nMode; }
    int GetThreshold() const { return m_nThreshold; }
    int GetDynamicsLevel() const { return m_nDynamicsLevel; }
    int GetDynamicsByte1() const { return m_nDynamicsByte1; }
    int GetDynamicsByte2() const { return m_nDynamicsByte2; }
    int GetEffectiveGain() const { return m_bMute ? 0 : m_nGain; }
    int GetBandCount() const { return m_eq.GetCount(); }  // the crossovers included
    int GetPlotHeight() const { return m_eq.GetPlotHeight(); }

    // Bypass of every filter, the crossovers included.
    void SetAllBandsBypass(int on);
    int UpdateAllBypassed();

    // Group writers into the live image; with send, the write packet of the
    // group code (the crossover's is always group 10).
    std::unique_ptr<CSendData> WriteLevelGroup(bool send);
    std::unique_ptr<CSendData> WriteCrossoverGroup(bool send);
    std::unique_ptr<CSendData> WriteThresholdGroup(bool send);
    std::unique_ptr<CSendData> WriteDynamicsGroup(bool send);
    // The name into bytes 104..111 (left as they were, after "Char len
    // error!", when it does not fit).
    std::unique_ptr<CSendData> WriteNameGroup(bool send);
    // Band's record into the image; the packet carries group.
    std::unique_ptr<CSendData> WriteBand(int band, int group);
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

    // Parameter-table texts.
    std::string FormatLevel() const;
    std::string FormatOn() const { return FormatOnText(m_nOn); }
    std::string FormatThreshold() const { return FormatGateThreshold(m_nThreshold); }
    std::string FormatGain() const { return FormatGainCode(GetEffectiveGain()); }
    std::string FormatPhase() const { return FormatPhaseText(m_nPhase); }
    std::string FormatDelay() const { return FormatInputDelay(m_nDelay); }
    std::string FormatDynamicsLevel() const { return FormatDynamicsText(m_nDynamicsLevel); }

private:
    std::span<std::uint8_t> Record() const;
    std::unique_ptr<CSendData> Packet(bool send, int group) const;
    void StoreGain(int code);
    void MarkLevel();
    void MarkDynamics();

    std::string m_strName;
    int m_nLevel = 0;
    int m_nOn = 1;
    int m_nMode = 1;
    int m_nPhase = 0;
    int m_nDelay = 0;
    int m_nGain = 400;
    int m_bMute = 0;
    int m_nThreshold = 40;
    int m_nDynamicsLevel = 500;
    int m_nDynamicsByte1 = 0;
    int m_nDynamicsByte2 = 0;
    std::uint8_t m_nLevelGroup = 9;
    std::uint8_t m_nThresholdGroup = 11;
    std::uint8_t m_nDynamicsGroup = 12;
    std::uint8_t m_nNameGroup = 13;
    // Changed flags of the level, name, threshold and dynamics groups;
    // guarded by g_ModelMutex.
    ChangeFlag m_bLevelChanged;
    ChangeFlag m_bNameChanged;
    ChangeFlag m_bThresholdChanged;
    ChangeFlag m_bDynamicsChanged;
    int m_bAllBypassed = 0;
};
