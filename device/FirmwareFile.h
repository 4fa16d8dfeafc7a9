#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A firmware file taken apart. Two layouts exist:
//   controller only (shorter than 0x40004 bytes): "WMCU", controller image;
//   signal processor: "WDSP", 0x3FFFF image bytes, one byte not read, and
//   optionally "WMCU" and a controller image from 0x40008 on.
// Parse refuses everything else before any byte is sent: a short or untagged
// file, a controller image of fewer than four bytes (its start step carries
// four), a signal-processor file whose second part is not tagged.
struct FirmwareFile {
    static constexpr std::size_t kDspFileSize = 0x40004;  // from here on "WDSP"
    static constexpr std::size_t kDspImageSize = 0x3FFFF;
    static constexpr std::size_t kMcuTagAt = 0x40004;
    static constexpr std::size_t kTagSize = 4;
    static constexpr std::size_t kMcuStartBytes = 4;  // the start step's share of the image
    // Far above any real image; a larger file is not firmware and is not read.
    static constexpr std::size_t kMaxFileSize = 16u << 20;
    // The checksum of an empty controller image.
    static constexpr std::uint8_t kChecksumSeed = 0x12;

    enum class Error { None, Unopenable, Refused };

    std::vector<std::uint8_t> dspImage;  // empty: no signal-processor part
    std::vector<std::uint8_t> mcuImage;  // empty: no controller part
    // kChecksumSeed XOR every controller-image byte from the fifth on.
    std::uint8_t mcuChecksum = kChecksumSeed;
    // The update's block estimate, the progress range the dialog is given
    // (plus six for the other steps).
    int blockCount = 0;

    bool HasDsp() const { return !dspImage.empty(); }
    bool HasMcu() const { return !mcuImage.empty(); }
    int UpdateSteps() const { return blockCount + 6; }

    static std::optional<FirmwareFile> Parse(std::span<const std::uint8_t> bytes);
    // Reads and parses the file at path; error says why when it returns
    // nullopt.
    static std::optional<FirmwareFile> Read(const std::string& path, Error& error);
};
