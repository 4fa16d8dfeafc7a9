#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "image/DataDefine.h"
#include "model/Channel.h"
#include "wire/SendData.h"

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
    void SetInLOff(int off);
    void SetInROff(int off);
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
    int GetSpeakerPos() const { return m_nSpeakerPos; }

    // Link group: gain, EQ mode (and the rest of the level group as the other
    // output's own) to every other output of this output's group.
    void CopyLevelToLinked();
    // Stores gain and EQ mode from a linked output and marks the level group;
    // on, polarity, delay and position stay this output's own.
    void SetLinkedLevel(int on, int polarity, int gain, int delay, int mode, int position);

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

    // For outputs 0..5 the index also switches on the legacy IN L (even) or
    // IN R (odd) source.
    void SetIndex(int i);

    const std::string& GetName() const { return m_strName; }
    int GetGain() const { return m_nGain; }
    int GetEffectiveGain() const { return m_nGain; }  // 0 exactly while muted
    int IsMuted() const { return m_nGain == 0; }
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
    void MarkLevel();

    std::string m_strName;
    std::uint8_t m_nPolarity = 0;
    std::uint8_t m_nOn = 1;
    std::uint16_t m_nGain = 600;
    std::uint16_t m_nDelay = 0;
    std::uint8_t m_nEqMode = 0;
    std::uint8_t m_nSpeakerPos = 0;
    std::uint16_t m_nThreshold = 420;
    std::uint8_t m_nAttack = 20;
    std::uint16_t m_nRelease = 20;
    std::array<std::uint8_t, OutRecord::kMixSources> m_mix;
    LegacySource m_inL{50, 1};
    LegacySource m_inR{50, 1};
    LegacySource m_level3{80, 0};
    int m_bEqBypassed = 0;
    // Changed flags of groups 36, 31, 35, 34 and 33; guarded by g_ModelMutex.
    ChangeFlag m_bNameChanged;
    ChangeFlag m_bLevelChanged;
    ChangeFlag m_bLimiterChanged;
    ChangeFlag m_bMixHiChanged;
    ChangeFlag m_bMixLoChanged;
};
