/*
 * Holds one output channel's settings: gain and mute, delay, polarity, EQ mode, speaker position,
 * limiter, per-source mix levels, legacy source levels, and a CKTVEQ with its EQ bands and
 * crossovers. Most setters change a member under g_ModelMutex and mark the matching group only
 * once the device state has been read. The poller then calls a Write...Group method, which packs
 * that group into this output's record in the live image and builds the packet from the bytes it
 * has just written. Linked outputs, found through the global link-group tables by index, take
 * copies of the level and limiter settings. LoadRecord unpacks a record without marking anything,
 * and Serialize archives a fixed sequence of fields followed by the filter set.
 */
#include "model/KTV_OutData.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SpeakerPos.h"
#include "image/TextFields.h"
#include "model/ArchiveValues.h"
#include "model/ModelGlobals.h"
#include "model/PacketBuilders.h"
#include "model/RecordField.h"
#include "model/TextFormat.h"
#include "platform/core/ByteArchive.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The high-pass drag variants: one for tweeter positions, the plain one for every other position.
constexpr int kDragPlainHighPass = 12;
constexpr int kDragTweeterHighPass = 11;
constexpr int kCrossoverFamily = kFamilyBessel;
constexpr int kCrossoverSlope = 1;  // 12 dB/oct

// An unknown code counts as not a tweeter.
bool IsTweeter(int code) {
    const SpeakerPosInfo* info = SpeakerPosInfoOf(code);
    return info && info->role == SpkRole::Tweeter;
}

// The top of the range for a low-pass, used when a default crossover leaves the top open (lowPass
// 0).
int LowPassLimit() {
    return g_b96kMode ? 40000 : kMaxFreqHz;
}

struct Crossover {
    int highPass;
    int lowPass;  // 0: the top of the range
};

// The crossover that suits a speaker position; nullopt for an unknown code.
std::optional<Crossover> DefaultCrossoverOf(int code) {
    // The family tests come before the role, so a subwoofer gets 30 and 50 Hz whatever its role. A
    // position with no family passes the whole range. As an example, a midrange gets a 600 Hz
    // high-pass and a 1900 Hz low-pass.
    const SpeakerPosInfo* info = SpeakerPosInfoOf(code);
    if (!info) {
        return std::nullopt;
    }
    if (info->family == SpkFamily::None) {
        return Crossover{kMinFreqHz, 0};
    }
    if (info->family == SpkFamily::Subwoofer) {
        return Crossover{30, 50};
    }
    switch (info->role) {
        case SpkRole::Tweeter:
            return Crossover{3400, 0};
        case SpkRole::Midrange:
            return Crossover{600, 1900};
        case SpkRole::Woofer:
            return Crossover{70, 320};
        case SpkRole::MidTweeter:
            return Crossover{600, 0};
        case SpkRole::MidWoofer:
            return Crossover{70, 1900};
        default:
            // Any role not listed gets a 70 Hz high-pass and an open top.
            return Crossover{70, 0};
    }
}

// off wins over level. Level 75 with off 0 gives "75%"; with off 1 it gives "0%".
std::string FormatSource(int level, int off) {
    return off ? "0%" : FormatText("%d%%", level);
}

// A crossover filter set as the user would set it: marked.
void SetCrossoverFilter(CFilter& f, int hz, int family, int slope) {
    f.SetFrequency(hz, 1);
    f.SetFamily(family, 1);
    f.SetSlope(slope, 1);
}

}  // namespace

// InitOutputBands adds count + 1 bands, so kBands - 1 gives kBands EQ bands, provided the ISO
// table is long enough, followed by the two crossovers.
CKTV_OutData::CKTV_OutData() {
    // Every source mixes in at 100 % until a load or the live image replaces these values.
    m_mix.fill(100);
    // The drag variant is replaced by the speaker position applied next.
    m_eq.InitOutputBands(kBands - 1, OutRecord::kXoverGroup, 9, kMinFreqHz);
}

// The mark is assigned, not raised, so before the device is synced this also clears any earlier
// level mark.
void CKTV_OutData::MarkLevel() {
    m_bLevelChanged = g_bDeviceSynced.load();
}

