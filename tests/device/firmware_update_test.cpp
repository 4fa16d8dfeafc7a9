// The firmware file's checks and the steps an update sends, in order, with
// their progress numbers and payloads; no link involved.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>

#include "device/FirmwareFile.h"
#include "device/FirmwareUpdate.h"
#include "device/KTVCommand.h"
#include "device/LinkFlags.h"
#include "image/Flags.h"
#include "tests/support/KeptGlobals.h"
#include "wire/DeviceFrame.h"
#include "wire/FirmwareSteps.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Length of a whole signal-processor file; a controller-tagged file of this length must still be
// refused, so length alone does not select the signal-processor layout.
constexpr std::size_t kDspFile = FirmwareFile::kDspFileSize;

// tag, then n bytes counting up from seed.
Bytes Tagged(std::string_view tag, std::size_t n, int seed = 1) {
    Bytes bytes(tag.begin(), tag.end());
    for (std::size_t i = 0; i < n; ++i) {
        // The value wraps modulo 256, so seed 1 gives 1, 32, 63, 94, 125, 156, 187, 218, 249, 24
        // and so on, a varied run in which 0xFF or zero padding stands out.
        bytes.push_back(static_cast<std::uint8_t>(seed + i * 31));
    }
    return bytes;
}

// "WDSP", the image, the byte nobody reads, then tail.
Bytes DspFile(const Bytes& tail = {}) {
    Bytes bytes = Tagged("WDSP", FirmwareFile::kDspImageSize, 7);
    // ImagesAndChecksum finds the controller image at 0x40008 = 4 + image + 1 + 4, which puts
    // kDspImageSize at 0x3FFFF (262143) bytes.
    bytes.push_back(0xEE);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// XOR of every byte from the fifth onward, seeded with 0x12; the first four image bytes are left
// out, like the data blocks, which also begin at the fifth byte. The image must hold at least four
// bytes.
std::uint8_t Checksum(const Bytes& image) {
    return std::accumulate(image.begin() + 4, image.end(), std::uint8_t{0x12},
                           [](std::uint8_t sum, std::uint8_t b) { return sum ^ b; });
}

TEST(FirmwareFileTest, LayoutsAndRefusals) {
    struct Case {
        const char* name;
        Bytes file;
        bool accepted;
        std::size_t dsp;
        std::size_t mcu;
        int blocks;
    };
    // Expected blockCount counts whole blocks, rounded down: 262143 / 44 gives 5957, 996 / 48
    // gives 20, and adding 500 controller bytes gives 5967. The untagged tail adds 2 even though
    // it yields no controller image. A four-byte controller image is accepted, three bytes are
    // not.
    const Case cases[] = {
        {"controller of 1000 bytes", Tagged("WMCU", 996), true, 0, 996, 20},
        {"controller of four bytes", Tagged("WMCU", 4), true, 0, 4, 0},
        {"controller under four bytes", Tagged("WMCU", 3), false, 0, 0, 0},
        {"only the tag", Tagged("WMCU", 0), false, 0, 0, 0},
        {"empty", {}, false, 0, 0, 0},
        {"unknown tag", Tagged("WXYZ", 996), false, 0, 0, 0},
        {"short file tagged as signal processor", Tagged("WDSP", 996), false, 0, 0, 0},
        {"long file without the signal-processor tag", Tagged("WMCU", kDspFile), false, 0, 0, 0},
        {"signal processor alone", DspFile(), true, FirmwareFile::kDspImageSize, 0, 5957},
        {"signal processor and controller", DspFile(Tagged("WMCU", 500)), true,
         FirmwareFile::kDspImageSize, 500, 5967},
        {"signal processor with a short controller", DspFile(Tagged("WMCU", 3)), false, 0, 0, 0},
        {"signal processor with an untagged tail", DspFile(Tagged("JUNK", 100)), true,
         FirmwareFile::kDspImageSize, 0, 5959},
        {"too large to be firmware", Tagged("WMCU", FirmwareFile::kMaxFileSize), false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = FirmwareFile::Parse(c.file);
        ASSERT_EQ(file.has_value(), c.accepted);
        if (!file) {
            continue;
        }
        EXPECT_EQ(file->dspImage.size(), c.dsp);
        EXPECT_EQ(file->mcuImage.size(), c.mcu);
        EXPECT_EQ(file->blockCount, c.blocks);
        // In every accepted case, UpdateSteps is blockCount plus six, whatever the layout.
        EXPECT_EQ(file->UpdateSteps(), c.blocks + 6);
    }
}

TEST(FirmwareFileTest, ImagesAndChecksum) {
    const Bytes controller = Tagged("WMCU", 996);
    const auto mcu = FirmwareFile::Parse(controller);
    ASSERT_TRUE(mcu);
    // The controller image is the file without its four-byte tag.
    EXPECT_EQ(mcu->mcuImage, Bytes(controller.begin() + 4, controller.end()));
    EXPECT_EQ(mcu->mcuChecksum, Checksum(mcu->mcuImage));

    const Bytes both = DspFile(Tagged("WMCU", 500, 9));
    const auto file = FirmwareFile::Parse(both);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->dspImage,
              Bytes(both.begin() + 4, both.begin() + 4 + FirmwareFile::kDspImageSize));
    EXPECT_EQ(file->mcuImage, Bytes(both.begin() + 0x40008, both.end()));
    EXPECT_EQ(file->mcuChecksum, Checksum(file->mcuImage));

    // With no controller image the end step carries the empty image's sum.
    EXPECT_EQ(FirmwareFile::Parse(DspFile())->mcuChecksum, 0x12);
}

TEST(FirmwareFileTest, ReadTellsAMissingFileFromABadOne) {
    FirmwareFile::Error error{};
    // A path that cannot be opened reports Unopenable, while a readable file that Parse refuses
    // reports Refused.
    EXPECT_FALSE(FirmwareFile::Read("/nonexistent/veltro/firmware.bin", error));
    EXPECT_EQ(error, FirmwareFile::Error::Unopenable);

    const std::string path = ::testing::TempDir() + "veltro-firmware-test.bin";
    const Bytes bad = Tagged("WMCU", 2);
    // Six bytes: the tag and a two-byte image, below the four-byte minimum.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bad.data()), 6);
    EXPECT_FALSE(FirmwareFile::Read(path, error));
    EXPECT_EQ(error, FirmwareFile::Error::Refused);
    // Too large to be firmware: refused, not unopenable.
    std::filesystem::resize_file(path, FirmwareFile::kMaxFileSize + 1);
    EXPECT_FALSE(FirmwareFile::Read(path, error));
    EXPECT_EQ(error, FirmwareFile::Error::Refused);

    const Bytes good = Tagged("WMCU", 100);
    // Opening for output without append truncates, so the oversized file shrinks to the 104-byte
    // good one.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()),
               static_cast<std::streamsize>(good.size()));
    const auto file = FirmwareFile::Read(path, error);
    ASSERT_TRUE(file);
    // A successful read sets error back to None after the two refusals.
    EXPECT_EQ(error, FirmwareFile::Error::None);
    EXPECT_EQ(file->mcuImage.size(), 100u);
    std::remove(path.c_str());
}

