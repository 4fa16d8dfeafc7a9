#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "image/DataDefine.h"
#include "model/Channel.h"
#include "wire/SendData.h"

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

    CMusic_InData();

    void SetIndex(int i);  // 0..3; other values are ignored
    void SetName(const std::string& name);
    // Each marks the level group.
    void SetOn(int on);
    void SetGain(int code);    // 0..600
    void SetEqMode(int mode);  // 1 GEQ, 0 PEQ; the bands' GEQ flags follow
    // Marks the threshold group.
    void SetThreshold(int code);  // 0 = gate off

    int GetLevelChanged() const { return ReadFlag(m_bLevelChanged); }
    void SetLevelChanged(int flag) { WriteFlag(m_bLevelChanged, flag); }
    int GetThresholdChanged() const { return ReadFlag(m_bThresholdChanged); }
    void SetThresholdChanged(int flag) { WriteFlag(m_bThresholdChanged, flag); }
    // Both flags = flag; every filter stepped with flag.
    void SetAllChanged(int flag);

    int GetOn() const { return m_nOn; }
    int GetEqMode() const { return m_nEqMode; }
    int GetThreshold() const { return m_nThreshold; }
    int GetEffectiveGain() const { return m_nGain; }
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
    // Band's record into the image; the packet carries group.
    std::unique_ptr<CSendData> WriteBand(int band, int group);
    // The whole channel, its name included, into the image; no packet.
    void WriteDeviceImage();
    // Loads a MusicRecord; the name stays the channel's own, nothing is marked.
    void LoadRecord(std::span<const std::uint8_t> record);

    // Parameter-table texts.
    std::string FormatOn() const { return FormatOnText(m_nOn); }
    std::string FormatThreshold() const { return FormatGateThreshold(m_nThreshold); }
    std::string FormatGain() const { return FormatGainCode(GetEffectiveGain()); }

private:
    std::span<std::uint8_t> Record() const;
    std::unique_ptr<CSendData> Packet(bool send, int group) const;
    void MarkLevel();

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
    // Changed flags of groups 31 and 33; guarded by g_ModelMutex.
    ChangeFlag m_bLevelChanged;
    ChangeFlag m_bThresholdChanged;
    int m_bAllBypassed = 0;
};