void CKTV_OutData::SetName(const std::string& name) {
    Lock lock(g_ModelMutex);
    m_strName = name;
    m_bNameChanged = g_bDeviceSynced.load();
}

// The gain is cut to 16 bits. A gain of 0 mutes, and any other gain unmutes, so SetGain can undo
// SetMute.
void CKTV_OutData::StoreGain(int raw) {
    m_nGain = static_cast<std::uint16_t>(raw);
    m_bMuted = m_nGain == 0;
}

// The mute flag goes out with the level group. It is not copied to linked outputs here.
void CKTV_OutData::SetMute(int mute) {
    Lock lock(g_ModelMutex);
    m_bMuted = mute;
    MarkLevel();
}

void CKTV_OutData::SetGain(int raw) {
    Lock lock(g_ModelMutex);
    StoreGain(raw);
    MarkLevel();
    CopyLevelToLinked();
}

// Only the EQ bands take the mode; the two crossovers after them are left alone.
void CKTV_OutData::StoreEqMode(int mode) {
    m_nEqMode = static_cast<std::uint8_t>(mode);
    for (int k = 0; k < kBands; ++k) {
        m_eq.GetBand(k)->SetGeqMode(mode);
    }
}

void CKTV_OutData::SetEqMode(int mode) {
    Lock lock(g_ModelMutex);
    StoreEqMode(mode);
    MarkLevel();
    CopyLevelToLinked();
}

// Delay goes out in the level group but is not copied to linked outputs.
void CKTV_OutData::SetDelay(int steps) {
    Lock lock(g_ModelMutex);
    m_nDelay = static_cast<std::uint16_t>(steps);
    MarkLevel();
}

void CKTV_OutData::SetOn(int on) {
    Lock lock(g_ModelMutex);
    m_nOn = static_cast<std::uint8_t>(on);
    MarkLevel();
}

void CKTV_OutData::SetPhase(int polarity) {
    Lock lock(g_ModelMutex);
    m_nPolarity = static_cast<std::uint8_t>(polarity);
    MarkLevel();
}

void CKTV_OutData::SetLimitThreshold(int raw) {
    Lock lock(g_ModelMutex);
    // The comparison is made after narrowing to the stored width, so an unchanged value sets no
    // mark.
    if (m_nThreshold != static_cast<std::uint16_t>(raw)) {
        m_nThreshold = static_cast<std::uint16_t>(raw);
        m_bLimiterChanged = g_bDeviceSynced.load();
    }
}

void CKTV_OutData::SetAttack(int value) {
    Lock lock(g_ModelMutex);
    // For example, SetAttack(256) while the attack is 0 compares equal after narrowing to a byte
    // and marks nothing.
    if (m_nAttack != static_cast<std::uint8_t>(value)) {
        m_nAttack = static_cast<std::uint8_t>(value);
        m_bLimiterChanged = g_bDeviceSynced.load();
    }
}

void CKTV_OutData::SetRelease(int value) {
    Lock lock(g_ModelMutex);
    if (m_nRelease != static_cast<std::uint16_t>(value)) {
        m_nRelease = static_cast<std::uint16_t>(value);
        m_bLimiterChanged = g_bDeviceSynced.load();
    }
}

// Sources are numbered from 1. Sources 1 to 8 mark the low mix group and higher ones the high
// group. Out-of-range sources and unchanged levels are ignored before any mark is set.
void CKTV_OutData::SetMixIn(int source, int percent) {
    if (source < 1 || source > OutRecord::kMixSources) {
        return;
    }
    Lock lock(g_ModelMutex);
    std::uint8_t& level = m_mix[static_cast<std::size_t>(source - 1)];
    if (level == static_cast<std::uint8_t>(percent)) {
        return;
    }
    level = static_cast<std::uint8_t>(percent);
    (source <= 8 ? m_bMixLoChanged : m_bMixHiChanged) = g_bDeviceSynced.load();
}

// Out-of-range sources read as 0 rather than failing.
int CKTV_OutData::GetMixIn(int source) const {
    if (source < 1 || source > OutRecord::kMixSources) {
        return 0;
    }
    return m_mix[static_cast<std::size_t>(source - 1)];
}

