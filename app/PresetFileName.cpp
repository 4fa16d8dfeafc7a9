#include "app/PresetFileName.h"

#include <cstddef>
#include <vector>

#include "platform/core/Cp936Codec.h"

namespace {

// The name field's text: 13 bytes of the title.
constexpr std::size_t kTitleBytes = 13;
// In a full title, a single-byte character at byte 11 leaves the one at byte
// 12 off the display.
constexpr std::size_t kLastShownByte = 11;

// The code page 936 form of each character of a UTF-8 text that has one.
std::vector<std::string> Cp936Characters(std::string_view utf8) {
    std::vector<std::string> characters;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 1;
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        if (const auto encoded = Cp936Codec::FromUtf8(utf8.substr(i, length));
            encoded && !encoded->empty()) {
            characters.push_back(*encoded);
        }
        i += length;
    }
    return characters;
}

bool IsSingleByte(const std::string& character) {
    return character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x80;
}

}  // namespace

PresetFileName PresetNamesFromTitle(std::string_view title) {
    std::vector<std::string> kept;
    std::vector<std::size_t> offsets;
    std::size_t bytes = 0;
    for (std::string& character : Cp936Characters(title)) {
        if (bytes + character.size() > kTitleBytes) {
            break;
        }
        offsets.push_back(bytes);
        bytes += character.size();
        kept.push_back(std::move(character));
    }
    // The byte-11 rule, read by characters: both characters single-byte.
    const bool full = bytes == kTitleBytes;
    const bool dropLast = full && kept.size() >= 2 && offsets[kept.size() - 2] == kLastShownByte &&
                          IsSingleByte(kept[kept.size() - 2]) && IsSingleByte(kept.back());

    PresetFileName names;
    std::string display;
    for (std::size_t k = 0; k < kept.size(); ++k) {
        if (IsSingleByte(kept[k])) {
            names.ascii += kept[k];
        }
        if (!(dropLast && k + 1 == kept.size())) {
            display += kept[k];
        }
    }
    names.display = Cp936Codec::ToUtf8Lossy(display);
    return names;
}
