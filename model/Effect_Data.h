#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "image/DataDefine.h"
#include "model/Channel.h"

// The effect block of a preset: eleven effect parameters and a small band set
// (3 EQ bands, high-pass, low-pass). Nothing edits it and the change poller
// never looks at it: it is loaded from the live image or slot 6, written back
// with the rest of the preset, drawn and listed in the parameter table.
class CEffect_Data : public CChannel {
public:
    static constexpr int kBands = 3;
    static constexpr int kXoverGroup = 8;

    CEffect_Data();

    const std::string& GetName() const { return m_strName; }

    // Name, parameters, bands 0..2 and the crossover into the live image;
    // band slots 3..14 and the unused parameter bytes keep what it holds.
    void WriteDeviceImage();
    // Loads an EffectRecord; nothing is marked.
    void LoadRecord(std::span<const std::uint8_t> record);

    // Parameter-table texts.
    std::string FormatBalance() const;
    std::string FormatDelay() const;
    std::string FormatLevelA() const;
    std::string FormatLevelB() const;
    std::string FormatLevelC() const;
    std::string FormatLevelD() const;
    std::string FormatValueA() const;
    std::string FormatValueB() const;
    std::string FormatTime() const;
    std::string FormatPreDelay() const;

private:
    // One parameter and its byte in the record.
    struct Param {
        std::size_t byte;
        int value;
    };
    std::array<Param*, 11> Params();

    std::string m_strName = "Effect";
    Param m_balance{128, 20};
    Param m_delay{129, 84};
    Param m_levelC{130, 50};
    Param m_levelA{131, 68};
    Param m_valueA{134, 0};
    Param m_time{136, 18};
    Param m_levelD{137, 50};
    Param m_valueB{138, 0};
    Param m_levelB{139, 40};
    Param m_levelE{140, 50};
    Param m_preDelay{143, 0};
};