// Switching a legacy source on sets its level to 1; switching it off sets the level to 0 and off
// to 1. None of these legacy setters mark a group.
void CKTV_OutData::SetInLOff(int off) {
    Lock lock(g_ModelMutex);
    m_inL = {off == 0 ? 1 : 0, off};
}

void CKTV_OutData::SetInROff(int off) {
    Lock lock(g_ModelMutex);
    m_inR = {off == 0 ? 1 : 0, off};
}

void CKTV_OutData::SetInLLevel(int level) {
    Lock lock(g_ModelMutex);
    m_inL.level = level;
}

void CKTV_OutData::SetInRLevel(int level) {
    Lock lock(g_ModelMutex);
    m_inR.level = level;
}

void CKTV_OutData::SetLevel1(int level) {
    Lock lock(g_ModelMutex);
    m_level1.level = level;
}

void CKTV_OutData::SetLevel2(int level) {
    Lock lock(g_ModelMutex);
    m_level2.level = level;
}

void CKTV_OutData::SetLevel3(int level) {
    Lock lock(g_ModelMutex);
    m_level3.level = level;
}

void CKTV_OutData::SetLevel1Off(int off) {
    Lock lock(g_ModelMutex);
    m_level1.off = off;
}

void CKTV_OutData::SetLevel2Off(int off) {
    Lock lock(g_ModelMutex);
    m_level2.off = off;
}

void CKTV_OutData::SetLevel3Off(int off) {
    Lock lock(g_ModelMutex);
    m_level3.off = off;
}

// Only InL, InR and Level3 are passed on; Levels 1 and 2 stay per output.
void CKTV_OutData::PropagateLegacy() {
    Lock lock(g_ModelMutex);
    ForEachLinked([this](CKTV_OutData& other) {
        other.SetLinkedLegacy(m_inL.level, m_inL.off, m_inR.level, m_inR.off, m_level3.level,
                              m_level3.off);
    });
}

void CKTV_OutData::SetLinkedLegacy(int inL, int inLOff, int inR, int inROff, int level3,
                                   int level3Off) {
    Lock lock(g_ModelMutex);
    m_inL = {inL, inLOff};
    m_inR = {inR, inROff};
    m_level3 = {level3, level3Off};
}

// Marks the level group even before the device is synced, and leaves the crossovers alone.
void CKTV_OutData::SetSpeakerPosAndMark(int code) {
    Lock lock(g_ModelMutex);
    m_nSpeakerPos = static_cast<std::uint8_t>(code);
    m_bLevelChanged = 1;
}

// Changing position resets the crossover to that position's default and marks both filters.
void CKTV_OutData::SetSpeakerPos(int code) {
    Lock lock(g_ModelMutex);
    m_nSpeakerPos = static_cast<std::uint8_t>(code);
    ApplyDefaultCrossover(code);
}

// Keeps the current crossover frequencies and changes only the high-pass drag variant.
void CKTV_OutData::SetSpeakerPosOnly(int code) {
    Lock lock(g_ModelMutex);
    m_nSpeakerPos = static_cast<std::uint8_t>(code);
    GetHPF()->SetDragMode(IsTweeter(code) ? kDragTweeterHighPass : kDragPlainHighPass);
}

// The filters are set from a stored crossover record rather than the position's defaults, and both
// are marked as user changes.
void CKTV_OutData::SetSpeakerPosXover(int code,
                                      std::span<const std::uint8_t, XoverRecord::kSize> xover) {
    Lock lock(g_ModelMutex);
    m_nSpeakerPos = static_cast<std::uint8_t>(code);
    SetCrossoverFilter(*GetHPF(), GetWord(xover, XoverRecord::kHighPassFreq),
                       xover[XoverRecord::kHighPassFamily], xover[XoverRecord::kHighPassSlope]);
    SetCrossoverFilter(*GetLPF(), GetWord(xover, XoverRecord::kLowPassFreq),
                       xover[XoverRecord::kLowPassFamily], xover[XoverRecord::kLowPassSlope]);
}

