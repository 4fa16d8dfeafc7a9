#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "model/Channel.h"
#include "wire/SendData.h"

// What the inputs (the microphone and the music inputs) have in common: the
// values every input record holds (on, phase, gain, delay, gate threshold,
// the dynamics word and bytes, the name), the changed flags of their groups,
// and the writers of the groups that sit alike in every input record. Where
// those fields and groups sit is the input's Layout; the level group, the
// name's length and whatever else differs stay with each input.
class CInputChannel : public CChannel {
public:
    // Where an input record keeps the shared fields (offsets into the
    // record) and the groups that carry them by default.
    struct Layout {
        int dataType;
        std::size_t xover;
        std::size_t threshold;
        std::size_t paramWord;
        std::size_t paramByte1;
        std::size_t paramByte2;
        std::size_t name;
        int bands;                // the EQ bands the record holds
        bool crossoversAreBands;  // whether the crossovers count as bands
        int xoverGroup;
        int thresholdGroup;
        int dynamicsGroup;
        int nameGroup;
    };

    const std::string& GetName() const { return m_strName; }

    // Each marks the level group.
    void SetOn(int on);
    void SetPhase(int phase);  // 0 normal, else inverted
    void SetDelay(int code);
    // Marks the threshold group.
    void SetThreshold(int code);  // 0 = gate off
    // The dynamics group's word and its two bytes; each marks the dynamics
    // group.
    void SetDynamicsLevel(int value);
    void SetDynamicsByte1(int value);
    void SetDynamicsByte2(int value);
    // The group number the name write carries; it keeps its low 8 bits.
    void SetNameGroupCode(int group) { m_nNameGroup = static_cast<std::uint8_t>(group); }
    int GetNameGroupCode() const { return m_nNameGroup; }
    int GetDynamicsGroupCode() const { return m_nDynamicsGroup; }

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
    int GetThreshold() const { return m_nThreshold; }
    int GetDynamicsLevel() const { return m_nDynamicsLevel; }
    int GetDynamicsByte1() const { return m_nDynamicsByte1; }
    int GetDynamicsByte2() const { return m_nDynamicsByte2; }
    // 0 while muted, else the gain.
    int GetEffectiveGain() const { return m_bMute ? 0 : m_nGain; }
    // The record's EQ bands, with the crossovers where the layout counts
    // them.
    int GetBandCount() const {
        return m_layout.crossoversAreBands ? m_eq.GetCount() : m_layout.bands;
    }

    // Bypass of the GetBandCount() filters.
    void SetAllBandsBypass(int on);
    int UpdateAllBypassed();

    // Group writers into the live image; with send, the write packet (the
    // crossover's carries the layout's crossover group).
    std::unique_ptr<CSendData> WriteCrossoverGroup(bool send);
    std::unique_ptr<CSendData> WriteThresholdGroup(bool send);
    std::unique_ptr<CSendData> WriteDynamicsGroup(bool send);
    // The name into its 8 bytes of the record (left as they were, after
    // "Char len error!", when it does not fit); the packet carries the name
    // group code.
    std::unique_ptr<CSendData> WriteNameGroup(bool send);
    // Band's record into the image; the packet carries group.
    std::unique_ptr<CSendData> WriteBand(int band, int group);

    // Parameter-table texts.
    std::string FormatOn() const { return FormatOnText(m_nOn); }
    std::string FormatThreshold() const { return FormatGateThreshold(m_nThreshold); }
    std::string FormatGain() const { return FormatGainCode(GetEffectiveGain()); }
    std::string FormatPhase() const { return FormatPhaseText(m_nPhase); }
    std::string FormatDelay() const { return FormatInputDelay(m_nDelay); }
    std::string FormatDynamicsLevel() const { return FormatDynamicsText(m_nDynamicsLevel); }

protected:
    // layout must outlive the channel; gain is the gain code it starts with.
    CInputChannel(const Layout& layout, int gain);

    // The channel's record in the live image.
    std::span<std::uint8_t> Record() const;
    // The write of group with the bytes a writer has just put into the live
    // record. Under g_ModelMutex.
    std::unique_ptr<CSendData> Packet(bool send, int group) const;
    // An encoded name into its field of record; nothing for nullopt. Under
    // g_ModelMutex.
    void StoreName(std::span<std::uint8_t> record, const std::optional<NameField>& name) const;
    // The crossover, dynamics and threshold groups into the live image, as
    // a whole-channel write puts them after the level group. Under
    // g_ModelMutex.
    void WriteGroupsAfterLevel();
    // Name, gain, delay and the bands of other. Under g_ModelMutex.
    void CopyNameGainDelayAndBands(const CInputChannel& other);
    // Each marks its group from g_bDeviceSynced. Under g_ModelMutex.
    void MarkLevel();
    void MarkDynamics();

    const Layout& m_layout;
    std::string m_strName;
    int m_nOn = 1;
    int m_nPhase = 0;
    int m_nGain;
    int m_bMute = 0;
    int m_nDelay = 0;
    int m_nThreshold = 40;
    int m_nDynamicsLevel = 500;
    int m_nDynamicsByte1 = 0;
    int m_nDynamicsByte2 = 0;
    std::uint8_t m_nThresholdGroup;
    std::uint8_t m_nDynamicsGroup;
    std::uint8_t m_nNameGroup;
    // Changed flags of the level, name, threshold and dynamics groups;
    // guarded by g_ModelMutex.
    ChangeFlag m_bLevelChanged;
    ChangeFlag m_bNameChanged;
    ChangeFlag m_bThresholdChanged;
    ChangeFlag m_bDynamicsChanged;
    int m_bAllBypassed = 0;
};
