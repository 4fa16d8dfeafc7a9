#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "image/DataDefine.h"
#include "model/Channel.h"
#include "wire/SendData.h"

class ByteArchive;

// One of the four music inputs ("Music 1" .. "Music 4"): 31 EQ bands with
// high-pass and low-pass, on, gain, EQ mode, gate threshold and the rest of
// its MusicRecord. The change poller sends its level group, its threshold
// group and its bands; everything else reaches the device only inside a
// whole-record write. Setters mark from g_bDeviceSynced.
class CMusic_InData : public CChannel {
public:
    static constexpr int kBands = MusicRecord::kBands;
    static constexpr int kLevelGroup = 31;
    static constexpr int kXoverGroup = 32;
    static constexpr int kThresholdGroup = 33;
    static constexpr int kDynamicsGroup = 34;
    static constexpr int kNameGroup = 35;

    CMusic_InData();

    void SetIndex(int i);  // 0..3; other values are ignored
    // Marks the name group.
    void SetName(const std::string& name);
    // Each marks the level group.
    void SetOn(int on);
    void SetPhase(int phase);  // 0 normal, else inverted
    void SetGain(int code);    // 0..600; the mute stays as it is
    void SetEqMode(int mode);  // 1 GEQ, 0 PEQ; the bands' GEQ flags follow
    void SetDelay(int code);
    // Marks the threshold group.
    void SetThreshold(int code);  // 0 = gate off
    // The dynamics group's word (bytes 272..273) and bytes 274 and 275; each
    // marks the dynamics group. The poller never sends it: the values reach
    // the device inside a whole-record write.
    void SetDynamicsLevel(int value);
    void SetDynamicsByte1(int value);
    void SetDynamicsByte2(int value);
    // The group number the name write carries (the name stays at bytes
    // 280..287 of the record).
    void SetNameGroupCode(int group) { m_nNameGroup = static_cast<std::uint8_t>(group); }
    int GetNameGroupCode() const { return m_nNameGroup; }
    int GetLevelGroupCode() const { return kLevelGroup; }
    int GetDynamicsGroupCode() const { return kDynamicsGroup; }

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

    int GetOn() const { return m_nOn; }
    int GetPhase() const { return m_nPhase; }
    int GetDelay() const { return m_nDelay; }
    int GetEqMode() const { return m_nEqMode; }
    int GetThreshold() const { return m_nThreshold; }
    int GetDynamicsLevel() const { return m_nDynamicsLevel; }
    int GetDynamicsByte1() const { return m_nDynamicsByte1; }
    int GetDynamicsByte2() const { return m_nDynamicsByte2; }
    // 0 while muted, else the gain.
    int GetEffectiveGain() const { return m_bMute ? 0 : m_nGain; }
    const std::string& GetName() const { return m_strName; }
    int GetBandCount() const { return kBands; }

    // Bypass of the 31 bands; the crossovers never take part.
    void SetAllBandsBypass(int on);
    int UpdateAllBypassed();

    // Group writers into the live image; with send, the write packet.
    std::unique_ptr<CSendData> WriteLevelGroup(bool send);
    std::unique_ptr<CSendData> WriteCrossoverGroup(bool send);
    std::unique_ptr<CSendData> WriteThresholdGroup(bool send);
    std::unique_ptr<CSendData> WriteDynamicsGroup(bool send);
    // The name into bytes 280..287 (left as they were, after "Char len
    // error!", when it does not fit); the packet carries the name group code.
    std::unique_ptr<CSendData> WriteNameGroup(bool send);
    // Band's record into the image; the packet carries group.
    std::unique_ptr<CSendData> WriteBand(int band, int group);
    // The whole channel, its name included, into the image; no packet.
    void WriteDeviceImage();
    // WriteDeviceImage, then the write of the whole record into slot.
    std::unique_ptr<CSendData> BuildRecordPacket(int slot);
    // Loads a MusicRecord; the name stays the channel's own, nothing is marked.
    void LoadRecord(std::span<const std::uint8_t> record);

    // Name, gain, dynamics, on, phase, delay and the bands of other; the EQ
    // mode, mute, gate threshold and flags stay. Nothing is marked.
    void CopyFrom(const CMusic_InData& other);

    // The archive form: the name, then on, phase, gain, delay, gate
    // threshold, the dynamics word and bytes as 32-bit values, then the band
    // set's. A load mutes a gain of 0. EQ mode, group codes, flags, index and
    // colours are not archived.
    bool Serialize(ByteArchive& ar);

    // Parameter-table texts.
    std::string FormatOn() const { return FormatOnText(m_nOn); }
    std::string FormatThreshold() const { return FormatGateThreshold(m_nThreshold); }
    std::string FormatGain() const { return FormatGainCode(GetEffectiveGain()); }
    std::string FormatPhase() const { return FormatPhaseText(m_nPhase); }
    std::string FormatDelay() const { return FormatInputDelay(m_nDelay); }
    std::string FormatDynamicsLevel() const { return FormatDynamicsText(m_nDynamicsLevel); }

private:
    std::span<std::uint8_t> Record() const;
    std::unique_ptr<CSendData> Packet(bool send, int group) const;
    void MarkLevel();
    void MarkDynamics();

    std::string m_strName;
    int m_nOn = 1;
    int m_nPhase = 0;
    int m_nGain = 600;
    int m_nEqMode = 1;
    int m_nDelay = 0;
    int m_nThreshold = 40;
    int m_nDynamicsLevel = 500;
    int m_nDynamicsByte1 = 0;
    int m_nDynamicsByte2 = 0;
    int m_bMute = 0;  // set only by an archive's gain of 0
    std::uint8_t m_nNameGroup = kNameGroup;
    // Changed flags of groups 31, 35, 33 and 34; guarded by g_ModelMutex.
    ChangeFlag m_bLevelChanged;
    ChangeFlag m_bNameChanged;
    ChangeFlag m_bThresholdChanged;
    ChangeFlag m_bDynamicsChanged;
    int m_bAllBypassed = 0;
};