void CKTV_OutData::ApplyDefaultCrossover(int code) {
    Lock lock(g_ModelMutex);
    // The drag variant is set even for an unknown code, whose crossover then stays as it is.
    GetHPF()->SetDragMode(IsTweeter(code) ? kDragTweeterHighPass : kDragPlainHighPass);
    const std::optional<Crossover> xover = DefaultCrossoverOf(code);
    if (!xover) {
        return;
    }
    SetCrossoverFilter(*GetHPF(), xover->highPass, kCrossoverFamily, kCrossoverSlope);
    // For example, a tweeter gets 3400 Hz and, with lowPass 0, a low-pass of 40000 Hz in 96 k mode
    // or kMaxFreqHz otherwise.
    SetCrossoverFilter(*GetLPF(), xover->lowPass ? xover->lowPass : LowPassLimit(),
                       kCrossoverFamily, kCrossoverSlope);
}

template <typename Apply>
void CKTV_OutData::ForEachLinked(Apply apply) {
    // An output whose index is out of range has no link table entry and reaches no other output.
    if (m_nIndex < 0 || m_nIndex >= OutRecord::kCount) {
        return;
    }
    const int group = g_nLinkGroup[static_cast<std::size_t>(m_nIndex)].load();
    for (int i = 0; i < OutRecord::kCount; ++i) {
        CKTV_OutData* other = g_pLinkOut[static_cast<std::size_t>(i)];
        // Skips itself and empty table slots. Outputs share a link when their group numbers match.
        if (i != m_nIndex && other && g_nLinkGroup[static_cast<std::size_t>(i)].load() == group) {
            apply(*other);
        }
    }
}

// Runs after the local change has been stored and marked, so linked outputs copy the new values.
void CKTV_OutData::CopyLevelToLinked() {
    Lock lock(g_ModelMutex);
    ForEachLinked([this](CKTV_OutData& other) {
        other.SetLinkedLevel(m_nOn, m_nPolarity, m_nGain, m_nDelay, m_nEqMode, m_nSpeakerPos);
    });
}

// Takes the linked gain (muting when it is 0) and reapplies the EQ mode to the bands only when the
// mode differs, then marks the level group.
void CKTV_OutData::SetLinkedLevel(int on, int polarity, int gain, int delay, int mode,
                                  int position) {
    Lock lock(g_ModelMutex);
    StoreGain(gain);
    if (m_nEqMode != static_cast<std::uint8_t>(mode)) {
        StoreEqMode(mode);
    }
    MarkLevel();
}

void CKTV_OutData::CopyLimiterToLinked() {
    Lock lock(g_ModelMutex);
    ForEachLinked([this](CKTV_OutData& other) {
        other.SetLinkedLimiter(m_nThreshold, m_nAttack, m_nRelease, m_spare);
    });
}

// Overwrites the limiter without comparing and marks it once synced, so every linked output sends
// its own limiter group.
void CKTV_OutData::SetLinkedLimiter(int threshold, int attack, int release,
                                    std::span<const std::uint8_t, kGroupSize> spare) {
    Lock lock(g_ModelMutex);
    m_nThreshold = static_cast<std::uint16_t>(threshold);
    m_nAttack = static_cast<std::uint8_t>(attack);
    m_nRelease = static_cast<std::uint16_t>(release);
    std::copy(spare.begin(), spare.end(), m_spare.begin());
    m_bLimiterChanged = g_bDeviceSynced.load();
}

// Spare bytes are stored without marking any group.
void CKTV_OutData::SetSpare(std::span<const std::uint8_t, kGroupSize> spare) {
    Lock lock(g_ModelMutex);
    std::copy(spare.begin(), spare.end(), m_spare.begin());
}

// A writable view into the live image, so every Write...Group changes g_LiveImage directly.
std::span<std::uint8_t> CKTV_OutData::Record() const {
    return OutRecordOf(g_LiveImage, m_nIndex);
}

// The write of group with the bytes a writer has just put into the live
// record. Under g_ModelMutex.
std::unique_ptr<CSendData> CKTV_OutData::Packet(bool send, int group) const {
    // WriteDeviceImage passes false, so the group is only packed and no packet is built.
    if (!send) {
        return nullptr;
    }
    // The packet carries the bytes now in the record, together with whether this output's link is
    // shared.
    return EncodeGroupWrite(kDataTypeOutput, m_nIndex, group, GroupOfRecord(Record(), group),
                            Is_Link_Shared(m_nIndex) != 0);
}

