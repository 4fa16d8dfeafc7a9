/*
 * Moves single values between an object and a ByteArchive in whichever direction the archive
 * reports. On store, each helper writes the value at its fixed width. On load, it reads into a
 * local and copies that out only when the read succeeds.
 */
#include "model/ArchiveValues.h"

#include <bit>
#include <utility>

#include "platform/core/ByteArchive.h"

void ArchiveByte(ByteArchive& ar, int& value) {
    if (ar.IsStoring()) {
        ar.WriteByte(static_cast<std::uint8_t>(value));
    } else if (std::uint8_t v = 0; ar.ReadByte(v)) {
        value = v;
    }
}

void ArchiveWord(ByteArchive& ar, int& value) {
    if (ar.IsStoring()) {
        ar.WriteWord(static_cast<std::uint16_t>(value));
    } else if (std::uint16_t v = 0; ar.ReadWord(v)) {
        value = v;
    }
}

void ArchiveInt(ByteArchive& ar, int& value) {
    if (ar.IsStoring()) {
        ar.WriteDword(static_cast<std::uint32_t>(value));
    } else if (std::uint32_t v = 0; ar.ReadDword(v)) {
        // The 32 bits come back as signed, so a stored -5 (0xFFFFFFFB) loads as -5, not as a large
        // positive number.
        value = static_cast<std::int32_t>(v);
    }
}

void ArchiveDouble(ByteArchive& ar, double& value) {
    if (ar.IsStoring()) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        // The double's 64-bit pattern goes out as two 32-bit words, low word first; the load puts
        // them back together in the same order.
        ar.WriteDword(static_cast<std::uint32_t>(bits));
        ar.WriteDword(static_cast<std::uint32_t>(bits >> 32));
        return;
    }
    std::uint32_t low = 0, high = 0;
    if (ar.ReadDword(low) && ar.ReadDword(high)) {
        value = std::bit_cast<double>((std::uint64_t{high} << 32) | low);
    }
}

void ArchiveString(ByteArchive& ar, std::string& value, std::size_t maxLength) {
    if (ar.IsStoring()) {
        ar.WriteString(value);
    } else if (std::string text; ar.ReadString(text, maxLength)) {
        value = std::move(text);
    }
}
