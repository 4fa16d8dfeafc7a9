#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "image/DataDefine.h"
#include "model/InputChannel.h"
#include "wire/SendData.h"

class ByteArchive;

// One of the four music inputs ("Music 1" .. "Music 4"): 31 EQ bands with
// high-pass and low-pass, on, gain, EQ mode, gate threshold and the rest of
// its MusicRecord. The change poller sends its level group, its threshold
// group and its bands; everything else reaches the device only inside a
// whole-record write. Setters mark from g_bDeviceSynced. The dynamics
// group's word sits at bytes 272..273, its bytes at 274 and 275 (the poller
// never sends them); the name stays at bytes 280..287, whatever group code
// its write carries. Only an archive's gain of 0 mutes it.
class CMusic_InData : public CInputChannel {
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
    void SetGain(int code);    // 0..600; the mute stays as it is
    void SetEqMode(int mode);  // 1 GEQ, 0 PEQ; the bands' GEQ flags follow
    int GetLevelGroupCode() const { return kLevelGroup; }

    int GetEqMode() const { return m_nEqMode; }

    // The level group into the live image; with send, its write packet.
    std::unique_ptr<CSendData> WriteLevelGroup(bool send);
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

private:
    int m_nEqMode = 1;
};
