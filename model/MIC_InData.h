#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "image/DataDefine.h"
#include "model/Channel.h"

// The microphone input ("Mic 1"): 9 EQ bands (a low shelf, peaking bands, a
// high shelf) with high-pass and low-pass. Nothing edits it and the change
// poller never looks at it: it is loaded from preset images, written back
// with the rest of the preset, drawn and listed in the parameter table.
class CMIC_InData : public CChannel {
public:
    static constexpr int kBands = MicRecord::kBands;
    static constexpr int kXoverGroup = 10;

    CMIC_InData();

    // At most 8 bytes; a name of 8 fits the object but not the record.
    void SetName(const std::string& name);
    const std::string& GetName() const { return m_strName; }
    int GetEffectiveGain() const { return m_nGain; }  // 0 exactly while muted

    // The whole channel into the live image; no packet.
    void WriteDeviceImage();
    // Loads a MicRecord, its name included; nothing is marked.
    void LoadRecord(std::span<const std::uint8_t> record);

    // Parameter-table texts.
    std::string FormatLevel() const;
    std::string FormatOn() const { return FormatOnText(m_nOn); }
    std::string FormatThreshold() const { return FormatGateThreshold(m_nThreshold); }
    std::string FormatGain() const { return FormatGainCode(GetEffectiveGain()); }

private:
    std::string m_strName;
    int m_nLevel = 0;
    int m_nOn = 1;
    int m_nMode = 1;
    int m_nPhase = 0;
    int m_nDelay = 0;
    int m_nGain = 400;
    int m_nThreshold = 40;
    int m_nDynamicsLevel = 500;
    int m_nDynamicsByte1 = 0;
    int m_nDynamicsByte2 = 0;
};
