/*
 * Holds one preset's channels and runs the change poller that the link worker calls. The
 * constructor gives each channel its colour, name and index, hands the outputs their speaker
 * positions and the mix bytes already in the live image, and registers the outputs in the global
 * link tables, which the destructor clears. LoadDeviceImage unpacks an image into the channels,
 * WriteDeviceImage packs them back, and ClearPending drops every mark. PollNextChange returns one
 * packet per call: system requests first, then the "Custom" preset name, then each music input and
 * each output. Every channel packet sets g_bPresetModified, which makes later polls rename the
 * preset.
 */
#include "model/KTV_Data.h"

#include <algorithm>
#include <mutex>
#include <string_view>
#include <utility>

#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "image/TextFields.h"
#include "model/ChangeFlag.h"
#include "model/ModelGlobals.h"
#include "model/ModelMessages.h"
#include "model/PacketBuilders.h"
#include "model/RecordField.h"
#include "platform/core/MessageTarget.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// A default display name and curve colour for a channel.
struct ChannelLook {
    std::string_view name;
    ColorRef colour;
};

constexpr ChannelLook kMicLook{"Mic 1", Rgb(255, 128, 51)};
constexpr std::array<ColorRef, MusicRecord::kCount> kMusicColours = {
    Rgb(0, 255, 255), Rgb(223, 18, 123), Rgb(2, 123, 192), Rgb(255, 255, 0)};
constexpr int kFirstMusicGain = 450;
// Entry j is output j's look; outputs 6 to 11 start with empty names.
constexpr std::array<ChannelLook, OutRecord::kCount> kOutputLooks = {{
    {"FL", Rgb(255, 0, 0)},
    {"FR", Rgb(0, 192, 0)},
    {"SL", Rgb(128, 128, 192)},
    {"SR", Rgb(255, 64, 255)},
    {"Center", Rgb(0, 192, 192)},
    {"ULF", Rgb(192, 168, 0)},
    {"", Rgb(125, 128, 0)},
    {"", Rgb(0, 0, 255)},
    {"", Rgb(125, 128, 0)},
    {"", Rgb(0, 0, 255)},
    {"", Rgb(0, 40, 200)},
    {"", Rgb(40, 0, 150)},
}};
constexpr ColorRef kEffectColour = Rgb(255, 0, 0);

// The slot whose image carries an effect block worth loading.
constexpr int kEffectSlot = 6;

// A read-only view of size bytes at offset in the image, with no copy made.
std::span<const std::uint8_t> Slice(const DeviceImage& image, std::size_t offset,
                                    std::size_t size) {
    return std::span<const std::uint8_t>(image).subspan(offset, size);
}

// Every parameter packet means the live settings now differ from the stored
// preset they came from.
std::unique_ptr<CSendData> Modified(std::unique_ptr<CSendData> packet) {
    g_bPresetModified = 1;
    return packet;
}

// The first marked band of a channel, one octave step nearer its drawn
// frequency, written into the image and sent with its band number.
template <typename Write>
std::unique_ptr<CSendData> PollBands(CChannel& channel, int count, Write write) {
    // At most one band is handled per call, lowest index first. The write callback gets the band
    // index and the band's number, which serves as the packet group.
    for (int k = 0; k < count; ++k) {
        // count must not exceed the channel's filter count, since the pointer is dereferenced
        // unchecked.
        CFilter& band = *channel.GetBand(k);
        if (band.IsChanged()) {
            band.StepDeviceFrequency(0);
            return Modified(write(k, band.GetBandNumber()));
        }
    }
    return nullptr;
}

// Sets the colour in both its plain and ARGB forms, so every drawing path shows the same colour.
template <typename Channel>
void SetLook(Channel& channel, ColorRef colour) {
    channel.SetCurveColor(colour);
    channel.SetCurveArgb(ArgbOf(colour));
}

}  // namespace