// One packet as it went out, and the builder call that made it.
struct Step {
    int code = 0;
    int number = 0;
    Bytes payload;
    // The 1-based NextFirmwarePacket call that queued the packet, so tests can tell which steps a
    // single call batched.
    int call = 0;
};

// Runs the builders as the firmware exchange does, completing every packet
// as if the device took it, and gives what went out.
std::vector<Step> RunUpdate(const FirmwareFile& file) {
    // Load starts the exchange over from the sync, as the loading test checks.
    CFirmwareUpdate update;
    CKTVCommand command;
    update.Load(file);
    std::vector<Step> steps;
    for (int call = 1;; ++call) {
        update.NextFirmwarePacket(command);
        // A call that queues nothing means nothing is left to send, and this is the loop's only
        // exit.
        if (command.GetCount() == 0) {
            return steps;
        }
        // Drains the queue head by head until WithHead returns false. Each packet is decoded,
        // checked as a system-type write to address 1 whose index equals its step code, recorded
        // and completed, so the next call starts with an empty queue.
        while (command.WithHead([&](CSendData& head) {
            const auto frame = DeviceFrame::Decode(head.GetData());
            EXPECT_TRUE(frame);
            EXPECT_EQ(frame->frameClass, kClassWrite);
            EXPECT_EQ(frame->address, 1);
            EXPECT_EQ(frame->slot, 0);
            EXPECT_EQ(frame->type, kDataTypeSystem);
            EXPECT_EQ(frame->group, 0);
            EXPECT_EQ(frame->linkShared, 0);
            EXPECT_EQ(frame->index, head.GetStepCode());
            steps.push_back({head.GetStepCode(), head.GetProgressNo(), frame->payload, call});
        })) {
            command.CompleteHead();
        }
    }
}

