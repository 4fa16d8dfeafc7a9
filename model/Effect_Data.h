#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "image/DataDefine.h"
#include "model/Channel.h"
#include "wire/SendData.h"

class ByteArchive;

// The effect block of a preset: eleven effect parameters and a small band set
// (3 EQ bands, high-pass, low-pass). Nothing edits it and the change poller
// never looks at it: it is loaded from the live image or slot 6, written back
// with the rest of the preset, drawn and listed in the parameter table. Its
// setters mark their groups as the inputs' do.
//
// The parameters travel in two groups: A (balance, delay, levels C and A,
// value A) and B (time, level D, value B, levels B and E, pre-delay). The
// group numbers the block holds for its writes (name 11, A 9, B 10, the
// crossover 8) are not where its record keeps those bytes (groups 15..18):
// no operation sends an effect group, and its packets carry the record's
// bytes of the group number given, as every group write does.
class CEffect_Data : public CChannel {
public:
    static constexpr int kBands = 3;
    static constexpr int kXoverGroup = 8;

    CEffect_Data();

    // Marks the name group.
    void SetName(const std::string& name);
    const std::string& GetName() const { return m_strName; }
    // Group A; each marks it.
    void SetBalance(int value);
    void SetDelay(int value);
    void SetLevelC(int value);
    void SetLevelA(int value);
    void SetValueA(int value);
    // Group B; each marks it.
    void SetTime(int value);
    void SetLevelD(int value);
    void SetValueB(int value);
    void SetLevelB(int value);
    void SetLevelE(int value);
    void SetPreDelay(int value);
    int GetBalance() const { return m_balance.value; }
    int GetDelay() const { return m_delay.value; }
    int GetLevelC() const { return m_levelC.value; }
    int GetLevelA() const { return m_levelA.value; }
    int GetValueA() const { return m_valueA.value; }
    int GetTime() const { return m_time.value; }
    int GetLevelD() const { return m_levelD.value; }
    int GetValueB() const { return m_valueB.value; }
    int GetLevelB() const { return m_levelB.value; }
    int GetLevelE() const { return m_levelE.value; }
    int GetPreDelay() const { return m_preDelay.value; }

    void SetNameGroupCode(int group) { m_nNameGroup = group; }
    void SetGroupCodeA(int group) { m_nGroupA = group; }
    void SetGroupCodeB(int group) { m_nGroupB = group; }
    int GetNameGroupCode() const { return m_nNameGroup; }
    int GetGroupCodeA() const { return m_nGroupA; }
    int GetGroupCodeB() const { return m_nGroupB; }
    // The channel byte of its packets; keeps the low 8 bits.
    void SetIndex(int i) { m_nIndex = i & 0xFF; }
    // A flag of the block's own, 1 until set.
    void SetFlag(int on) { m_bFlag = on; }
    int GetFlag() const { return m_bFlag; }

    int GetNameChanged() const { return ReadFlag(m_bNameChanged); }
    void SetNameChanged(int flag) { WriteFlag(m_bNameChanged, flag); }
    int GetChangedA() const { return ReadFlag(m_bChangedA); }
    void SetChangedA(int flag) { WriteFlag(m_bChangedA, flag); }
    int GetChangedB() const { return ReadFlag(m_bChangedB); }
    void SetChangedB(int flag) { WriteFlag(m_bChangedB, flag); }
    // The three flags = flag; every filter stepped with flag.
    void SetAllChanged(int flag);

    // Bypass of every filter, the crossovers included.
    void SetAllBandsBypass(int on);
    int UpdateAllBypassed();

    // Group writers into the live image; with send, the write packet of the
    // group code (the crossover's is always group 8).
    std::unique_ptr<CSendData> WriteNameGroup(bool send);
    std::unique_ptr<CSendData> WriteParamsA(bool send);
    std::unique_ptr<CSendData> WriteParamsB(bool send);
    std::unique_ptr<CSendData> WriteCrossoverGroup(bool send);
    // Band's record into the image; the packet carries group.
    std::unique_ptr<CSendData> WriteBand(int band, int group);

    // Name, parameters, bands 0..2 and the crossover into the live image;
    // band slots 3..14 and the unused parameter bytes keep what it holds.
    void WriteDeviceImage();
    // WriteDeviceImage, then the write of the whole record into slot.
    std::unique_ptr<CSendData> BuildRecordPacket(int slot);
    // Loads an EffectRecord; nothing is marked.
    void LoadRecord(std::span<const std::uint8_t> record);

    // The archive form: the name, then balance, delay, level C, level A,
    // value A, time, level D, value B, level B, pre-delay and the
    // all-bypassed flag as 32-bit values, then the band set's. Level E, the
    // group codes and the flags are not archived.
    bool Serialize(ByteArchive& ar);

    // Parameter-table texts.
    std::string FormatBalance() const;
    std::string FormatDelay() const;
    std::string FormatLevelA() const;
    std::string FormatLevelB() const;
    std::string FormatLevelC() const;
    std::string FormatLevelD() const;
    std::string FormatLevelE() const;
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
    void SetParam(Param& param, ChangeFlag& group, int value);
    // The parameters of group A and B into the live record.
    void StoreParams(std::span<Param* const> params);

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
    int m_nNameGroup = 11;
    int m_nGroupA = 9;
    int m_nGroupB = 10;
    int m_bFlag = 1;
    int m_bAllBypassed = 0;
    // Changed flags of the name and the two parameter groups; guarded by
    // g_ModelMutex.
    ChangeFlag m_bNameChanged;
    ChangeFlag m_bChangedA;
    ChangeFlag m_bChangedB;
};