CKTV_Data::CKTV_Data() {
    SetLook(m_effect, kEffectColour);

    SetLook(m_mic, kMicLook.colour);
    m_mic.SetName(std::string(kMicLook.name));

    // The inputs are named from "Music 1" upward, and only the first takes kFirstMusicGain.
    for (int i = 0; i < kMusicCount; ++i) {
        CMusic_InData& music = m_music[static_cast<std::size_t>(i)];
        SetLook(music, kMusicColours[static_cast<std::size_t>(i)]);
        music.SetName("Music " + std::to_string(i + 1));
        if (i == 0) {
            music.SetGain(kFirstMusicGain);
        }
        music.SetIndex(i);
    }

    // The lock is held over the output loop and InitOutputLinks, because both touch shared state:
    // the live image and the link tables. The mutex is recursive, so the outputs' own setters can
    // lock it again.
    Lock lock(g_ModelMutex);
    for (int j = 0; j < kOutputCount; ++j) {
        CKTV_OutData& out = m_out[static_cast<std::size_t>(j)];
        const ChannelLook& look = kOutputLooks[static_cast<std::size_t>(j)];
        SetLook(out, look.colour);
        out.SetName(std::string(look.name));
        // SetSpeakerPos also applies that position's default crossover to the output's high-pass
        // and low-pass.
        out.SetSpeakerPos(g_OutSpkPos[static_cast<std::size_t>(j)]);
        out.SetIndex(j);
        // Init_Data gave the live image the mix of each output's speaker
        // family; the outputs take it, so a first save or download does not
        // write 100 % for every source. Nothing else is taken at start-up.
        const auto record = OutRecordOf(std::as_const(g_LiveImage), j);
        out.LoadMixLoGroup(Field<kGroupSize>(record, OutRecord::kMix));
        out.LoadMixHiGroup(Field<kGroupSize>(record, OutRecord::kMix + kGroupSize));
    }
    InitOutputLinks();
}

CKTV_Data::~CKTV_Data() {
    // Only entries that point into this model's outputs are cleared, so the link tables never hold
    // pointers to destroyed outputs.
    for (auto& p : g_pLinkOut) {
        if (p >= m_out.data() && p < m_out.data() + m_out.size()) {
            p = nullptr;
        }
    }
}

void CKTV_Data::InitOutputLinks() {
    for (int i = 0; i < kOutputCount; ++i) {
        // Group i for output i means no two outputs share a group, so ForEachLinked finds no
        // partner for any of them.
        g_nLinkGroup[static_cast<std::size_t>(i)] = i;
        g_pLinkOut[static_cast<std::size_t>(i)] = &m_out[static_cast<std::size_t>(i)];
    }
    g_bLinkActive = 0;
}

CMusic_InData* CKTV_Data::GetMusicData(int i) {
    return i >= 0 && i < kMusicCount ? &m_music[static_cast<std::size_t>(i)] : nullptr;
}

CKTV_OutData* CKTV_Data::GetOutData(int i) {
    return i >= 0 && i < kOutputCount ? &m_out[static_cast<std::size_t>(i)] : nullptr;
}

void CKTV_Data::LoadDeviceImage(const DeviceImage& image, int slot) {
    Lock lock(g_ModelMutex);
    // Any other slot leaves the effect block as it was; see the header's note on -1.
    if (slot == 0 || slot == kEffectSlot) {
        m_effect.LoadRecord(Slice(image, EffectRecord::kOffset, EffectRecord::kSize));
    }
    m_mic.LoadRecord(Slice(image, MicRecord::kOffset, MicRecord::kSize));
    for (std::size_t i = 0; i < m_music.size(); ++i) {
        // Music input i starts i records past the first; for example, input 2 starts at kOffset +
        // 2 × kSize.
        m_music[i].LoadRecord(
            Slice(image, MusicRecord::kOffset + i * MusicRecord::kSize, MusicRecord::kSize));
    }
    for (int j = 0; j < kOutputCount; ++j) {
        m_out[static_cast<std::size_t>(j)].LoadRecord(OutRecordOf(image, j));
    }
}

void CKTV_Data::WriteDeviceImage() {
    // Each channel takes the model mutex itself, after any name box.
    m_effect.WriteDeviceImage();
    m_mic.WriteDeviceImage();
    for (auto& music : m_music) {
        music.WriteDeviceImage();
    }
    for (auto& out : m_out) {
        out.WriteDeviceImage();
    }
}