std::vector<int> Codes(const std::vector<Step>& steps) {
    std::vector<int> codes;
    for (const Step& s : steps) {
        codes.push_back(s.code);
    }
    return codes;
}

TEST(FirmwareUpdateTest, ControllerOnlyUpdate) {
    const KeptGlobals kept;
    const auto file = FirmwareFile::Parse(Tagged("WMCU", 996));
    const auto steps = RunUpdate(*file);
    // No info request or signal-processor data here. The start step takes 4 of the 996 bytes,
    // leaving 992 = 20 × 48 + 32, hence 21 data steps.
    std::vector<int> expected = {HEXSync, HEXApply, HEXStart};
    expected.insert(expected.end(), 21, HEXData);
    expected.push_back(HEXEnd);
    ASSERT_EQ(Codes(steps), expected);

    EXPECT_EQ(steps[0].number, 0) << "the sync carries no progress number";
    EXPECT_EQ(steps[0].payload.size(), 48u);
    EXPECT_EQ(steps[0].payload[0], 0x43);
    EXPECT_EQ(steps[0].payload[1], 0x11);
    // One call: apply, start, first block, numbered 1, 2, 3.
    EXPECT_EQ(steps[1].call, steps[3].call);
    EXPECT_EQ(steps[1].number, 1);
    EXPECT_EQ(steps[2].number, 2);
    EXPECT_EQ(steps[3].number, 3);
    // Apply carries sixteen zero bytes; start carries the image's first four bytes, matching the
    // four-byte minimum Parse enforces.
    EXPECT_EQ(steps[1].payload, Bytes(16, 0));
    EXPECT_EQ(steps[2].payload, Bytes(file->mcuImage.begin(), file->mcuImage.begin() + 4));

    // Twenty blocks of 48, the last with 32 image bytes and 16 of 0xFF.
    const Step& last = steps[steps.size() - 2];
    Bytes tail(file->mcuImage.end() - 32, file->mcuImage.end());
    tail.insert(tail.end(), 16, 0xFF);
    EXPECT_EQ(last.payload, tail);
    const Step& end = steps.back();
    EXPECT_EQ(end.call, last.call) << "the end step follows the last block in one call";
    EXPECT_EQ(end.number, last.number);
    // The end step sends the one-byte XOR sum and repeats the last block's progress number.
    EXPECT_EQ(end.payload, Bytes{file->mcuChecksum});
}

