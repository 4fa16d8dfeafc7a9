#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Little-endian archive of bytes, words, double words and length-prefixed
// strings, the encoding of the PC files. A storing archive appends to its own
// buffer; a loading archive reads a caller's span and never reads past its end:
// a read that does not fit fails, leaves its output untouched and makes the
// archive failed for good, so a reader can check once at the end.
class ByteArchive {
public:
    // Storing archive.
    ByteArchive() = default;
    // Loading archive over bytes that must outlive it.
    explicit ByteArchive(std::span<const std::uint8_t> bytes);

    bool IsStoring() const { return !m_loading; }
    bool IsLoading() const { return m_loading; }

    void WriteByte(std::uint8_t value);
    void WriteWord(std::uint16_t value);
    void WriteDword(std::uint32_t value);
    void WriteBytes(std::span<const std::uint8_t> bytes);
    // One length byte and the characters (0xFF and a word, or 0xFF 0xFFFF and
    // a double word, for longer strings); no terminator.
    void WriteString(std::string_view text);

    bool ReadByte(std::uint8_t& value);
    bool ReadWord(std::uint16_t& value);
    bool ReadDword(std::uint32_t& value);
    bool ReadBytes(std::span<std::uint8_t> out);
    // Fails when the declared length exceeds maxLength or the bytes left, and
    // on the wide-character string marker, which these files never use.
    bool ReadString(std::string& text, std::size_t maxLength);

    // Storing: the bytes written so far.
    const std::vector<std::uint8_t>& Data() const { return m_out; }
    // Loading: bytes consumed and bytes left.
    std::size_t Position() const { return m_pos; }
    std::size_t Remaining() const { return m_in.size() - m_pos; }
    bool AtEnd() const { return m_pos == m_in.size(); }
    bool Failed() const { return m_failed; }

private:
    bool Take(std::size_t count, const std::uint8_t*& at);

    bool m_loading = false;
    bool m_failed = false;
    std::span<const std::uint8_t> m_in;
    std::size_t m_pos = 0;
    std::vector<std::uint8_t> m_out;
};
