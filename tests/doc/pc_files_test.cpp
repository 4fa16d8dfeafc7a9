/*
 * Checks the four PC file formats of the document against files built here byte by byte: each
 * writer's output must equal the expected bytes, and each reader must put every byte back where
 * the writer took it from. The builders lay out a magic string, then device images, system bytes,
 * output positions with crossovers, or a mode row. Tests fill the shared globals (live and stored
 * images, system blocks, positions, mode rows, lock flag) with distinct values, so a byte in the
 * wrong place shows. Other tests cover the lock marks, the output map's range check, and that a
 * malformed file is refused with the captured state unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "doc_fixture.h"
#include "model/KTV_Data.h"
#include "tests/support/valid_image.h"

namespace {

constexpr std::size_t kLockMark = 1736;  // output 1's record byte 288
// Offset inside an output record of the byte that marks it locked, set to 0x21 for locked and 0x20
// for not in the lock tests.
constexpr std::size_t kOutputLockMark = 289;

class PcFiles : public DocTest {};

// Byte i is i * 7 + seed * 31 wrapped to a byte, so neighbouring bytes and images of different
// seeds differ: seed 1 starts 31, 38, 45 and seed 2 starts at 62.
DeviceImage Pattern(int seed) {
    DeviceImage image;
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(seed) * 31);
    }
    return image;
}

// Slot k gets Pattern(seed + k), so two slots read or written in swapped places would not compare
// equal.
std::array<DeviceImage, kStoredPresets> StoredPatterns(int seed) {
    std::array<DeviceImage, kStoredPresets> stored;
    for (int k = 0; k < kStoredPresets; ++k) {
        stored[static_cast<std::size_t>(k)] = Pattern(seed + k);
    }
    return stored;
}

// A length byte and the 16 magic characters, then the image, make the 5017 bytes the tests expect
// of a preset file.
Bytes PresetFileOf(const DeviceImage& live) {
    return FileOf("Veltron_File_2.0", {live});
}

// The 28 trailing bytes of the all-presets file, in the file's order.
Bytes SystemBytesOf(const std::array<std::uint8_t, 8>& in, const std::array<std::uint8_t, 8>& m,
                    const std::array<std::uint8_t, 8>& opt,
                    const std::array<std::uint8_t, 16>& assign) {
    // Input byte 0 appears at offsets 0 and 6, and the master bytes are out of order; only the
    // first 12 output positions follow, so 16 + 12 gives the 28 bytes.
    Bytes b = {in[0],  m[2],   m[0],   m[1],   in[1],  m[3], in[0], opt[2],
               opt[3], opt[4], opt[5], opt[6], opt[7], m[4], m[5],  m[6]};
    b.insert(b.end(), assign.begin(), assign.begin() + 12);
    return b;
}

Bytes AllPresetsFileOf(const std::array<DeviceImage, kStoredPresets>& stored,
                       const DeviceImage& live, const Bytes& system) {
    // The magic carries no payload of its own; the stored images, the live image and the system
    // bytes follow it, so the system bytes start 28 from the end, at 35020.
    Bytes file = FileOf("Veltron_ALLFile_2.0", {});
    for (const DeviceImage& image : stored) {
        file.insert(file.end(), image.begin(), image.end());
    }
    file.insert(file.end(), live.begin(), live.end());
    file.insert(file.end(), system.begin(), system.end());
    return file;
}

// An entry holds slope before family in each half; records keep family first.
Bytes MapFileOf(const std::array<std::uint8_t, 16>& assign, const decltype(g_XoverMap)& xover) {
    // A length byte, the 11 magic characters and 12 positions, then 8 bytes for each of the 12
    // outputs: 1 + 11 + 12 + 96 = 120.
    Bytes file = FileOf("Veltron_Map", {std::span(assign).first(12)});
    for (const auto& x : xover) {
        file.insert(file.end(), {x[0], x[1], x[3], x[2], x[4], x[5], x[7], x[6]});
    }
    return file;
}

// The row number, then the 24 bytes of that row; after a length byte and the 9 magic characters
// the row byte sits at index 10.
Bytes ModeFileOf(std::uint8_t row, std::span<const std::uint8_t> bytes) {
    const std::uint8_t rowByte[] = {row};
    return FileOf("Mode_File", {rowByte, bytes});
}

// The 8 crossover bytes of each of the 12 output records in record order, the layout the map
// global holds.
decltype(g_XoverMap) CrossoversOf(const DeviceImage& image) {
    decltype(g_XoverMap) map{};
    for (int j = 0; j < 12; ++j) {
        const auto x = OutRecordOf(image, j).subspan(OutRecord::kXover, 8);
        std::copy(x.begin(), x.end(), map[static_cast<std::size_t>(j)].begin());
    }
    return map;
}

// Distinct values in each block, so a reader test can tell which file byte reached which slot;
// positions 12 to 15 (all 9) lie beyond the 12 the files carry and must survive a read.
void SetSystemBlocks() {
    g_InputBlock = {1, 2, 3, 4, 5, 6, 7, 8};
    g_MasterBlock = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18};
    g_OptionBlock = {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28};
    g_OutputAssign = {6, 12, 15, 18, 0, 1, 2, 3, 4, 5, 22, 23, 9, 9, 9, 9};
}

}  // namespace

TEST_F(PcFiles, PresetFileIsTheMagicAndThePackedLiveImage) {
    DeviceImage image = ValidDeviceImage(1);
    Use(image);
    // The model is changed after Use, so the file matches only if the writer packs the model into
    // the live image before writing; the expected image gets the same word.
    doc->m_KTVData.GetOutData(2)->SetGain(123);  // the writer packs the model first
    SetWord(OutRecordOf(image, 2), OutRecord::kGain, 123);
    for (int locked : {0, 1}) {
        SCOPED_TRACE(locked);
        g_bDataLocked = locked;
        // The mark is set again before each write: unlocked, the writer must clear it to 0x20, and
        // in g_LiveImage itself, not only in the bytes it writes.
        g_LiveImage[kLockMark] = 0x21;
        image[kLockMark] = locked ? 0x21 : 0x20;
        const Bytes file = Write(&CVeltroDoc::SerializePresetFile);
        EXPECT_EQ(file.size(), 5017u);
        EXPECT_EQ(file, PresetFileOf(image));
        EXPECT_EQ(g_LiveImage[kLockMark], image[kLockMark]);  // cleared in the image itself
    }
}

TEST_F(PcFiles, AllPresetsFileCarriesEveryImageAndTheSystemBytesInOrder) {
    g_StoredImage = StoredPatterns(1);
    DeviceImage live = ValidDeviceImage(2);
    live[kLockMark] = 0x21;
    Use(live);
    SetSystemBlocks();
    // The expected file carries the mark cleared, as the preset writer does when it runs unlocked.
    live[kLockMark] = 0x20;  // unlocked

    const Bytes expected =
        AllPresetsFileOf(g_StoredImage, live,
                         SystemBytesOf(g_InputBlock, g_MasterBlock, g_OptionBlock, g_OutputAssign));
    ASSERT_EQ(expected.size(), 35048u);
    // Input byte 0 is 1 in SetSystemBlocks, and it appears at system offsets 0 and 6.
    EXPECT_EQ(expected[35020], 1);
    EXPECT_EQ(expected[35026], 1);
    EXPECT_EQ(Write(&CVeltroDoc::SerializeAllPresets), expected);
}

TEST_F(PcFiles, OutputMapCarriesPositionsAndTheOutputsCrossovers) {
    const DeviceImage image = ValidDeviceImage(3);
    Use(image);
    SetSystemBlocks();
    // Cleared so a matching file proves the crossovers came from the output records rather than
    // from the map.
    g_XoverMap = {};
    const Bytes file = Write(&CVeltroDoc::SerializeOutputMap);
    EXPECT_EQ(file.size(), 120u);
    EXPECT_EQ(file, MapFileOf(g_OutputAssign, CrossoversOf(image)));
}

TEST_F(PcFiles, ModeFileCarriesTheCurrentRowAndRefusesARowItDoesNotHold) {
    for (std::size_t i = 0; i < g_ModeRows.size(); ++i) {
        g_ModeRows[i] = static_cast<std::uint8_t>(i + 1);
    }
    // Index 96 holds the current row number; row 2 covers bytes 48 to 71 (2 * 24).
    g_ModeRows[96] = 2;
    EXPECT_EQ(Write(&CVeltroDoc::SerializeModeFile),
              ModeFileOf(2, std::span(g_ModeRows).subspan(48, 24)));

    // Row 4 would start at byte 96, the row number itself; the writer returns 0 and puts nothing
    // in the archive.
    g_ModeRows[96] = 4;
    ByteArchive ar;
    EXPECT_EQ(doc->SerializeModeFile(ar), 0);
    EXPECT_TRUE(ar.Data().empty());
}

TEST_F(PcFiles, ReadersPutEveryByteInItsPlace) {
    // Single preset: the live image, and every channel but the effect block.
    const DeviceImage image = ValidDeviceImage(4);
    const std::string effectName = doc->m_KTVData.GetEffectData()->GetName();
    ASSERT_NE(effectName, "Hall");
    ASSERT_EQ(Read(&CVeltroDoc::SerializePresetFile, PresetFileOf(image)), 1);
    EXPECT_TRUE(g_LiveImage == image);
    // A preset read leaves the effect block alone, so the model keeps the name it had before.
    EXPECT_EQ(doc->m_KTVData.GetEffectData()->GetName(), effectName);
    // Packing the channels back into the live image shows they took the read values: every byte
    // from the mic records on matches the file.
    doc->m_KTVData.WriteDeviceImage();  // the channels hold what they read
    EXPECT_TRUE(std::equal(g_LiveImage.begin() + MicRecord::kOffset, g_LiveImage.end(),
                           image.begin() + MicRecord::kOffset));

    // All presets: the second copy of input byte 0 wins; bytes the file does
    // not carry stay.
    SetSystemBlocks();
    const auto stored = StoredPatterns(5);
    Bytes system(28);
    for (std::size_t i = 0; i < system.size(); ++i) {
        system[i] = static_cast<std::uint8_t>(0x80 + i);
    }
    ASSERT_EQ(Read(&CVeltroDoc::SerializeAllPresets, AllPresetsFileOf(stored, image, system)), 1);
    EXPECT_TRUE(g_StoredImage == stored);
    EXPECT_TRUE(g_LiveImage == image);
    // System byte i is 0x80 + i, so input byte 0 takes offset 6 (0x86) over offset 0, and input
    // byte 1 takes offset 4; the other input bytes keep 3 to 8.
    EXPECT_EQ(g_InputBlock, (std::array<std::uint8_t, 8>{0x86, 0x84, 3, 4, 5, 6, 7, 8}));
    // Master 0 to 3 come from offsets 2, 3, 1 and 5, master 4 to 6 from 13 to 15, and master 7
    // keeps 0x18; options 0 and 1 keep theirs.
    EXPECT_EQ(g_MasterBlock,
              (std::array<std::uint8_t, 8>{0x82, 0x83, 0x81, 0x85, 0x8D, 0x8E, 0x8F, 0x18}));
    EXPECT_EQ(g_OptionBlock,
              (std::array<std::uint8_t, 8>{0x21, 0x22, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C}));
    // The 12 positions are offsets 16 to 27 (0x90 to 0x9B); positions 12 to 15 keep 9.
    EXPECT_EQ(g_OutputAssign,
              (std::array<std::uint8_t, 16>{0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98,
                                            0x99, 0x9A, 0x9B, 9, 9, 9, 9}));

    // Output map: positions and map only; the outputs keep their crossovers.
    const auto crossovers = CrossoversOf(ValidDeviceImage(6));
    const std::array<std::uint8_t, 16> assign = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0};
    const DocState beforeMap = Capture();
    ASSERT_EQ(Read(&CVeltroDoc::SerializeOutputMap, MapFileOf(assign, crossovers)), 1);
    EXPECT_TRUE(g_XoverMap == crossovers);
    EXPECT_TRUE(std::equal(assign.begin(), assign.begin() + 12, g_OutputAssign.begin()));
    // Only the packed images are compared: a map read may change the map and the positions but no
    // output record.
    EXPECT_TRUE(Capture().packed == beforeMap.packed);

    // Mode file: the row number and that row.
    g_ModeRows.fill(0);
    const std::array<std::uint8_t, 24> row = {9, 8, 7, 6, 5, 4, 3, 2, 1, 9, 8, 7,
                                              6, 5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4};
    ASSERT_EQ(Read(&CVeltroDoc::SerializeModeFile, ModeFileOf(3, row)), 1);
    // Row 3 lands at 72 to 95, and the bytes of the rows before it stay zero.
    EXPECT_EQ(g_ModeRows[96], 3);
    EXPECT_TRUE(std::equal(row.begin(), row.end(), g_ModeRows.begin() + 72));
    EXPECT_TRUE(
        std::all_of(g_ModeRows.begin(), g_ModeRows.begin() + 72, [](auto b) { return b == 0; }));
}

TEST_F(PcFiles, ReadThenWriteReproducesEachFile) {
    // The effect block is not taken from a file, so the model's must be the
    // one the file was written with.
    DeviceImage image = ValidDeviceImage(7);
    image[kLockMark] = 0x20;
    Use(image);
    g_StoredImage = StoredPatterns(2);
    SetSystemBlocks();
    // In the all-presets case input byte 0 is 7 at both of its offsets, so the write repeats what
    // was read. The map case uses image 8's crossovers, which the loop loads before each read,
    // because the writer takes crossovers from the outputs.
    const struct {
        const char* name;
        Serializer serializer;
        Bytes file;
    } cases[] = {
        {"preset", &CVeltroDoc::SerializePresetFile, PresetFileOf(image)},
        {"all presets", &CVeltroDoc::SerializeAllPresets,
         AllPresetsFileOf(StoredPatterns(3), image,
                          SystemBytesOf({7, 1}, g_MasterBlock, g_OptionBlock, g_OutputAssign))},
        // The writer takes the crossovers from the outputs, not from the map.
        {"output map", &CVeltroDoc::SerializeOutputMap,
         MapFileOf({3, 2, 1}, CrossoversOf(ValidDeviceImage(8)))},
        {"mode", &CVeltroDoc::SerializeModeFile, ModeFileOf(1, std::span(image).first(24))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Another image, other stored slots and zero positions before each read, so a write equal
        // to the file shows the read replaced all of them.
        doc->m_KTVData.LoadDeviceImage(ValidDeviceImage(8), -1);  // something else loaded
        g_StoredImage = StoredPatterns(9);
        g_OutputAssign.fill(0);
        ASSERT_EQ(Read(c.serializer, c.file), 1);
        EXPECT_EQ(Write(c.serializer), c.file);
    }
}

TEST_F(PcFiles, LockStateFollowsTheFile) {
    const struct {
        bool outputMark;  // byte 289 of output 7
        std::uint8_t deviceMark;
        int presetLocked, allLocked;
    } cases[] = {
        {false, 0x20, 0, 0},
        {true, 0x20, 1, 1},   // the marks locking writes
        {false, 0x21, 0, 1},  // a device's copy of a locked preset
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outputMark << " " << int(c.deviceMark));
        DeviceImage image = ValidDeviceImage(9);
        for (int j = 0; j < 12; ++j) {
            // Every output's mark is cleared first, so only output 7's mark decides.
            OutRecordOf(image, j)[kOutputLockMark] = 0x20;
        }
        OutRecordOf(image, 6)[kOutputLockMark] = c.outputMark ? 0x21 : 0x20;
        image[kLockMark] = c.deviceMark;
        // The flag starts opposite to the expected value, so each read must set it. A preset locks
        // only from the output marks; an all-presets file also locks from the device mark 0x21.
        g_bDataLocked = 1 - c.presetLocked;
        ASSERT_EQ(Read(&CVeltroDoc::SerializePresetFile, PresetFileOf(image)), 1);
        EXPECT_EQ(g_bDataLocked, c.presetLocked);
        g_bDataLocked = 1 - c.allLocked;
        ASSERT_EQ(Read(&CVeltroDoc::SerializeAllPresets,
                       AllPresetsFileOf(StoredPatterns(1), image, Bytes(28))),
                  1);
        EXPECT_EQ(g_bDataLocked, c.allLocked);
    }
}

TEST_F(PcFiles, AllPresetsSavedWhileLockedReopenLocked) {
    // Locking marks the twelve records and the password, not byte 1736.
    Use(ValidDeviceImage(10));
    for (int j = 0; j < 12; ++j) {
        OutRecordOf(g_LiveImage, j)[kOutputLockMark] = 0x21;
    }
    g_LiveImage[kLockMark] = 0x20;
    g_bDataLocked = 1;
    const Bytes file = Write(&CVeltroDoc::SerializeAllPresets);

    // The flag is reset and another image loaded, so only the file can bring the lock back.
    g_bDataLocked = 0;
    Use(ValidDeviceImage(11));
    ASSERT_EQ(Read(&CVeltroDoc::SerializeAllPresets, file), 1);
    EXPECT_EQ(g_bDataLocked, 1);
}

// A map whose position byte lies above 30 is refused whole, with the map's
// read message in the language shown; 30 is still a position.
TEST_F(PcFiles, OutputMapCodeAbove30IsRefused) {
    const auto crossovers = CrossoversOf(ValidDeviceImage(5));
    Use(ValidDeviceImage(13));
    SetSystemBlocks();
    const struct {
        int chinese;
        const char* text;
        int code;
    } languages[] = {{0, "Read output map error!", -3}, {1, "读输出配置错误!", -2}};
    // Six positions are given and the rest are zero; position 11 is the last one the file carries,
    // and it takes the bad byte.
    std::array<std::uint8_t, 16> assign = {1, 7, 2, 8, 3, 9};
    for (std::uint8_t bad : {31, 255}) {
        for (const auto& language : languages) {
            SCOPED_TRACE(testing::Message() << int(bad) << " " << language.text);
            assign[11] = bad;
            Store(Path("map.rxvc"), MapFileOf(assign, crossovers));
            g_bChinese = language.chinese;
            ask.Clear();
            const DocState before = Capture();
            EXPECT_EQ(doc->ReadFile(PcFile::OutputMap, Path("map.rxvc")), 0);
            EXPECT_TRUE(Capture() == before);
            ASSERT_EQ(ask.Boxes().size(), 1u);
            EXPECT_EQ(ask.Boxes()[0].text, language.text);
            EXPECT_EQ(ask.Boxes()[0].code, language.code);
        }
    }
    g_bChinese = 0;
    // 30 is accepted, and the file's crossovers reach the map.
    assign[11] = 30;
    Store(Path("map.rxvc"), MapFileOf(assign, crossovers));
    EXPECT_EQ(doc->ReadFile(PcFile::OutputMap, Path("map.rxvc")), 1);
    EXPECT_EQ(g_OutputAssign[11], 30);
    EXPECT_EQ(g_XoverMap, crossovers);
}

TEST_F(PcFiles, BadFilesChangeNothing) {
    const DeviceImage image = ValidDeviceImage(12);
    const Bytes preset = PresetFileOf(image);
    const Bytes all = AllPresetsFileOf(StoredPatterns(4), image, Bytes(28, 0x55));
    const Bytes map = MapFileOf({1, 2, 3}, CrossoversOf(image));
    const Bytes mode = ModeFileOf(1, std::span(image).first(24));

    using Edit = std::function<void(Bytes&)>;
    const Edit truncate = [](Bytes& f) { f.pop_back(); };
    const Edit extend = [](Bytes& f) { f.push_back(0); };
    const Edit empty = [](Bytes& f) { f.clear(); };
    // Setting bit 0x20 of the first magic character makes it lower case.
    const Edit lowerCase = [](Bytes& f) { f[1] = static_cast<std::uint8_t>(f[1] | 0x20); };
    const Edit longMagic = [](Bytes& f) { f[0] = 0xFE; };  // same length, hostile length byte
    const Edit longForm = [](Bytes& f) {                   // the archive's long string form
        // The same magic in the 0xFF-then-16-bit-length form; dropping two bytes at the end keeps
        // the file's size.
        f.insert(f.begin() + 1, {f[0], 0});
        f[0] = 0xFF;
        f.resize(f.size() - 2);
    };
    // Byte 10 is the mode file's row byte; 4 is the row the writer also refuses.
    const Edit row = [](Bytes& f) { f[10] = 4; };
    const Edit highRow = [](Bytes& f) { f[10] = 255; };
    const struct {
        const char* name;
        Serializer serializer;
        const Bytes& file;
        Edit edit;
    } cases[] = {
        {"preset truncated", &CVeltroDoc::SerializePresetFile, preset, truncate},
        {"preset extended", &CVeltroDoc::SerializePresetFile, preset, extend},
        {"preset empty", &CVeltroDoc::SerializePresetFile, preset, empty},
        {"preset magic case", &CVeltroDoc::SerializePresetFile, preset, lowerCase},
        {"preset long magic", &CVeltroDoc::SerializePresetFile, preset, longMagic},
        {"preset long form", &CVeltroDoc::SerializePresetFile, preset, longForm},
        {"all truncated", &CVeltroDoc::SerializeAllPresets, all, truncate},
        {"all extended", &CVeltroDoc::SerializeAllPresets, all, extend},
        {"all magic case", &CVeltroDoc::SerializeAllPresets, all, lowerCase},
        {"all long magic", &CVeltroDoc::SerializeAllPresets, all, longMagic},
        {"all is a preset file", &CVeltroDoc::SerializeAllPresets, preset, [](Bytes&) {}},
        {"map truncated", &CVeltroDoc::SerializeOutputMap, map, truncate},
        {"map magic case", &CVeltroDoc::SerializeOutputMap, map, lowerCase},
        {"map long magic", &CVeltroDoc::SerializeOutputMap, map, longMagic},
        {"mode truncated", &CVeltroDoc::SerializeModeFile, mode, truncate},
        {"mode magic case", &CVeltroDoc::SerializeModeFile, mode, lowerCase},
        {"mode row 4", &CVeltroDoc::SerializeModeFile, mode, row},
        {"mode row 255", &CVeltroDoc::SerializeModeFile, mode, highRow},
    };
    Use(ValidDeviceImage(13));
    g_StoredImage = StoredPatterns(7);
    SetSystemBlocks();
    // 0x33 everywhere, so any row written or row number changed would show.
    g_ModeRows.fill(0x33);
    g_bPresetModified = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = c.file;
        c.edit(file);
        const DocState before = Capture();
        EXPECT_EQ(Read(c.serializer, file), 0);
        EXPECT_TRUE(Capture() == before);
    }
    // The files as made would have changed it.
    EXPECT_EQ(Read(&CVeltroDoc::SerializeModeFile, mode), 1);
    // The row number left 0x33, so the unchanged states above came from the refusals, not from
    // reads that change nothing.
    EXPECT_NE(g_ModeRows[96], 0x33);
}
