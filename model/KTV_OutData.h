#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "image/DataDefine.h"
#include "model/Channel.h"
#include "wire/SendData.h"

class ByteArchive;

// The bytes of one 8-byte parameter group, and of a crossover group.
using GroupBytes = std::array<std::uint8_t, kGroupSize>;
using XoverBytes = std::array<std::uint8_t, XoverRecord::kSize>;

// One of the twelve output channels: 31 EQ bands with high-pass and low-pass,
// level, on, polarity, delay, EQ mode, speaker position, limiter fields and
// the mix of the sixteen input sources. Its record is output (index)'s
// OutRecord in the live image.
//
// A setter stores the value and assigns g_bDeviceSynced to the changed flag
// of the value's group, so nothing becomes pending while the device is not in
// step; the change poller later writes that group into the live image and
// sends it. Gain and EQ-mode edits also reach the other outputs of the link
// group (g_nLinkGroup); every other edit stays on this output.
class CKTV_OutData : public CChannel {
public:
    static constexpr int kBands = OutRecord::kBands;

    CKTV_OutData();

    // Setters that always mark: name -> group 36; the rest -> level group 31.
    void SetName(const std::string& name);
    void SetGain(int raw);     // 0..600, dB = raw x 0.1 - 60; 0 mutes
    void SetEqMode(int mode);  // 1 GEQ, 0 PEQ
    void SetDelay(int steps);
    void SetOn(int on);
    void SetPhase(int polarity);
    // Setters that store and mark only on change: limiter group 35.
    void SetLimitThreshold(int raw);
    void SetAttack(int value);
    void SetRelease(int value);
    // Mix level (percent) of source 1..16; marks group 33 (sources 1..8) or
    // 34 (9..16) on change. A source outside 1..16 is ignored.
    void SetMixIn(int source, int percent);
    int GetMixIn(int source) const;
    void SetMixIn1(int p) { SetMixIn(1, p); }
    void SetMixIn2(int p) { SetMixIn(2, p); }
    void SetMixIn3(int p) { SetMixIn(3, p); }
    void SetMixIn4(int p) { SetMixIn(4, p); }
    void SetMixIn5(int p) { SetMixIn(5, p); }
    void SetMixIn6(int p) { SetMixIn(6, p); }
    void SetMixIn7(int p) { SetMixIn(7, p); }
    void SetMixIn8(int p) { SetMixIn(8, p); }
    void SetMixIn9(int p) { SetMixIn(9, p); }
    void SetMixIn10(int p) { SetMixIn(10, p); }
    void SetMixIn11(int p) { SetMixIn(11, p); }
    void SetMixIn12(int p) { SetMixIn(12, p); }
    void SetMixIn13(int p) { SetMixIn(13, p); }
    void SetMixIn14(int p) { SetMixIn(14, p); }
    void SetMixIn15(int p) { SetMixIn(15, p); }
    void SetMixIn16(int p) { SetMixIn(16, p); }
    int GetMixIn1() const { return GetMixIn(1); }
    int GetMixIn2() const { return GetMixIn(2); }
    int GetMixIn3() const { return GetMixIn(3); }
    int GetMixIn4() const { return GetMixIn(4); }
    int GetMixIn5() const { return GetMixIn(5); }
    int GetMixIn6() const { return GetMixIn(6); }
    int GetMixIn7() const { return GetMixIn(7); }
    int GetMixIn8() const { return GetMixIn(8); }
    int GetMixIn9() const { return GetMixIn(9); }
    int GetMixIn10() const { return GetMixIn(10); }
    int GetMixIn11() const { return GetMixIn(11); }
    int GetMixIn12() const { return GetMixIn(12); }
    int GetMixIn13() const { return GetMixIn(13); }
    int GetMixIn14() const { return GetMixIn(14); }
    int GetMixIn15() const { return GetMixIn(15); }
    int GetMixIn16() const { return GetMixIn(16); }
    // The legacy source switches: shown by the parameter table, never sent.
    // An off switch also sets the matching level to 0, an on one to 1.
    void SetInLOff(int off);
    void SetInROff(int off);
    // The legacy source levels and off flags one by one (IN L, IN R, levels
    // 1 and 2, level 3), stored as given.
    void SetInLLevel(int level);
    void SetInRLevel(int level);
    void SetLevel1(int level);
    void SetLevel2(int level);
    void SetLevel3(int level);
    void SetLevel1Off(int off);
    void SetLevel2Off(int off);
    void SetLevel3Off(int off);
    int GetInLLevel() const { return m_inL.level; }
    int GetInRLevel() const { return m_inR.level; }
    int GetLevel1() const { return m_level1.level; }
    int GetLevel2() const { return m_level2.level; }
    int GetLevel3() const { return m_level3.level; }
    int GetInLOff() const { return m_inL.off; }
    int GetInROff() const { return m_inR.off; }
    int GetLevel1Off() const { return m_level1.off; }
    int GetLevel2Off() const { return m_level2.off; }
    int GetLevel3Off() const { return m_level3.off; }
    int GetBalance() const { return m_nBalance; }
    int GetSwitchBits() const { return m_nSwitchBits; }
    // IN L, IN R and level 3 to every other output of the link group.
    void PropagateLegacy();
    void SetLinkedLegacy(int inL, int inLOff, int inR, int inROff, int level3, int level3Off);
    // The dynamics dialog's parameters have no storage in the model.
    void SetDynParam1(int) {}
    void SetDynParam2(int) {}
    void SetDynParam3(int) {}
    void SetRatio(int) {}
    int GetDynParam1() const { return 0; }
    int GetDynParam2() const { return 0; }
    int GetDynParam3() const { return 0; }