TEST(FirmwareUpdateTest, SignalProcessorAndControllerUpdate) {
    const KeptGlobals kept;
    const auto file = FirmwareFile::Parse(DspFile(Tagged("WMCU", 500)));
    const auto steps = RunUpdate(*file);
    // The info request follows apply, then come 5958 data steps (262143 bytes in 44-byte blocks,
    // rounded up), then the controller's start, 11 blocks for 496 = 10 × 48 + 16 bytes, and end.
    std::vector<int> expected = {HEXSync, HEXApply, IAP_DSP_REQUEST_INFO};
    expected.insert(expected.end(), 5958, IAP_DSP_DATA);
    expected.push_back(HEXStart);
    expected.insert(expected.end(), 11, HEXData);
    expected.push_back(HEXEnd);
    ASSERT_EQ(Codes(steps), expected);

    // The first call appends apply, erase and the first block.
    EXPECT_EQ(steps[1].call, steps[3].call);
    EXPECT_EQ(steps[3].number, 3);
    // Numbers run 1, 2, 3 across the first call, and the second signal-processor block is numbered
    // 1 again.
    EXPECT_EQ(steps[4].number, 1);
    // Each block: its offset, then 44 image bytes; the last holds 35.
    for (std::size_t k = 0; k < 5958; k += 1000) {
        const Bytes& p = steps[3 + k].payload;
        const std::uint32_t offset = p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24;
        EXPECT_EQ(offset, k * 44);
        EXPECT_TRUE(std::equal(p.begin() + 4, p.end(), file->dspImage.begin() + k * 44));
    }
    const Bytes& lastDsp = steps[3 + 5957].payload;
    // Three offset bytes are enough for 262108 = 5957 × 44. The remaining 262143 − 262108 = 35
    // bytes follow, and the 48-byte payload is padded with nine zeros, not 0xFF.
    EXPECT_EQ(lastDsp[0] | lastDsp[1] << 8 | lastDsp[2] << 16, 262108);
    EXPECT_TRUE(std::equal(lastDsp.begin() + 4, lastDsp.begin() + 39, file->dspImage.end() - 35));
    EXPECT_EQ(Bytes(lastDsp.begin() + 39, lastDsp.end()), Bytes(9, 0));

    // The controller part starts at its start step; its eleventh block holds
    // 16 bytes and 32 of 0xFF.
    const Step& lastMcu = steps[steps.size() - 2];
    Bytes tail(file->mcuImage.end() - 16, file->mcuImage.end());
    tail.insert(tail.end(), 32, 0xFF);
    EXPECT_EQ(lastMcu.payload, tail);
    EXPECT_EQ(steps.back().payload, Bytes{file->mcuChecksum});
}

TEST(FirmwareUpdateTest, SignalProcessorOnlyUpdateEndsWithTheEmptyChecksum) {
    const KeptGlobals kept;
    const auto steps = RunUpdate(*FirmwareFile::Parse(DspFile()));
    // Sync, apply, info request, 5958 data blocks and end; with no controller image, no start or
    // controller data step is sent.
    ASSERT_EQ(steps.size(), 3u + 5958u + 1u);
    EXPECT_EQ(steps.back().code, HEXEnd);
    EXPECT_EQ(steps.back().payload, Bytes{0x12});
    EXPECT_EQ(steps.back().call, steps[steps.size() - 2].call);
}

TEST(FirmwareUpdateTest, LoadingSetsTheFileFlagsAndStartsOver) {
    const KeptGlobals kept;
    // Set beforehand so the check below shows that Load clears it.
    g_bUpdateFinished = 1;
    CFirmwareUpdate update;
    update.Load(*FirmwareFile::Parse(DspFile()));
    EXPECT_EQ(g_nFlags[kFlagHasDspImage], 1);
    EXPECT_EQ(g_nFlags[kFlagHasMcuImage], 0);
    EXPECT_EQ(g_bUpdateFinished, 0);
    EXPECT_EQ(update.UpdateSteps(), 5957 + 6);

    // Loading a second file replaces both image flags from the new file.
    update.Load(*FirmwareFile::Parse(Tagged("WMCU", 4)));
    EXPECT_EQ(g_nFlags[kFlagHasDspImage], 0);
    EXPECT_EQ(g_nFlags[kFlagHasMcuImage], 1);
    CKTVCommand command;
    update.NextFirmwarePacket(command);
    EXPECT_EQ(command.GetCount(), 1) << "a new load starts with the sync";

    // A four-byte controller image still sends one block of 0xFF.
    EXPECT_EQ(Codes(RunUpdate(*FirmwareFile::Parse(Tagged("WMCU", 4)))),
              (std::vector<int>{HEXSync, HEXApply, HEXStart, HEXData, HEXEnd}));
    // ClearQueue drops the sync still queued from the earlier call, so the zero count shows that
    // after Clear the builder queues nothing.
    update.Clear();
    command.ClearQueue();
    update.NextFirmwarePacket(command);
    EXPECT_EQ(command.GetCount(), 0);
}

}  // namespace
