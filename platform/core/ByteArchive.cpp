/*
 * Encodes values little-endian into a growing vector when storing, and decodes them from a
 * borrowed span when loading. Every read goes through Take, the single bounds check: it refuses a
 * read on a storing archive, after any earlier failure, or past the end, and marks the archive
 * failed so every later read fails too. Strings carry a length prefix that widens from one byte to
 * three or seven.
 */
#include "platform/core/ByteArchive.h"

#include <algorithm>

ByteArchive::ByteArchive(std::span<const std::uint8_t> bytes) : m_loading(true), m_in(bytes) {}

void ByteArchive::WriteByte(std::uint8_t value) { m_out.push_back(value); }

void ByteArchive::WriteWord(std::uint16_t value) {
    m_out.push_back(static_cast<std::uint8_t>(value));
    m_out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void ByteArchive::WriteDword(std::uint32_t value) {
    WriteWord(static_cast<std::uint16_t>(value));
    WriteWord(static_cast<std::uint16_t>(value >> 16));
}

void ByteArchive::WriteBytes(std::span<const std::uint8_t> bytes) {
    m_out.insert(m_out.end(), bytes.begin(), bytes.end());
}

void ByteArchive::WriteString(std::string_view text) {
    const std::size_t n = text.size();
    // 0xFF and 0xFFFE stay out of the shorter forms because they are the escape and the
    // wide-character marker; for example, 300 characters give FF 2C 01 and then the text.
    if (n < 0xFF) {
        WriteByte(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        WriteByte(0xFF);
        WriteWord(static_cast<std::uint16_t>(n));
    } else {
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteDword(static_cast<std::uint32_t>(n));
    }
    for (char c : text) {
        m_out.push_back(static_cast<std::uint8_t>(c));
    }
}

bool ByteArchive::Take(std::size_t count, const std::uint8_t*& at) {
    // Failure is sticky: once m_failed is set, a read fails even when enough bytes remain.
    if (!m_loading || m_failed || count > Remaining()) {
        m_failed = true;
        return false;
    }
    // at points into the caller's span, so it is valid only while those bytes live.
    at = m_in.data() + m_pos;
    m_pos += count;
    return true;
}

bool ByteArchive::ReadByte(std::uint8_t& value) {
    const std::uint8_t* at = nullptr;
    if (!Take(1, at)) {
        return false;
    }
    value = at[0];
    return true;
}

bool ByteArchive::ReadWord(std::uint16_t& value) {
    const std::uint8_t* at = nullptr;
    if (!Take(2, at)) {
        return false;
    }
    value = static_cast<std::uint16_t>(at[0] | (at[1] << 8));
    return true;
}

bool ByteArchive::ReadDword(std::uint32_t& value) {
    const std::uint8_t* at = nullptr;
    if (!Take(4, at)) {
        return false;
    }
    value = static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
            (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
    return true;
}

bool ByteArchive::ReadBytes(std::span<std::uint8_t> out) {
    const std::uint8_t* at = nullptr;
    if (!Take(out.size(), at)) {
        return false;
    }
    std::copy_n(at, out.size(), out.begin());
    return true;
}

bool ByteArchive::ReadString(std::string& text, std::size_t maxLength) {
    std::uint8_t shortLength = 0;
    if (!ReadByte(shortLength)) {
        return false;
    }
    std::size_t length = shortLength;
    if (shortLength == 0xFF) {
        std::uint16_t word = 0;
        if (!ReadWord(word)) {
            return false;
        }
        length = word;
        if (word == 0xFFFE) {  // wide-character marker
            m_failed = true;
            return false;
        }
        if (word == 0xFFFF) {
            std::uint32_t dword = 0;
            if (!ReadDword(dword)) {
                return false;
            }
            length = dword;
        }
    }
    const std::uint8_t* at = nullptr;
    // A declared length above maxLength fails before any byte is taken, so a damaged prefix cannot
    // pull in the rest of the file as one string.
    if (length > maxLength || !Take(length, at)) {
        m_failed = true;
        return false;
    }
    text.assign(reinterpret_cast<const char*>(at), length);
    return true;
}