    // Speaker position. SetSpeakerPos applies the position's default
    // crossover as a user edit (the filters are marked); the position itself
    // reaches the device through the output assignment and the next level
    // group.
    void SetSpeakerPos(int code);
    // Only the position and the high-pass drag variant it implies.
    void SetSpeakerPosOnly(int code);
    // The position and the given crossover, as a user edit.
    void SetSpeakerPosXover(int code, std::span<const std::uint8_t, XoverRecord::kSize> xover);
    void ApplyDefaultCrossover(int code);
    // Only the position; marks the level group whether or not the device is
    // in step.
    void SetSpeakerPosAndMark(int code);
    int GetSpeakerPos() const { return m_nSpeakerPos; }

    // Mutes or unmutes without touching the gain; marks the level group.
    void SetMute(int mute);

    // The group numbers of the level, mix, limiter and name groups as the
    // output keeps them; the writers send the record's own groups.
    void SetLevelGroupCode(int group) { m_nLevelGroup = static_cast<std::uint8_t>(group); }
    void SetMixLoGroupCode(int group) { m_nMixLoGroup = static_cast<std::uint8_t>(group); }
    void SetMixHiGroupCode(int group) { m_nMixHiGroup = static_cast<std::uint8_t>(group); }
    void SetLimiterGroupCode(int group) { m_nLimiterGroup = static_cast<std::uint8_t>(group); }
    void SetNameGroupCode(int group) { m_nNameGroup = static_cast<std::uint8_t>(group); }
    int GetLevelGroupCode() const { return m_nLevelGroup; }
    int GetMixLoGroupCode() const { return m_nMixLoGroup; }
    int GetMixHiGroupCode() const { return m_nMixHiGroup; }
    int GetLimiterGroupCode() const { return m_nLimiterGroup; }
    int GetNameGroupCode() const { return m_nNameGroup; }

    // Link group: gain, EQ mode (and the rest of the level group as the other
    // output's own) to every other output of this output's group.
    void CopyLevelToLinked();
    // Stores gain and EQ mode from a linked output and marks the level group;
    // on, polarity, delay and position stay this output's own.
    void SetLinkedLevel(int on, int polarity, int gain, int delay, int mode, int position);
    // Threshold, attack, release and the spare bytes to every other output of
    // the link group, whose limiter groups are marked.
    void CopyLimiterToLinked();
    void SetLinkedLimiter(int threshold, int attack, int release,
                          std::span<const std::uint8_t, kGroupSize> spare);
    // Eight bytes of the output's own that no record carries.
    void SetSpare(std::span<const std::uint8_t, kGroupSize> spare);
    GroupBytes GetSpare() const { return m_spare; }

