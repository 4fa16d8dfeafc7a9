#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A reader of Intel-HEX text, one line at a time: the start code ':', then
// byte count, 16-bit address, record type, data and checksum as hexadecimal
// digit pairs. Data records (type 0) append their bytes to the image; the
// extended address records (types 2 and 4) set the address the next data
// records lie above; the first data record is kept whole as the record of
// the firmware's version label. The firmware files the update loads are
// binary images; this reader serves a HEX file's version check.
class HexParser {
public:
    // A HEX image larger than this is no firmware of the device.
    static constexpr std::size_t kMaxImage = 16u << 20;

    // The byte count, the address (high byte first) and the type of a
    // record, as its line carries them.
    using RecordHeader = std::array<std::uint8_t, 4>;

    // 1 when line is one well-formed record (its checksum included) and was
    // taken; 0 for anything else, which changes nothing. An end-of-file
    // record and the start address records (types 3 and 5) are taken and
    // change nothing.
    int ParseHexLine(std::string_view line);
    // Forgets every record, the extended address and the counts.
    void Reset();

    const std::vector<std::uint8_t>& Image() const { return m_image; }
    std::uint32_t ExtendedAddress() const { return m_nExtended; }
    int RecordCount() const { return m_nRecords; }
    // The fields of the last record taken.
    const RecordHeader& CurrentRecord() const { return m_current; }
    // The first data record, or nullopt before one was taken.
    const std::optional<RecordHeader>& LabelRecord() const { return m_labelRecord; }
    // Its data as text, up to the first zero byte.
    std::string Label() const;

private:
    RecordHeader m_current{};
    std::uint32_t m_nExtended = 0;
    int m_nRecords = 0;
    std::vector<std::uint8_t> m_image;
    std::optional<RecordHeader> m_labelRecord;
    std::vector<std::uint8_t> m_label;
};

// The version check of a HEX file: refuses a file whose label record is not
// an 8-byte data record at 0x0050 ("Update file is error!") or whose label
// does not begin with "ZODE-DE2" ("Update version error!"); otherwise asks
// whether to update to that label. 1 for Yes, else 0.
int ConfirmFirmwareVersion(const HexParser& parser);
