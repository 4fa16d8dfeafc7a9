#include "device/FirmwareFile.h"

#include <algorithm>
#include <string_view>

#include "doc/FileBytes.h"

namespace {

constexpr std::string_view kDspTag = "WDSP";
constexpr std::string_view kMcuTag = "WMCU";
constexpr std::size_t kBlockBytes = 48;
// Signal-processor blocks of a full image but the last.
constexpr int kDspFullBlocks = 5957;

bool HasTag(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
    return bytes.size() >= at + tag.size() &&
           std::equal(tag.begin(), tag.end(), bytes.begin() + at);
}

std::uint8_t ChecksumOf(std::span<const std::uint8_t> image) {
    std::uint8_t sum = FirmwareFile::kChecksumSeed;
    for (std::size_t i = FirmwareFile::kMcuStartBytes; i < image.size(); ++i) {
        sum ^= image[i];
    }
    return sum;
}

// The controller image from at to the end; false when it is too short for
// its start step.
bool TakeMcuImage(FirmwareFile& file, std::span<const std::uint8_t> bytes, std::size_t at) {
    if (bytes.size() < at + FirmwareFile::kMcuStartBytes) {
        return false;
    }
    file.mcuImage.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
    file.mcuChecksum = ChecksumOf(file.mcuImage);
    return true;
}

}  // namespace

std::optional<FirmwareFile> FirmwareFile::Parse(std::span<const std::uint8_t> bytes) {
    FirmwareFile file;
    const std::size_t length = bytes.size();
    if (length > kMaxFileSize) {
        return std::nullopt;
    }
    if (length < kDspFileSize) {
        if (!HasTag(bytes, 0, kMcuTag) || !TakeMcuImage(file, bytes, kTagSize)) {
            return std::nullopt;
        }
        file.blockCount = static_cast<int>(length / kBlockBytes);
        return file;
    }
    // A long file is a signal-processor file or nothing: its second tag is
    // never looked for anywhere but behind the image.
    if (!HasTag(bytes, 0, kDspTag)) {
        return std::nullopt;
    }
    file.dspImage.assign(bytes.begin() + kTagSize, bytes.begin() + kTagSize + kDspImageSize);
    if (HasTag(bytes, kMcuTagAt, kMcuTag) && !TakeMcuImage(file, bytes, kMcuTagAt + kTagSize)) {
        return std::nullopt;
    }
    // Untagged bytes behind the image are not sent, but the estimate counts
    // them: it only sizes the progress bar.
    const std::size_t counted = length - 5;
    file.blockCount = static_cast<int>((counted - kDspImageSize) / kBlockBytes) + kDspFullBlocks;
    return file;
}

std::optional<FirmwareFile> FirmwareFile::Read(const std::string& path, Error& error) {
    // Read as the PC files are, on the GUI thread: a path that is not a
    // regular file (a named pipe, a folder, a device) is refused at once and
    // never waited on.
    FileReadError readError{};
    const auto bytes = ReadFileBytes(path, kMaxFileSize, readError);
    if (!bytes) {
        error = readError == FileReadError::TooLarge ? Error::Refused : Error::Unopenable;
        return std::nullopt;
    }
    auto file = Parse(*bytes);
    error = file ? Error::None : Error::Refused;
    return file;
}