std::unique_ptr<CSendData> CKTV_OutData::WriteLevelGroup(bool send) {
    Lock lock(g_ModelMutex);
    const auto rec = Record();
    SetByte(rec, OutRecord::kOn, m_nOn);
    SetByte(rec, OutRecord::kPolarity, m_nPolarity);
    // The effective gain is written, not m_nGain as stored.
    SetWord(rec, OutRecord::kGain, static_cast<std::uint16_t>(GetEffectiveGain()));
    SetWord(rec, OutRecord::kDelay, m_nDelay);
    SetByte(rec, OutRecord::kEqMode, m_nEqMode);
    SetByte(rec, OutRecord::kSpeakerPos, m_nSpeakerPos);
    return Packet(send, OutRecord::kLevelGroup);
}

std::unique_ptr<CSendData> CKTV_OutData::WriteCrossoverGroup(bool send) {
    Lock lock(g_ModelMutex);
    // Both filters store into the same crossover field of the record.
    const auto xover = Field<XoverRecord::kSize>(Record(), OutRecord::kXover);
    GetHPF()->StoreCrossover(xover);
    GetLPF()->StoreCrossover(xover);
    return Packet(send, OutRecord::kXoverGroup);
}

std::unique_ptr<CSendData> CKTV_OutData::WriteMixLoGroup(bool send) {
    Lock lock(g_ModelMutex);
    // The first kGroupSize mix levels form the low group; the next kGroupSize form the high group.
    std::copy_n(m_mix.begin(), kGroupSize, Record().begin() + OutRecord::kMix);
    return Packet(send, OutRecord::kMixLowGroup);
}

std::unique_ptr<CSendData> CKTV_OutData::WriteMixHiGroup(bool send) {
    Lock lock(g_ModelMutex);
    std::copy_n(m_mix.begin() + kGroupSize, kGroupSize,
                Record().begin() + OutRecord::kMix + kGroupSize);
    return Packet(send, OutRecord::kMixHighGroup);
}

std::unique_ptr<CSendData> CKTV_OutData::WriteLimiterGroup(bool send) {
    Lock lock(g_ModelMutex);
    const auto rec = Record();
    SetWord(rec, OutRecord::kThreshold, m_nThreshold);
    SetByte(rec, OutRecord::kAttack, m_nAttack);
    SetWord(rec, OutRecord::kRelease, m_nRelease);
    return Packet(send, OutRecord::kLimiterGroup);
}

std::unique_ptr<CSendData> CKTV_OutData::WriteBandGroup(int band, int group) {
    Lock lock(g_ModelMutex);
    // For an index at or past kBands, nothing is packed, and the packet is built from the record
    // as it stands.
    if (band < kBands) {
        StoreBand(Record(), band);
    }
    return Packet(true, group);
}

std::unique_ptr<CSendData> CKTV_OutData::SendNameGroup() {
    Lock lock(g_ModelMutex);
    return Packet(true, OutRecord::kNameGroup);
}

std::unique_ptr<CSendData> CKTV_OutData::SendCrossoverNow() {
    Lock lock(g_ModelMutex);
    // The device frequency is set to the drawn frequency and stepped before the group is written.
    // The packet is returned at once, without waiting for the poller.
    for (CFilter* f : {GetHPF(), GetLPF()}) {
        f->SetDeviceFrequency(f->GetFrequency());
        f->StepDeviceFrequency(0);
    }
    return WriteCrossoverGroup(true);
}

void CKTV_OutData::WriteDeviceImage() {
    Lock lock(g_ModelMutex);
    // Bands first, then every group with send false, so the whole record is refreshed and no
    // packet is built.
    for (int k = 0; k < kBands; ++k) {
        StoreBand(Record(), k);
    }
    WriteLevelGroup(false);
    WriteCrossoverGroup(false);
    WriteMixHiGroup(false);
    WriteLimiterGroup(false);
    WriteMixLoGroup(false);
}