    // Group writers: the group into the live image; with send, the write
    // packet for it.
    std::unique_ptr<CSendData> WriteLevelGroup(bool send);
    std::unique_ptr<CSendData> WriteCrossoverGroup(bool send);
    std::unique_ptr<CSendData> WriteMixLoGroup(bool send);
    std::unique_ptr<CSendData> WriteMixHiGroup(bool send);
    std::unique_ptr<CSendData> WriteLimiterGroup(bool send);
    // Band's record into the image; the packet carries group.
    std::unique_ptr<CSendData> WriteBandGroup(int band, int group);
    // Group 36 as the image holds it: it carries the settings-lock mark, so the
    // channel name is not copied in.
    std::unique_ptr<CSendData> SendNameGroup();
    // Both crossovers at their drawn frequencies at once, no octave steps (a
    // speaker assignment sent directly).
    std::unique_ptr<CSendData> SendCrossoverNow();
    // The whole channel into the image; no packet, no flag changes.
    void WriteDeviceImage();

    // Loads the channel from an OutRecord without marking anything: device
    // and drawn frequencies end equal.
    void LoadRecord(std::span<const std::uint8_t> record);
    void LoadLevelGroup(std::span<const std::uint8_t, kGroupSize> group);
    void SetCrossover(std::span<const std::uint8_t, XoverRecord::kSize> xover);
    void LoadLimiterGroup(std::span<const std::uint8_t, kGroupSize> group);
    void LoadMixLoGroup(std::span<const std::uint8_t, kGroupSize> group);
    void LoadMixHiGroup(std::span<const std::uint8_t, kGroupSize> group);
    // Both crossovers' device frequency, family and slope.
    XoverBytes GetCrossover() const;
    // The attack byte into byte 2 and the release word into bytes 4..5 of a
    // group-35-shaped record; the rest is left.
    void GetLimiterRecord(std::span<std::uint8_t, kGroupSize> out) const;
    // The mix levels of sources 1..8 and 9..16 as their groups carry them.
    void GetMixLoRecord(std::span<std::uint8_t, kGroupSize> out) const;
    void GetMixHiRecord(std::span<std::uint8_t, kGroupSize> out) const;

    // Changed flags.
    int IsNameChanged() const { return ReadFlag(m_bNameChanged); }
    void SetNameChanged(int flag) { WriteFlag(m_bNameChanged, flag); }
    int IsLevelChanged() const { return ReadFlag(m_bLevelChanged); }
    void SetLevelChanged(int flag) { WriteFlag(m_bLevelChanged, flag); }
    int IsLimiterChanged() const { return ReadFlag(m_bLimiterChanged); }
    void SetLimiterChanged(int flag) { WriteFlag(m_bLimiterChanged, flag); }
    int IsMixHiChanged() const { return ReadFlag(m_bMixHiChanged); }
    void SetMixHiChanged(int flag) { WriteFlag(m_bMixHiChanged, flag); }
    int IsMixLoChanged() const { return ReadFlag(m_bMixLoChanged); }
    void SetMixLoChanged(int flag) { WriteFlag(m_bMixLoChanged, flag); }
    // Whether either crossover was marked; each marked one is stepped once.
    int TakeCrossoverChange();
    // Level, limiter and both mix flags = flag (the name flag stays); every
    // filter is stepped with flag.
    void SetAllChanged(int flag);

    int GetBandCount() const { return m_eq.GetCount(); }
    void SetAllBandsBypass(int on);
    // Recomputes the all-bypassed flag over every filter, crossovers included.
    int UpdateAllBypassed();

    // Band set, gain, EQ mode and limiter fields from other; nothing marked.
    void CopySettingsFrom(const CKTV_OutData& other);
    // Name, on, polarity, gain, mute, delay, position, limiter fields, legacy
    // source fields, band set and the mix of sources 1..6 from other;
    // nothing marked.
    void CopyFrom(const CKTV_OutData& other);

