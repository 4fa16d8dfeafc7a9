#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "image/DataDefine.h"
#include "model/Effect_Data.h"
#include "model/KTV_OutData.h"
#include "model/MIC_InData.h"
#include "model/Music_InData.h"
#include "wire/SendData.h"

class ByteArchive;
class MessageTarget;

// The model of one preset: the effect block, the microphone, four music
// inputs and twelve outputs. It packs itself into the live device image and
// unpacks itself from an image, drops pending changes when a link opens or
// closes, and owns the change poller that turns marked groups into packets
// for the link worker, one per call.
//
// Built once, after Init_Data, on the GUI thread; the channel objects live as
// long as the model. Loads, whole-image writes and each poll hold
// g_ModelMutex, so the link worker never sees a half-loaded channel.
class CKTV_Data {
public:
    static constexpr int kMusicCount = MusicRecord::kCount;
    static constexpr int kOutputCount = OutRecord::kCount;

    CKTV_Data();
    ~CKTV_Data();
    CKTV_Data(const CKTV_Data&) = delete;
    CKTV_Data& operator=(const CKTV_Data&) = delete;

    // Every output into a link group of its own; no link active.
    void InitOutputLinks();

    CEffect_Data* GetEffectData() { return &m_effect; }
    // Channel i, or nullptr outside the collection (one mic, four music
    // inputs, twelve outputs).
    CMIC_InData* GetMicData(int i) { return i == 0 ? &m_mic : nullptr; }
    CMusic_InData* GetMusicData(int i);
    CKTV_OutData* GetOutData(int i);

    // Unpacks an image into the channels without marking anything. The
    // effect block is taken only from slot 0 (live) or 6; file loads and the
    // settings lock pass -1 so that it keeps its state.
    void LoadDeviceImage(const DeviceImage& image, int slot);
    // Packs every channel into the live image; sends nothing, changes no flag.
    void WriteDeviceImage();
    // Drops every pending change and send; the master-block request becomes
    // masterRequest, the input-block, option-block and name sends 0.
    void ClearPending(int masterRequest);
    // g_XoverMap from the outputs' crossovers, for the output-map file.
    void StoreCrossoverMap();

    // The change poller, called by the link worker whenever its queue is
    // empty: the packet for the first pending change in a fixed order (system
    // requests, the "Custom" name, music inputs, outputs), or the device-status
    // request when nothing is pending. Until the device state has been read
    // (g_bDeviceSynced) only the status request; what is pending waits.
    // Never null.
    std::unique_ptr<CSendData> PollNextChange();
    // Receives WM_PRESET_NAME_CUSTOM; not owned, nullptr for none.
    void SetNotifyTarget(MessageTarget* target);

    void LayoutOutputCurves(const GraphRect& plot);
    void LayoutMusicCurves(const GraphRect& plot);
    void LayoutAllCurves(const GraphRect& plot);

    // The archive form of every channel: the effect block, the microphone,
    // the music inputs, the outputs, each in its own form; the preset name is
    // not archived. The PC files carry raw images instead. A load stops at
    // the first part that does not load (false); each part before it, down
    // to the single filter, keeps what it read.
    bool Serialize(ByteArchive& ar);

    // The preset name as the poller last read it from the live image.
    std::string GetName() const;

private:
    std::unique_ptr<CSendData> PollPresetName();
    // The first marked group of the music inputs and outputs, or nullptr.
    // The walk over every mark is skipped while no mark has been made since
    // a walk that found nothing (ChangeFlag::Epoch).
    std::unique_ptr<CSendData> PollChannels();
    std::unique_ptr<CSendData> PollMusic(CMusic_InData& music);
    std::unique_ptr<CSendData> PollOutput(CKTV_OutData& out);
    std::unique_ptr<CSendData> SendCustomName();

    CEffect_Data m_effect;
    CMIC_InData m_mic;
    std::array<CMusic_InData, kMusicCount> m_music;
    std::array<CKTV_OutData, kOutputCount> m_out;
    // The rest is the poller's, guarded by g_ModelMutex.
    std::string m_strName;
    MessageTarget* m_pNotify = nullptr;
    // The current-preset number the "Custom" name last went out under, so the
    // name is sent once per state instead of on every poll until the GUI
    // reacts.
    int m_nNamedPreset = 0;
    // The mark count read before the last walk that found nothing; valid
    // once m_bWalkedQuiet.
    bool m_bWalkedQuiet = false;
    std::uint64_t m_nQuietEpoch = 0;
};
