/*
 * Turns Intel-HEX text lines into bytes, checks each record's length and checksum, and applies
 * accepted records to the parser's state. ConfirmFirmwareVersion then checks the first data
 * record's header and its text label before asking the user to go ahead. Every refusal shows a
 * message and returns 0, and the prompt's third argument depends on g_bChinese.
 */
#include "device/HexParser.h"

#include <algorithm>
#include <span>

#include "platform/core/Ask.h"
#include "platform/core/Cp936Codec.h"
#include "platform/core/TextTable.h"

namespace {

enum RecordType : std::uint8_t {
    kData = 0,
    kEndOfFile = 1,
    kSegmentAddress = 2,
    kStartSegment = 3,
    kLinearAddress = 4,
    kStartLinear = 5,
};

constexpr HexParser::RecordHeader kLabelRecord = {0x08, 0x00, 0x50, kData};
constexpr std::string_view kLabelPrefix = "ZODE-DE2";

constexpr TextPair kFileError{"Update file is error!", "更新文件错误!"};
constexpr TextPair kVersionError{"Update version error!", "更新版本错误!"};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The bytes of the digit pairs after the start code, or nullopt.
std::optional<std::vector<std::uint8_t>> RecordBytes(std::string_view line) {
    // Trailing CR and LF are dropped so both line-ending styles pass.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    // A start code plus at least five digit pairs makes 11 characters, and any well-formed line
    // has odd length. For example, ":00000001FF" is exactly 11 characters and yields the bytes 00
    // 00 00 01 FF.
    if (line.size() < 11 || line.front() != ':' || line.size() % 2 == 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 1; i + 1 < line.size(); i += 2) {
        const int high = HexDigit(line[i]), low = HexDigit(line[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

int PromptCode() {
    return g_bChinese ? -2 : -3;
}

}  // namespace

int HexParser::ParseHexLine(std::string_view line) {
    const auto bytes = RecordBytes(line);
    // Count, address, type, the data, the checksum.
    if (!bytes || bytes->size() != std::size_t{(*bytes)[0]} + 5) {
        return 0;
    }
    // Every byte, the checksum included, must sum to zero modulo 256. For ":00000001FF", 0x01 +
    // 0xFF = 0x100, which leaves 0.
    std::uint8_t sum = 0;
    for (std::uint8_t b : *bytes) {
        sum = static_cast<std::uint8_t>(sum + b);
    }
    if (sum != 0) {
        return 0;
    }
    const RecordHeader header = {(*bytes)[0], (*bytes)[1], (*bytes)[2], (*bytes)[3]};
    const auto data = std::span(*bytes).subspan(4, header[0]);
    switch (header[3]) {
        case kData:
            // Data is appended in line order. Neither the record's address nor m_nExtended places
            // it, and a record that would pass kMaxImage is refused whole.
            if (m_image.size() + data.size() > kMaxImage) {
                return 0;
            }
            m_image.insert(m_image.end(), data.begin(), data.end());
            if (!m_labelRecord) {
                m_labelRecord = header;
                m_label.assign(data.begin(), data.end());
            }
            break;
        case kSegmentAddress:
        case kLinearAddress: {
            if (data.size() != 2) {
                return 0;
            }
            // The two data bytes are read high byte first. A type 4 record with 00 01 gives
            // 0x10000, and a type 2 record with 10 00 gives 0x1000 << 4, also 0x10000.
            const std::uint32_t value = (std::uint32_t{data[0]} << 8) | data[1];
            m_nExtended = header[3] == kLinearAddress ? value << 16 : value << 4;
            break;
        }
        case kEndOfFile:
        case kStartSegment:
        case kStartLinear:
            break;
        default:
            return 0;
    }
    // Only an accepted record updates m_current and the count.
    m_current = header;
    ++m_nRecords;
    return 1;
}

void HexParser::Reset() {
    *this = HexParser();
}

std::string HexParser::Label() const {
    const auto end = std::find(m_label.begin(), m_label.end(), std::uint8_t{0});
    return Cp936Codec::ToUtf8Lossy(
        std::string_view(reinterpret_cast<const char*>(m_label.data()),
                         static_cast<std::size_t>(end - m_label.begin())));
}

int ConfirmFirmwareVersion(const HexParser& parser) {
    // A missing label record (nullopt) differs from kLabelRecord too, so a file without data
    // records is refused here.
    if (parser.LabelRecord() != kLabelRecord) {
        AfxMessageBox(Tr(kFileError), MB_OK, PromptCode());
        return 0;
    }
    const std::string label = parser.Label();
    // The prefix is checked on the text after it has been converted from CP936.
    if (!label.starts_with(kLabelPrefix)) {
        AfxMessageBox(Tr(kVersionError), MB_OK, PromptCode());
        return 0;
    }
    const std::string question =
        g_bChinese ? "是否将当前固件更新到" + label + "版本?" : "Firmware Update to" + label + "?";
    return AfxMessageBox(question, MB_YESNO, PromptCode()) == IDYES ? 1 : 0;
}