void CKTV_OutData::LoadRecord(std::span<const std::uint8_t> record) {
    // A record of the wrong size is ignored as a whole, so a short image cannot leave the output
    // half loaded.
    if (record.size() != OutRecord::kSize) {
        return;
    }
    Lock lock(g_ModelMutex);
    LoadBands(record, kBands);
    // The name is loaded from the record, but no name mark is set, so loading sends nothing.
    m_strName = CharsToString(record.subspan(OutRecord::kName, OutRecord::kNameSize));
    LoadLevelGroup(Field<kGroupSize>(record, OutRecord::kOn));
    SetCrossover(Field<XoverRecord::kSize>(record, OutRecord::kXover));
    LoadLimiterGroup(Field<kGroupSize>(record, OutRecord::kThreshold));
    LoadMixLoGroup(Field<kGroupSize>(record, OutRecord::kMix));
    LoadMixHiGroup(Field<kGroupSize>(record, OutRecord::kMix + kGroupSize));
}

void CKTV_OutData::LoadLevelGroup(std::span<const std::uint8_t, kGroupSize> group) {
    Lock lock(g_ModelMutex);
    const std::size_t base = OutRecord::kOn;
    // Offsets are relative to the group start kOn; for example, polarity is at kPolarity - kOn.
    m_nOn = group[OutRecord::kOn - base];
    m_nPolarity = group[OutRecord::kPolarity - base];
    // Loading the gain through StoreGain also sets mute, so a stored gain of 0 loads as muted.
    StoreGain(GetWord(group, OutRecord::kGain - base));
    m_nDelay = GetWord(group, OutRecord::kDelay - base);
    StoreEqMode(group[OutRecord::kEqMode - base]);
    m_nSpeakerPos = group[OutRecord::kSpeakerPos - base];
}

void CKTV_OutData::SetCrossover(std::span<const std::uint8_t, XoverRecord::kSize> xover) {
    Lock lock(g_ModelMutex);
    GetHPF()->LoadCrossover(xover);
    GetLPF()->LoadCrossover(xover);
}

void CKTV_OutData::LoadLimiterGroup(std::span<const std::uint8_t, kGroupSize> group) {
    Lock lock(g_ModelMutex);
    const std::size_t base = OutRecord::kThreshold;
    // The threshold is the first word, because the group starts at kThreshold.
    m_nThreshold = GetWord(group, 0);
    m_nAttack = group[OutRecord::kAttack - base];
    m_nRelease = GetWord(group, OutRecord::kRelease - base);
}

void CKTV_OutData::LoadMixLoGroup(std::span<const std::uint8_t, kGroupSize> group) {
    Lock lock(g_ModelMutex);
    std::copy(group.begin(), group.end(), m_mix.begin());
}

void CKTV_OutData::LoadMixHiGroup(std::span<const std::uint8_t, kGroupSize> group) {
    Lock lock(g_ModelMutex);
    std::copy(group.begin(), group.end(), m_mix.begin() + kGroupSize);
}

XoverBytes CKTV_OutData::GetCrossover() const {
    Lock lock(g_ModelMutex);
    // Starts from zero, and each filter then writes its part of the record.
    XoverBytes x{};
    m_eq.GetBand(GetHPFIndex())->StoreCrossover(x);
    m_eq.GetBand(GetLPFIndex())->StoreCrossover(x);
    return x;
}

void CKTV_OutData::GetLimiterRecord(std::span<std::uint8_t, kGroupSize> out) const {
    const std::size_t base = OutRecord::kThreshold;
    // Offsets are relative to kThreshold, as in LoadLimiterGroup. Only attack and release are
    // written, and no lock is taken.
    out[OutRecord::kAttack - base] = m_nAttack;
    SetWord(out, OutRecord::kRelease - base, m_nRelease);
}

void CKTV_OutData::GetMixLoRecord(std::span<std::uint8_t, kGroupSize> out) const {
    Lock lock(g_ModelMutex);
    std::copy_n(m_mix.begin(), kGroupSize, out.begin());
}

void CKTV_OutData::GetMixHiRecord(std::span<std::uint8_t, kGroupSize> out) const {
    Lock lock(g_ModelMutex);
    std::copy_n(m_mix.begin() + kGroupSize, kGroupSize, out.begin());
}