// Marks are dropped under the lock, so the poller never sees some channels cleared and others not.
void CKTV_Data::ClearPending(int masterRequest) {
    Lock lock(g_ModelMutex);
    m_effect.SetAllChanged(0);
    m_mic.SetAllChanged(0);
    for (auto& music : m_music) {
        music.SetAllChanged(0);
    }
    for (auto& out : m_out) {
        out.SetAllChanged(0);
    }
    // The caller decides whether a master-block request stays pending; everything else is dropped.
    g_nFlags[kFlagMasterRequest] = masterRequest;
    g_nFlags[kFlagInputRequest] = 0;
    g_bSendPresetName = 0;
    g_bSendSystem8 = 0;
}

void CKTV_Data::StoreCrossoverMap() {
    Lock lock(g_ModelMutex);
    for (std::size_t j = 0; j < m_out.size(); ++j) {
        // Entry j of the map is output j's crossover, read under the same lock as the filters.
        g_XoverMap[j] = m_out[j].GetCrossover();
    }
}

void CKTV_Data::SetNotifyTarget(MessageTarget* target) {
    Lock lock(g_ModelMutex);
    m_pNotify = target;
}

void CKTV_Data::LayoutOutputCurves(const GraphRect& plot) {
    for (auto& out : m_out) {
        out.LayoutCurve(plot);
    }
}

void CKTV_Data::LayoutMusicCurves(const GraphRect& plot) {
    for (auto& music : m_music) {
        music.LayoutCurve(plot);
    }
}

void CKTV_Data::LayoutAllCurves(const GraphRect& plot) {
    LayoutOutputCurves(plot);
    LayoutMusicCurves(plot);
}

bool CKTV_Data::Serialize(ByteArchive& ar) {
    Lock lock(g_ModelMutex);
    // The order effect, mic, music inputs, outputs is the archive layout, and a save and a load
    // must walk it the same way.
    if (!m_effect.Serialize(ar) || !m_mic.Serialize(ar)) {
        return false;
    }
    for (auto& music : m_music) {
        if (!music.Serialize(ar)) {
            return false;
        }
    }
    for (auto& out : m_out) {
        if (!out.Serialize(ar)) {
            return false;
        }
    }
    return true;
}

std::string CKTV_Data::GetName() const {
    Lock lock(g_ModelMutex);
    // Returned as a copy under the lock, because the poller rewrites m_strName.
    return m_strName;
}

std::unique_ptr<CSendData> CKTV_Data::PollNextChange() {
    // Until the device's own state has been read, any write would carry the
    // program's values over the device's.
    if (!g_bDeviceSynced.load()) {
        return Make_Param_Packet(kDataTypeIdlePoll, 0, 0);
    }
    Lock lock(g_ModelMutex);
    // exchange reads and clears the flag in one step. A request set after this point stays set for
    // the next poll and is not lost.
    if (g_nFlags[kFlagMasterRequest].exchange(0)) {
        return Make_System_Packet(kSysMaster, 0);
    }
    if (g_nFlags[kFlagInputRequest].exchange(0)) {
        return Make_System_Packet(kSysInput, 0);
    }
    // Sending the name block resets both preset numbers, so PollPresetName's number test starts
    // again from 0.
    if (g_bSendPresetName.exchange(0)) {
        g_nCurPreset = 0;
        m_nNamedPreset = 0;
        return Make_System_Packet(kSysPresetName, 0);
    }
    if (g_bSendSystem8.exchange(0)) {
        return Make_System_Packet(kSysOption, 0);
    }
    // The name is handled before any channel, so the device renames the preset before the first
    // further group.
    if (auto name = PollPresetName()) {
        return name;
    }
    if (auto packet = PollChannels()) {
        return packet;
    }
    return Make_Param_Packet(kDataTypeIdlePoll, 0, 0);
}

