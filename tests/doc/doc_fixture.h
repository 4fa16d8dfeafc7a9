#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "doc/VeltroDoc.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/SystemBlocks.h"
#include "model/InitData.h"
#include "platform/core/ByteArchive.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "tests/support/KeptGlobals.h"

using Bytes = std::vector<std::uint8_t>;

// The bytes of a file: the magic as an archived string, then the rest.
inline Bytes FileOf(std::string_view magic,
                    std::initializer_list<std::span<const std::uint8_t>> parts) {
    Bytes bytes{static_cast<std::uint8_t>(magic.size())};
    bytes.insert(bytes.end(), magic.begin(), magic.end());
    for (const auto& part : parts) {
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}

// Everything a file read may change: images, system blocks, the crossover
// map, the lock and modified flags, and the channel objects (as they pack).
struct DocState {
    DeviceImage live;
    std::array<DeviceImage, kStoredPresets> stored;
    std::array<std::uint8_t, 8> input, master, curPreset, option;
    std::array<std::uint8_t, 16> assign;
    std::array<std::uint8_t, 98> modeRows;
    decltype(g_XoverMap) xoverMap;
    int locked, modified;
    DeviceImage packed;

    bool operator==(const DocState&) const = default;
};

// A document built as start-up builds it, an empty folder for its files and
// an Ask that records every box.
class DocTest : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        g_bChinese = 0;
        g_bDataLocked = 0;
        g_bPresetModified = 0;
        g_LiveImage.fill(0);
        Init_Data();
        doc = std::make_unique<CVeltroDoc>();
        dir = std::filesystem::temp_directory_path() /
              ("veltro_doc_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }

    void TearDown() override {
        std::filesystem::remove_all(dir);
        doc.reset();
        g_bDataLocked = 0;
    }

    std::string Path(std::string_view name) const { return (dir / name).string(); }

    static Bytes Load(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    static void Store(const std::string& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    // The channel objects are compared by what they pack over a zeroed image;
    // the live image is put back afterwards.
    DocState Capture() {
        DocState s{g_LiveImage,      g_StoredImage, g_InputBlock,      g_MasterBlock,
                   g_CurPresetBlock, g_OptionBlock, g_OutputAssign,    g_ModeRows,
                   g_XoverMap,       g_bDataLocked, g_bPresetModified, {}};
        g_LiveImage.fill(0);
        doc->m_KTVData.WriteDeviceImage();
        s.packed = g_LiveImage;
        g_LiveImage = s.live;
        return s;
    }

    // Loads image into the live image and every channel, the effect block
    // included.
    void Use(const DeviceImage& image) {
        g_LiveImage = image;
        doc->m_KTVData.LoadDeviceImage(g_LiveImage, 0);
    }

    using Serializer = int (CVeltroDoc::*)(ByteArchive&);

    // What a serializer stores.
    Bytes Write(Serializer serializer) {
        ByteArchive ar;
        EXPECT_EQ((doc.get()->*serializer)(ar), 1);
        return ar.Data();
    }

    // A serializer's answer to file.
    int Read(Serializer serializer, const Bytes& file) {
        ByteArchive ar(file);
        return (doc.get()->*serializer)(ar);
    }

    ScriptedAsk ask;
    std::unique_ptr<CVeltroDoc> doc;
    std::filesystem::path dir;
};