    // The archive form: name, on, polarity (bytes), gain, delay (words),
    // position, IN L, IN R and level 3 levels, balance, attack (bytes),
    // threshold, release (words), the all-bypassed flag (32 bits), then the
    // band set's. A load mutes a gain of 0 and switches off a legacy source
    // whose level is 0.
    bool Serialize(ByteArchive& ar);

    // For outputs 0..5 the index also switches on the legacy IN L (even) or
    // IN R (odd) source.
    void SetIndex(int i);

    const std::string& GetName() const { return m_strName; }
    int GetGain() const { return m_nGain; }
    int GetEffectiveGain() const { return m_bMuted ? 0 : m_nGain; }
    int IsMuted() const { return m_bMuted; }
    int GetDelay() const { return m_nDelay; }
    int GetOn() const { return m_nOn; }
    int GetPhase() const { return m_nPolarity; }
    int GetEqMode() const { return m_nEqMode; }
    int GetLimitThreshold() const { return m_nThreshold; }
    int GetAttack() const { return m_nAttack; }
    int GetRelease() const { return m_nRelease; }

    // Parameter-table texts.
    std::string FormatGain() const;
    std::string FormatPhase() const;
    std::string FormatOn() const;
    std::string FormatDelay() const;
    std::string FormatThreshold() const;
    std::string FormatAttack() const;
    std::string FormatRelease() const;
    std::string FormatInL() const;
    std::string FormatInR() const;
    std::string FormatLevel3() const;
    std::string FormatBlank1() const { return {}; }
    std::string FormatBlank2() const { return {}; }
    // The legacy fields' texts: switch bit 0..4 "On" or "OFF", levels 1 and 2
    // in percent, the balance as left and right shares, the IN L and IN R
    // switches "ON" or "OFF".
    std::string FormatSwitch(int bit) const;
    std::string FormatLevel1() const;
    std::string FormatLevel2() const;
    std::string FormatBalance() const;
    std::string FormatInLSwitch() const;
    std::string FormatInRSwitch() const;

private:
    // The legacy source fields behind the parameter table's IN L, IN R and
    // level 3 columns.
    struct LegacySource {
        int level;
        int off;
    };

    std::span<std::uint8_t> Record() const;
    std::unique_ptr<CSendData> Packet(bool send, int group) const;
    void StoreEqMode(int mode);
    void StoreGain(int raw);
    void MarkLevel();
    // Runs apply on every other output of this output's link group.
    template <typename Apply>
    void ForEachLinked(Apply apply);

    std::string m_strName;
    std::uint8_t m_nPolarity = 0;
    std::uint8_t m_nOn = 1;
    std::uint16_t m_nGain = 600;
    int m_bMuted = 0;
    std::uint16_t m_nDelay = 0;
    std::uint8_t m_nEqMode = 0;
    std::uint8_t m_nSpeakerPos = 0;
    std::uint16_t m_nThreshold = 420;
    std::uint8_t m_nAttack = 20;
    std::uint16_t m_nRelease = 20;
    std::array<std::uint8_t, OutRecord::kMixSources> m_mix;
    LegacySource m_inL{50, 1};
    LegacySource m_inR{50, 1};
    LegacySource m_level1{50, 0};
    LegacySource m_level2{40, 0};
    LegacySource m_level3{80, 0};
    int m_nBalance = 50;
    int m_nSwitchBits = 16;
    GroupBytes m_spare{};
    int m_bEqBypassed = 0;
    std::uint8_t m_nLevelGroup = OutRecord::kLevelGroup;
    std::uint8_t m_nMixLoGroup = OutRecord::kMixLowGroup;
    std::uint8_t m_nMixHiGroup = OutRecord::kMixHighGroup;
    std::uint8_t m_nLimiterGroup = OutRecord::kLimiterGroup;
    std::uint8_t m_nNameGroup = OutRecord::kNameGroup;
    // Changed flags of groups 36, 31, 35, 34 and 33; guarded by g_ModelMutex.
    ChangeFlag m_bNameChanged;
    ChangeFlag m_bLevelChanged;
    ChangeFlag m_bLimiterChanged;
    ChangeFlag m_bMixHiChanged;
    ChangeFlag m_bMixLoChanged;
};
