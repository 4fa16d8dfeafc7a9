/*
 * Moves the file's 28 system bytes between the struct's fields and the global system blocks, and
 * archives the whole file. TakeSystemBytes and StoreSystemBytes map each field to the same block
 * offsets. Write and Read walk the fields in one shared order, and that order sets the file
 * layout.
 */
#include "doc/AllPresetsFile.h"

#include <algorithm>

#include "image/SystemBlocks.h"
#include "platform/core/ByteArchive.h"

void AllPresetsFile::TakeSystemBytes() {
    inputSource = g_InputBlock[0];
    masterByte2 = g_MasterBlock[2];
    // Little-endian: block bytes 0x34 then 0x12 give 0x1234, and StoreSystemBytes splits the word
    // back the same way.
    masterWord = static_cast<std::uint16_t>(g_MasterBlock[0] | (g_MasterBlock[1] << 8));
    inputByte1 = g_InputBlock[1];
    masterByte3 = g_MasterBlock[3];
    // Both fields take input byte 0, but StoreSystemBytes writes back only this copy.
    inputSourceAgain = g_InputBlock[0];
    optionWord = static_cast<std::uint16_t>(g_OptionBlock[2] | (g_OptionBlock[3] << 8));
    // The array sizes set the ranges copied here: option bytes 4..7, master bytes 4..6 and assign
    // bytes 0..11.
    std::copy_n(g_OptionBlock.begin() + 4, optionBytes.size(), optionBytes.begin());
    std::copy_n(g_MasterBlock.begin() + 4, masterBytes.size(), masterBytes.begin());
    std::copy_n(g_OutputAssign.begin(), assign.size(), assign.begin());
}

void AllPresetsFile::StoreSystemBytes() const {
    g_MasterBlock[2] = masterByte2;
    g_MasterBlock[0] = static_cast<std::uint8_t>(masterWord);
    g_MasterBlock[1] = static_cast<std::uint8_t>(masterWord >> 8);
    g_InputBlock[1] = inputByte1;
    g_MasterBlock[3] = masterByte3;
    g_InputBlock[0] = inputSourceAgain;
    g_OptionBlock[2] = static_cast<std::uint8_t>(optionWord);
    g_OptionBlock[3] = static_cast<std::uint8_t>(optionWord >> 8);
    std::copy(optionBytes.begin(), optionBytes.end(), g_OptionBlock.begin() + 4);
    std::copy(masterBytes.begin(), masterBytes.end(), g_MasterBlock.begin() + 4);
    std::copy(assign.begin(), assign.end(), g_OutputAssign.begin());
}

void AllPresetsFile::Write(ByteArchive& ar) const {
    ar.WriteString(g_strAllPresetsMagic);
    // Presets 1..6 in order, then the live image; Read expects this same order.
    for (const DeviceImage& image : stored) {
        ar.WriteBytes(image);
    }
    ar.WriteBytes(live);
    ar.WriteByte(inputSource);
    ar.WriteByte(masterByte2);
    ar.WriteWord(masterWord);
    ar.WriteByte(inputByte1);
    ar.WriteByte(masterByte3);
    ar.WriteByte(inputSourceAgain);
    ar.WriteWord(optionWord);
    ar.WriteBytes(optionBytes);
    ar.WriteBytes(masterBytes);
    ar.WriteBytes(assign);
}

bool AllPresetsFile::Read(ByteArchive& ar) {
    // ReadFileStart refuses any archive that is not exactly kFileSize bytes, so the fixed-size
    // reads below run against a known length.
    if (!ReadFileStart(ar, kFileSize, g_strAllPresetsMagic)) {
        return false;
    }
    for (DeviceImage& image : stored) {
        ar.ReadBytes(image);
    }
    ar.ReadBytes(live);
    ar.ReadByte(inputSource);
    ar.ReadByte(masterByte2);
    ar.ReadWord(masterWord);
    ar.ReadByte(inputByte1);
    ar.ReadByte(masterByte3);
    ar.ReadByte(inputSourceAgain);
    ar.ReadWord(optionWord);
    ar.ReadBytes(optionBytes);
    ar.ReadBytes(masterBytes);
    ar.ReadBytes(assign);
    // A failed read fails every later one, so one check covers them all.
    return !ar.Failed() && ar.AtEnd();
}