std::unique_ptr<CSendData> CKTV_Data::PollChannels() {
    // Read before the walk: a mark made while it runs moves the count past
    // what is remembered, so the next poll walks again.
    const std::uint64_t epoch = ChangeFlag::Epoch();
    if (m_bWalkedQuiet && epoch == m_nQuietEpoch) {
        return nullptr;
    }
    for (auto& music : m_music) {
        if (auto packet = PollMusic(music)) {
            return packet;
        }
    }
    for (auto& out : m_out) {
        if (auto packet = PollOutput(out)) {
            return packet;
        }
    }
    // A walk that returns a packet leaves these alone. The epoch then no longer equals
    // m_nQuietEpoch, so the next poll walks again.
    m_bWalkedQuiet = true;
    m_nQuietEpoch = epoch;
    return nullptr;
}

std::unique_ptr<CSendData> CKTV_Data::SendCustomName() {
    // Recording the number here is what stops the test in PollPresetName from sending again under
    // the same preset.
    m_nNamedPreset = g_nCurPreset;
    if (m_pNotify) {
        m_pNotify->PostMessage(WM_PRESET_NAME_CUSTOM, 0, 0);
    }
    return Make_System_Packet(kSysPresetName, 0);
}

// Once the live settings differ from the stored preset they came from, the
// live preset is renamed "Custom" on the device before any further group.
std::unique_ptr<CSendData> CKTV_Data::PollPresetName() {
    if (!g_bPresetModified) {
        return nullptr;
    }
    // field views the name bytes inside the live image, so writeCustom changes the image itself,
    // which the name packet is then built from.
    const auto field = PresetNameOf(g_LiveImage);
    m_strName = CharsToString(field);
    const auto writeCustom = [&field] {
        // Zeroing first leaves no tail of a longer earlier name behind the shorter one.
        std::fill(field.begin(), field.end(), 0);
        std::copy(g_strCustomName.begin(), g_strCustomName.end(), field.begin());
    };
    if (m_strName != g_strCustomName) {
        writeCustom();
        return SendCustomName();
    }
    // The name is already "Custom" but the preset number has moved since the last send, so it is
    // sent again without rewriting the bytes.
    if (g_nCurPreset != 0 && g_nCurPreset != m_nNamedPreset) {
        return SendCustomName();
    }
    // The first time g_strLastPresetName differs, the name is rewritten and sent once, and the
    // next poll passes this test.
    if (g_strLastPresetName != g_strCustomName) {
        g_strLastPresetName = g_strCustomName;
        writeCustom();
        return SendCustomName();
    }
    // When all three tests pass, nothing is sent, even though g_bPresetModified stays set.
    return nullptr;
}

// Each flag is cleared before its group is written, so one call sends one group and the next call
// moves on. The order is level, threshold, then bands.
std::unique_ptr<CSendData> CKTV_Data::PollMusic(CMusic_InData& music) {
    if (music.GetLevelChanged()) {
        music.SetLevelChanged(0);
        return Modified(music.WriteLevelGroup(true));
    }
    if (music.GetThresholdChanged()) {
        music.SetThresholdChanged(0);
        return Modified(music.WriteThresholdGroup(true));
    }
    return PollBands(music, CMusic_InData::kBands,
                     [&music](int k, int group) { return music.WriteBand(k, group); });
}

// The fixed order is name, level, crossover, high mix, limiter, low mix, then bands. An output
// with several marks needs one poll per group.
std::unique_ptr<CSendData> CKTV_Data::PollOutput(CKTV_OutData& out) {
    if (out.IsNameChanged()) {
        out.SetNameChanged(0);
        return Modified(out.SendNameGroup());
    }
    if (out.IsLevelChanged()) {
        out.SetLevelChanged(0);
        return Modified(out.WriteLevelGroup(true));
    }
    if (out.TakeCrossoverChange()) {
        return Modified(out.WriteCrossoverGroup(true));
    }
    if (out.IsMixHiChanged()) {
        out.SetMixHiChanged(0);
        return Modified(out.WriteMixHiGroup(true));
    }
    if (out.IsLimiterChanged()) {
        out.SetLimiterChanged(0);
        return Modified(out.WriteLimiterGroup(true));
    }
    if (out.IsMixLoChanged()) {
        out.SetMixLoChanged(0);
        return Modified(out.WriteMixLoGroup(true));
    }
    return PollBands(out, CKTV_OutData::kBands,
                     [&out](int k, int group) { return out.WriteBandGroup(k, group); });
}