int CKTV_OutData::TakeCrossoverChange() {
    return TakeCrossoverChanged();
}

// Sets the output's own group flags first, then the base channel's flags.
void CKTV_OutData::SetAllChanged(int flag) {
    Lock lock(g_ModelMutex);
    m_bLevelChanged = flag;
    m_bLimiterChanged = flag;
    m_bMixHiChanged = flag;
    m_bMixLoChanged = flag;
    CChannel::SetAllChanged(flag);
}

void CKTV_OutData::SetAllBandsBypass(int on) {
    Lock lock(g_ModelMutex);
    // The count includes the two crossovers, since it is the whole filter set.
    SetBypassOver(m_eq.GetCount(), on);
}

int CKTV_OutData::UpdateAllBypassed() {
    Lock lock(g_ModelMutex);
    // The result is cached in m_bEqBypassed, which Serialize archives.
    m_bEqBypassed = AllBypassedOver(m_eq.GetCount());
    return m_bEqBypassed;
}

// Copies the EQ, gain, mode and limiter, then redraws the curve.
void CKTV_OutData::CopySettingsFrom(const CKTV_OutData& other) {
    Lock lock(g_ModelMutex);
    m_eq.CopyFrom(other.m_eq);
    StoreGain(other.m_nGain);
    StoreEqMode(other.m_nEqMode);
    m_nThreshold = other.m_nThreshold;
    m_nAttack = other.m_nAttack;
    m_nRelease = other.m_nRelease;
    UpdateCurve();
}

void CKTV_OutData::CopyFrom(const CKTV_OutData& other) {
    // Copying onto itself is skipped before the lock is taken.
    if (&other == this) {
        return;
    }
    Lock lock(g_ModelMutex);
    m_strName = other.m_strName;
    m_nOn = other.m_nOn;
    m_nPolarity = other.m_nPolarity;
    m_nGain = other.m_nGain;
    m_bMuted = other.m_bMuted;
    m_nDelay = other.m_nDelay;
    m_nSpeakerPos = other.m_nSpeakerPos;
    m_nThreshold = other.m_nThreshold;
    m_nAttack = other.m_nAttack;
    m_nRelease = other.m_nRelease;
    m_inL = other.m_inL;
    m_inR = other.m_inR;
    m_level1 = other.m_level1;
    m_level2 = other.m_level2;
    m_level3 = other.m_level3;
    m_nBalance = other.m_nBalance;
    m_nSwitchBits = other.m_nSwitchBits;
    m_eq.CopyFrom(other.m_eq);
    std::copy_n(other.m_mix.begin(), 6, m_mix.begin());
}

bool CKTV_OutData::Serialize(ByteArchive& ar) {
    Lock lock(g_ModelMutex);
    // The members go through locals so that one sequence of archive calls serves both save and
    // load.
    std::string name = m_strName;
    int on = m_nOn, polarity = m_nPolarity, gain = m_nGain, delay = m_nDelay;
    int position = m_nSpeakerPos, inL = m_inL.level, inR = m_inR.level;
    int level3 = m_level3.level, balance = m_nBalance, attack = m_nAttack;
    int threshold = m_nThreshold, release = m_nRelease, bypassed = m_bEqBypassed;
    ArchiveString(ar, name, kMaxArchivedName);
    ArchiveByte(ar, on);
    ArchiveByte(ar, polarity);
    ArchiveWord(ar, gain);
    ArchiveWord(ar, delay);
    // Six bytes, in this order, form part of the archive layout.
    for (int* value : {&position, &inL, &inR, &level3, &balance, &attack}) {
        ArchiveByte(ar, *value);
    }
    ArchiveWord(ar, threshold);
    ArchiveWord(ar, release);
    ArchiveInt(ar, bypassed);
    // On a failed archive, the members keep their values and the filters are not touched.
    if (ar.Failed()) {
        return false;
    }
    if (ar.IsLoading()) {
        m_strName = std::move(name);
        m_nOn = static_cast<std::uint8_t>(on);
        m_nPolarity = static_cast<std::uint8_t>(polarity);
        StoreGain(gain);
        m_nDelay = static_cast<std::uint16_t>(delay);
        m_nSpeakerPos = static_cast<std::uint8_t>(position);
        // A loaded level of 0 marks that source off; for example, inL 0 loads as level 0 with off
        // set.
        m_inL = {inL, inL == 0};
        m_inR = {inR, inR == 0};
        m_level3 = {level3, level3 == 0};
        m_nBalance = balance;
        m_nAttack = static_cast<std::uint8_t>(attack);
        m_nThreshold = static_cast<std::uint16_t>(threshold);
        m_nRelease = static_cast<std::uint16_t>(release);
        m_bEqBypassed = bypassed;
    }
    // The filters follow the output's own fields in the archive.
    return m_eq.Serialize(ar);
}

void CKTV_OutData::SetIndex(int i) {
    if (i < 0 || i >= OutRecord::kCount) {
        return;
    }
    m_nIndex = i;
    // Outputs 0 to 5 start with one legacy source switched on: InL for even indices, InR for odd
    // ones.
    if (i < 6) {
        (i % 2 == 0 ? m_inL : m_inR) = {1, 0};
    }
}

std::string CKTV_OutData::FormatGain() const {
    return FormatGainCode(GetEffectiveGain());
}

std::string CKTV_OutData::FormatPhase() const {
    return FormatPhaseText(m_nPolarity);
}

std::string CKTV_OutData::FormatOn() const {
    return FormatOnText(m_nOn);
}

std::string CKTV_OutData::FormatDelay() const {
    // Delay is a step count times the step length, taken from table entry 0 in 96 k mode and entry
    // 1 otherwise.
    return FormatText("%0.3fms", m_nDelay * g_dDelayStepMs[g_b96kMode ? 0 : 1]);
}

std::string CKTV_OutData::FormatThreshold() const {
    // The threshold is in 0.1 dB steps from -30 dBu; for example, raw 300 gives "0.0dBu".
    return FormatText("%0.1fdBu", m_nThreshold * 0.1 - 30.0);
}

std::string CKTV_OutData::FormatAttack() const {
    // Attack codes 0 to 6 are tenths of a millisecond from 0.3 ms (code 6 gives 0.9 ms); code 7
    // upward gives whole milliseconds from 1 ms.
    return m_nAttack <= 6 ? FormatText("%0.1fms", (m_nAttack + 3) * 0.1)
                          : FormatText("%dms", m_nAttack - 6);
}

std::string CKTV_OutData::FormatRelease() const {
    static constexpr std::array<const char*, 6> kTexts = {"Atk * 2", "Atk * 4",  "Atk * 6",
                                                          "Atk * 8", "Atk * 16", "Atk * 32"};
    // Release codes 0 to 5 name multiples of the attack; any other code shows as empty text.
    return m_nRelease < kTexts.size() ? kTexts[m_nRelease] : "";
}

std::string CKTV_OutData::FormatInL() const {
    return FormatSource(m_inL.level, m_inL.off);
}

std::string CKTV_OutData::FormatInR() const {
    return FormatSource(m_inR.level, m_inR.off);
}

std::string CKTV_OutData::FormatLevel3() const {
    return FormatSource(m_level3.level, m_level3.off);
}

std::string CKTV_OutData::FormatSwitch(int bit) const {
    // Only bits 0 to 4 are switches; any other bit gives empty text.
    if (bit < 0 || bit > 4) {
        return {};
    }
    return FormatOnText((m_nSwitchBits >> bit) & 1);
}

std::string CKTV_OutData::FormatLevel1() const {
    return FormatText("%d%%", m_level1.level);
}

std::string CKTV_OutData::FormatLevel2() const {
    return FormatText("%d%%", m_level2.level);
}

std::string CKTV_OutData::FormatBalance() const {
    // For example, balance 30 shows as "L30% R70%".
    return FormatText("L%d%% R%d%%", m_nBalance, 100 - m_nBalance);
}

std::string CKTV_OutData::FormatInLSwitch() const {
    // The switch text reads the off flag only, whatever the level.
    return m_inL.off ? "OFF" : "ON";
}

std::string CKTV_OutData::FormatInRSwitch() const {
    return m_inR.off ? "OFF" : "ON";
}
