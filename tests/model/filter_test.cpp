/*
 * Unit tests for CFilter, which models one equalizer band or crossover. They cover the integer
 * gain and bandwidth codes and their clamps, the device frequency that trails a user edit by
 * octave steps, and the change mark taken from g_bDeviceSynced. They also cover bypass handling,
 * packing into band and crossover records, caption texts, and the response and outline that are
 * worked out when read. The fixture clears both global flags after each test, so a test that sets
 * g_bDeviceSynced or g_bChinese cannot affect the next one. Crossovers are built by MakeCrossover,
 * RecordingSlider captures slider calls, and EagerResponse recomputes a curve from the getters for
 * comparison.
 */
#include "model/Filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "image/Flags.h"
#include "model/FilterSlider.h"
#include "platform/core/TextTable.h"

namespace {

class FilterTest : public ::testing::Test {
protected:
    // Tests below set both globals freely; resetting them here makes each test start unsynced and
    // with English texts.
    void TearDown() override {
        g_bDeviceSynced = 0;
        g_bChinese = 0;
    }

    // A crossover in these tests is a pass kind with handles turned off, and the crossover
    // behaviour checked below relies on both settings.
    static void MakeCrossover(CFilter& f, int kind) {
        f.SetKind(kind);
        f.SetHasHandles(0);
    }
};

// Keeps every value and frequency the filter pushes to its slider, in call order, so a test can
// check which edits move the fader.
struct RecordingSlider : FilterSlider {
    void SetValue(int value) override { values.push_back(value); }
    void SetFrequency(int hz) override { frequencies.push_back(hz); }
    std::vector<int> values;
    std::vector<int> frequencies;
};

}  // namespace

// The device frequency starts at 20 Hz, not at the 1000 Hz user frequency. The band starts
// bypassed because gain code 200 is 0 dB.
TEST_F(FilterTest, NewFilterIsABypassedPeakAt1000Hz) {
    const CFilter f;
    EXPECT_EQ(f.GetKind(), kKindPeak);
    EXPECT_EQ(f.GetFrequency(), 1000);
    EXPECT_EQ(f.GetDeviceFrequency(), 20);
    EXPECT_EQ(f.GetGain(), 0.0);
    EXPECT_EQ(f.IsBandBypassed(), 1);
    EXPECT_EQ(f.GetSlope(), 2);
    EXPECT_EQ(f.HasHandles(), 1);
    EXPECT_EQ(f.GetGainCode(), 200);
    EXPECT_EQ(f.GetBandwidthCode(), 60);
    EXPECT_EQ(f.IsChanged(), 0);
}

// Gain codes step 0.1 dB around code 200 = 0 dB, so 260 gives 6.0 dB. Giving the band gain clears
// both the band and the channel bypass, and going back to 0 dB bypasses the band again. Codes
// outside 0..400 clamp, and every code inside that range reads back unchanged.
TEST_F(FilterTest, GainCodeBypassesAtZeroAndClampsToItsRange) {
    CFilter f;
    f.SetChannelBypass(1);
    f.SetGainCode(260);
    EXPECT_DOUBLE_EQ(f.GetGain(), 6.0);
    EXPECT_EQ(f.IsBandBypassed(), 0);
    EXPECT_EQ(f.IsChannelBypassed(), 0);
    EXPECT_EQ(f.GetGainCode(), 260);
    f.SetGainCode(200);
    EXPECT_EQ(f.GetGain(), 0.0);
    EXPECT_EQ(f.IsBandBypassed(), 1);
    f.SetGainCode(-400);
    EXPECT_EQ(f.GetGainCode(), 0);
    f.SetGainCode(9000);
    EXPECT_EQ(f.GetGainCode(), 400);
    for (int code = 0; code <= 400; ++code) {
        f.SetGainCode(code);
        ASSERT_EQ(f.GetGainCode(), code);
    }
}

TEST_F(FilterTest, BandwidthCodeRoundsToTheLowerStepUnlessJustBelowTheUpper) {
    struct {
        double octaves;
        int code;
    } cases[] = {{0.655, 60}, {0.6594, 60}, {0.6599, 61}, {0.66, 61}, {0.05, 0},
                 {3.0, 295},  {9.0, 295},   {-1.0, 0},    {NAN, 0}};
    for (auto c : cases) {
        EXPECT_EQ(CFilter::BandwidthCodeOf(c.octaves), c.code) << c.octaves;
    }
    CFilter f;
    for (int code = 0; code <= 295; ++code) {
        f.SetBandwidthCode(code);
        ASSERT_EQ(f.GetBandwidthCode(), code);
    }
    // Code 1000 clamps to 295, the widest band, whose Q text is 0.404.
    f.SetBandwidthCode(1000);
    EXPECT_EQ(f.GetBandwidthCode(), 295);
    EXPECT_EQ(f.FormatQ(), "0.404");
}

// The mark follows g_bDeviceSynced at the moment of the edit: it is set when synced and cleared
// when not.
TEST_F(FilterTest, SettersMarkFromTheSyncFlagAndOnlyWhereTheyShould) {
    CFilter f;
    g_bDeviceSynced = 1;
    f.SetGainCode(230);
    EXPECT_EQ(f.IsChanged(), 1);
    g_bDeviceSynced = 0;  // an edit while out of step clears the mark
    f.SetBandwidthCode(10);
    EXPECT_EQ(f.IsChanged(), 0);

    // While synced, none of these calls marks the band. SetSlope, SetFamily and SetFrequency get 0
    // as their second argument here, and only the final SetSlope with 1 marks.
    g_bDeviceSynced = 1;
    f.SetSlope(1, 0);
    f.SetFamily(2, 0);
    f.SetDeviceFrequency(500);
    f.SetChannelBypass(1);
    f.SetChannelBypass(0);
    f.ResetBand(800);
    f.SetGeqMode(1);
    f.SetFrequency(900, 0);
    EXPECT_EQ(f.IsChanged(), 0);
    f.SetSlope(0, 1);
    EXPECT_EQ(f.IsChanged(), 1);
}

// A user edit while synced moves the device frequency at most one octave per step: 1000 to 5000 Hz
// goes 1000, 2000, 4000, then joins at 5000. A change of less than an octave, such as 1000 to
// 1500, lands at once. An edit while unsynced jumps straight to the target.
TEST_F(FilterTest, UserFrequencyEditsReachTheDeviceAnOctaveAtATime) {
    struct Case {
        int synced;
        int from;
        int to;
        std::vector<int> steps;  // device frequency after each step
    } cases[] = {
        {1, 1000, 5000, {1000, 2000, 4000, 5000, 5000}},
        {1, 8000, 1000, {8000, 4000, 2000, 1000, 1000}},
        {1, 1000, 1500, {1500, 1500}},
        {1, 1000, 600, {600, 600}},
        {0, 1000, 5000, {5000, 5000}},
    };
    for (const Case& c : cases) {
        CFilter f;
        // A program-side set puts the user and device frequencies both at the start value (the
        // first step of each case shows the device there) without marking.
        f.SetFrequency(c.from, 0);
        g_bDeviceSynced = c.synced;
        f.SetFrequency(c.to, 1);
        EXPECT_EQ(f.GetFrequency(), c.to);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            if (i > 0) {
                // Entry 0 is the state right after the edit; each later entry follows one more
                // step.
                f.StepDeviceFrequency(0);
            }
            EXPECT_EQ(f.GetDeviceFrequency(), c.steps[i])
                << c.from << "->" << c.to << " step " << i;
            // Marked while the device still trails; the final step clears it.
            EXPECT_EQ(f.IsChanged(), i + 1 < c.steps.size() ? c.synced : 0) << i;
        }
        // Cleared per case so that each case's sync setting applies only to its own edit.
        g_bDeviceSynced = 0;
    }
}

// With the device at 100 Hz and the target at 1000 Hz, each step doubles: 200, 400, 800, then
// 1000, because 1600 would overshoot. Every step marks the band. At the target, a step with
// argument 1 keeps the mark and one with 0 clears it.
TEST_F(FilterTest, StepDeviceFrequencyDoublesHalvesOrJoins) {
    CFilter f;
    f.SetFrequency(1000, 0);
    f.SetDeviceFrequency(100);
    for (int expected : {200, 400, 800, 1000}) {
        f.StepDeviceFrequency(0);
        EXPECT_EQ(f.GetDeviceFrequency(), expected);
        EXPECT_EQ(f.IsChanged(), 1);
    }
    f.StepDeviceFrequency(1);
    EXPECT_EQ(f.IsChanged(), 1);
    f.StepDeviceFrequency(0);
    EXPECT_EQ(f.IsChanged(), 0);

    // A device frequency of 0 counts as 20 Hz instead of dividing by it.
    f.SetDeviceFrequency(0);
    f.StepDeviceFrequency(0);
    EXPECT_EQ(f.GetDeviceFrequency(), 40);
    // With the user frequency at 15 Hz, the 20 Hz that 0 counts as is already above the target.
    // Halving to 10 would pass 15, so the step joins at 15.
    f.SetFrequency(15, 0);
    f.SetDeviceFrequency(0);
    f.StepDeviceFrequency(0);
    EXPECT_EQ(f.GetDeviceFrequency(), 15);
    // A user edit of a band whose device frequency is 0 starts from 20 Hz.
    g_bDeviceSynced = 1;
    f.SetDeviceFrequency(0);
    // 30 Hz is less than an octave above 20 Hz, so the edit lands at once.
    f.SetFrequency(30, 1);
    EXPECT_EQ(f.GetDeviceFrequency(), 30);
}

// A low-pass kind parks the device frequency at 20000 Hz while the user frequency stays where it
// was.
TEST_F(FilterTest, KindLowPassPutsTheDeviceFrequencyAtTheTop) {
    CFilter f;
    f.SetFrequency(300, 0);
    f.SetKind(kKindLowPass);
    EXPECT_EQ(f.GetDeviceFrequency(), 20000);
    EXPECT_EQ(f.GetFrequency(), 300);
}

// A crossover skips the octave stepping: the device frequency matches a user edit at once, and the
// band is marked. Only the user edit pushes its frequency to the slider; the later
// SetFrequency(40, 0) does not.
TEST_F(FilterTest, CrossoverFollowsAtOnceAndMovesItsFader) {
    CFilter f;
    RecordingSlider slider;
    MakeCrossover(f, kKindHighPass);
    f.SetSlider(&slider);
    g_bDeviceSynced = 1;
    f.SetFrequency(20000, 1);
    EXPECT_EQ(f.GetDeviceFrequency(), 20000);
    EXPECT_EQ(f.IsChanged(), 1);
    f.SetFrequency(40, 0);
    EXPECT_EQ(slider.frequencies, std::vector<int>{20000});
}

TEST_F(FilterTest, BypassButtonAndChannelBypass) {
    CFilter f;
    g_bDeviceSynced = 1;
    f.SetBypass(0);  // a band at 0 dB stays bypassed
    EXPECT_EQ(f.IsBandBypassed(), 1);
    EXPECT_EQ(f.IsChanged(), 0);

    f.SetGainCode(230);
    // IsBypassed reports either kind of bypass; here the channel bypass is what sets it.
    f.SetChannelBypass(1);
    EXPECT_EQ(f.IsBypassed(), 1);
    f.SetBypass(1);  // clears the channel bypass, then takes the pressed state
    EXPECT_EQ(f.IsChannelBypassed(), 0);
    EXPECT_EQ(f.IsBandBypassed(), 1);
    // Leaving bypass brings the band back with its kept gain code 230.
    f.SetBypass(0);
    EXPECT_EQ(f.IsBypassed(), 0);
    EXPECT_EQ(f.GetGainCode(), 230);

    // Off restores what on saved, also when it was already set.
    f.SetChannelBypass(1);
    f.SetChannelBypass(1);
    f.SetChannelBypass(0);
    EXPECT_EQ(f.IsChannelBypassed(), 1);
    f.SetChannelBypass(0);
    EXPECT_EQ(f.IsChannelBypassed(), 1);
}

// The band record carries the device frequency word, not the user one. Next comes a gain word
// equal to the gain code plus 400 (code 230 gives 630, 0x0276), then the bandwidth code, then
// slope and kind bytes. A bypassed band writes 600, the word of code 200 at 0 dB.
TEST_F(FilterTest, BandRecordsCarryTheDeviceStateAndLoadUnmarked) {
    CFilter f;
    g_bDeviceSynced = 1;
    f.SetFrequency(1000, 0);
    f.SetGainCode(230);
    f.SetBandwidthCode(52);
    f.SetFrequency(8000, 1);  // the device still has 1000 Hz
    EXPECT_EQ(f.GetBandRecord(), (BandBytes{0xE8, 0x03, 0x76, 0x02, 52, 0, 2, 0}));
    f.SetBypass(1);
    EXPECT_EQ(f.GetBandRecord()[2] | f.GetBandRecord()[3] << 8, 600);

    const BandBytes record{0x10, 0x27, 0x90, 0x01, 0x2C, 0x01, 1, 2};  // 10000 Hz, -20 dB, 300
    // Loading sets both frequencies from the record and leaves the band unmarked even while
    // synced.
    f.SetBandRecord(record);
    EXPECT_EQ(f.IsChanged(), 0);
    EXPECT_EQ(f.GetFrequency(), 10000);
    EXPECT_EQ(f.GetDeviceFrequency(), 10000);
    EXPECT_EQ(f.GetKind(), kKindHighShelf);
    EXPECT_EQ(f.GetSlope(), 1);
    EXPECT_EQ(f.GetGainCode(), 0);
    EXPECT_EQ(f.GetBandwidthCode(), 295);  // a code past the Q table is clamped
    // Even after the bandwidth code is clamped, every response point must be finite.
    for (double v : f.GetResponse()) {
        ASSERT_TRUE(std::isfinite(v));
    }
    // Gain words outside 400..800 are clamped too.
    f.SetBandRecord(BandBytes{0xE8, 0x03, 0, 0, 60, 0, 0, 0});
    EXPECT_EQ(f.GetGainCode(), 0);
    f.SetBandRecord(BandBytes{0xE8, 0x03, 0xFF, 0xFF, 60, 0, 0, 0});
    EXPECT_EQ(f.GetGainCode(), 400);
}

// The high-pass reads and writes the first four bytes, and the low-pass the last four. A filter
// with handles touches neither half and keeps its 1000 Hz. Storing all three into a zeroed array
// must give back the input byte for byte, so family and slope values that are not known pass
// through unchanged.
TEST_F(FilterTest, EachCrossoverKeepsItsHalfOfTheCrossoverRecordRaw) {
    CFilter hp, lp, band;
    MakeCrossover(hp, kKindHighPass);
    MakeCrossover(lp, kKindLowPass);
    g_bDeviceSynced = 1;
    // High-pass 70 Hz Butterworth 12 dB/oct; low-pass 320 Hz, unknown family and slope.
    const std::array<std::uint8_t, 8> record{70, 0, 1, 1, 0x40, 0x01, 7, 200};
    hp.LoadCrossover(record);
    lp.LoadCrossover(record);
    band.LoadCrossover(record);
    EXPECT_EQ(hp.GetFrequency(), 70);
    EXPECT_EQ(hp.GetFamily(), kFamilyButterworth);
    EXPECT_EQ(lp.GetFrequency(), 320);
    EXPECT_EQ(lp.GetDeviceFrequency(), 320);
    // Loading while synced leaves both crossovers unmarked.
    EXPECT_EQ(hp.IsChanged() + lp.IsChanged(), 0);
    EXPECT_EQ(band.GetFrequency(), 1000);

    std::array<std::uint8_t, 8> out{};
    hp.StoreCrossover(out);
    lp.StoreCrossover(out);
    band.StoreCrossover(out);
    EXPECT_EQ(out, record);
    for (double v : lp.GetResponse()) {
        ASSERT_EQ(v, 0.0);  // drawn flat
    }
}

// CopySettings takes the kind, both frequencies, gain, bandwidth and slope, and the response
// follows them. The band number and the change mark stay as the destination had them.
TEST_F(FilterTest, CopySettingsTakesTheSettingsButNotTheMarkOrNumber) {
    CFilter src, dst;
    src.SetKind(kKindLowShelf);
    src.SetFrequency(150, 0);
    src.SetGainCode(250);
    src.SetBandwidthCode(100);
    src.SetSlope(1, 0);
    src.SetBandNumber(4);
    g_bDeviceSynced = 1;
    // This edit while synced marks dst before the copy.
    dst.SetGainCode(100);
    dst.SetBandNumber(9);
    dst.CopySettings(src);
    EXPECT_EQ(dst.GetKind(), kKindLowShelf);
    EXPECT_EQ(dst.GetFrequency(), 150);
    EXPECT_EQ(dst.GetDeviceFrequency(), 150);
    EXPECT_EQ(dst.GetGainCode(), 250);
    EXPECT_EQ(dst.GetBandwidthCode(), 100);
    EXPECT_EQ(dst.GetSlope(), 1);
    EXPECT_EQ(dst.GetBandNumber(), 9);
    EXPECT_EQ(dst.IsChanged(), 1);  // from its own edit, untouched by the copy
    EXPECT_EQ(dst.GetResponse(), src.GetResponse());
}

// ResetBand returns gain code 200 and bandwidth code 60, the values of a new filter, and puts both
// frequencies at the given one. The band is therefore bypassed and its response is flat.
TEST_F(FilterTest, ResetBandGoesFlatAtTheGivenFrequency) {
    CFilter f;
    f.SetGainCode(300);
    f.SetBandwidthCode(200);
    f.ResetBand(2500);
    EXPECT_EQ(f.GetFrequency(), 2500);
    EXPECT_EQ(f.GetDeviceFrequency(), 2500);
    EXPECT_EQ(f.GetBandwidthCode(), 60);
    EXPECT_EQ(f.GetGainCode(), 200);
    EXPECT_EQ(f.IsBandBypassed(), 1);
    for (double v : f.GetResponse()) {
        ASSERT_EQ(v, 0.0);
    }
}

// Captions depend on the kind. A peak shows frequency, Q and gain; GEQ mode shows only the gain.
// Shelves add Lo or Hi and a slope of 6 dB/oct per step from index 0, and pass kinds show the
// frequency alone or OFF.
TEST_F(FilterTest, TextsAndCaptions) {
    CFilter f;
    f.SetGainCode(260);
    EXPECT_EQ(f.BuildCaption(), "1000Hz 2.201Q 6.0dB");
    EXPECT_EQ(f.FormatFrequency(), "1000Hz");
    EXPECT_EQ(f.FormatGain(), "6.0dB");
    EXPECT_EQ(f.FormatBandwidth(), "0.65Oct");
    f.SetGeqMode(1);
    EXPECT_EQ(f.BuildCaption(), "6.0dB");
    f.SetGeqMode(0);
    f.SetBandwidthCode(0);
    EXPECT_EQ(f.FormatQ(), "28.85");
    // The bypassed band shows 0.0 dB, though its gain code is kept.
    f.SetBypass(1);
    EXPECT_EQ(f.FormatGain(), "0.0dB");
    EXPECT_EQ(f.BuildCaption(), "1000Hz 28.85Q 0.0dB");

    f.SetKind(kKindLowShelf);
    f.SetFrequency(100, 0);
    f.SetSlope(0, 0);
    f.SetGainCode(140);
    EXPECT_EQ(f.BuildCaption(), "Lo 100Hz 6dB/Oct -6.0dB");
    EXPECT_EQ(f.FormatKind(), "Lo_Shf");
    f.SetKind(kKindHighShelf);
    f.SetSlope(1, 0);
    EXPECT_EQ(f.BuildCaption(), "Hi 100Hz 12dB/Oct -6.0dB");

    f.SetKind(kKindHighPass);
    f.SetSlope(3, 0);
    // A pass kind's caption leaves a trailing space after the frequency.
    EXPECT_EQ(f.BuildCaption(), "100Hz ");
    EXPECT_EQ(f.FormatSlope(), "24dB/Oct");
    f.SetSlope(kSlopeOff, 0);
    EXPECT_EQ(f.BuildCaption(), "OFF");
    EXPECT_EQ(f.FormatSlope(), "OFF");
    // With the short crossover list, slope indexes shift: the off slope has no text, and 24 dB/oct
    // is index 2 instead of 3.
    f.SetCrossoverList(1);
    EXPECT_EQ(f.FormatSlope(), "");
    f.SetSlope(2, 0);
    EXPECT_EQ(f.FormatSlope(), "24dB/Oct");
    f.SetFamily(1, 0);
    EXPECT_EQ(f.FormatFamily(), "Butter_W");
    EXPECT_EQ(f.FormatKind(), "");

    g_bChinese = 1;
    EXPECT_EQ(f.FormatFamily(), "巴特沃斯");
    f.SetSlope(kSlopeOff, 0);
    EXPECT_EQ(f.BuildCaption(), "关闭");
    // Family 5 has no text in either language.
    f.SetFamily(5, 0);
    EXPECT_EQ(f.FormatFamily(), "");
    f.SetKind(9);
    EXPECT_EQ(f.BuildCaption(), "关闭");  // an unknown kind keeps the last caption
}

// The response and outline are worked out when read. Whatever was read
// before an edit, what is read after it must be what working it out at once
// from the filter's settings gives.
namespace {

// Computes the response at once from the filter's current settings, read through its getters. This
// gives the value the filter's worked-out-when-read result is compared against.
FilterResponse EagerResponse(const CFilter& f) {
    FilterShape shape;
    shape.kind = f.GetKind();
    shape.frequency = f.GetFrequency();
    shape.gain = f.GetGain();
    shape.bandwidth = f.GetBandwidth();
    shape.family = f.GetFamily();
    shape.slope = f.GetSlope();
    shape.bandBypass = f.IsBandBypassed() != 0;
    shape.channelBypass = f.IsChannelBypassed() != 0;
    shape.crossoverList = f.IsCrossoverList() != 0;
    FilterResponse out;
    CalcFilterResponse(shape, out);
    return out;
}

}  // namespace

// Each case reads the outline on a wide plot, edits the filter, then switches to a small plot
// before reading again, so a stale curve or stale geometry would show. Reading the outline first
// or the response first must give the same result. The outline is kFreqSteps points between two
// ends pinned to the 0 dB row at the plot's left and right edges.
TEST_F(FilterTest, ResponseReadLaterIsTheOneWorkedOutAtOnce) {
    const GraphRect wide{kPlotLeft, kPlotTop, kPlotLeft + 720, kPlotTop + 240};
    const GraphRect small{kPlotLeft, kPlotTop, kPlotLeft + 300, kPlotTop + 100};
    struct Case {
        const char* name;
        void (*edit)(CFilter&);
        bool flat;
    };
    const Case cases[] = {
        {"peak boost",
         [](CFilter& f) {
             f.SetGainCode(300);
             f.SetBandwidthCode(100);
             f.SetFrequency(2500, 1);
         },
         false},
        {"peak bypassed", [](CFilter& f) { f.SetGainCode(120), f.SetBypass(1); }, true},
        {"channel bypass", [](CFilter& f) { f.SetGainCode(120), f.SetChannelBypass(1); }, true},
        {"low shelf",
         [](CFilter& f) {
             f.SetKind(kKindLowShelf);
             f.SetSlope(1, 1);
             f.SetGainCode(260);
         },
         false},
        {"high shelf",
         [](CFilter& f) {
             f.SetKind(kKindHighShelf);
             f.SetSlope(0, 1);
             f.SetGainCode(90);
         },
         false},
        {"high-pass",
         [](CFilter& f) {
             MakeCrossover(f, kKindHighPass);
             f.SetFrequency(120, 0);
             f.SetSlope(3, 0);
         },
         false},
        {"low-pass Butterworth",
         [](CFilter& f) {
             MakeCrossover(f, kKindLowPass);
             f.SetFamily(kFamilyButterworth, 0);
             f.SetFrequency(3000, 0);
         },
         false},
        {"Bessel, short list",
         [](CFilter& f) {
             MakeCrossover(f, kKindHighPass);
             f.SetCrossoverList(1);
             f.SetFamily(kFamilyBessel, 0);
             f.SetSlope(1, 0);
             f.SetFrequency(80, 0);
         },
         false},
        {"band record",
         [](CFilter& f) {
             CFilter source;
             source.SetGainCode(330);
             source.SetFrequency(400, 0);
             f.SetBandRecord(source.GetBandRecord());
         },
         false},
        {"copy", [](CFilter& f) {
             CFilter source;
             source.SetGainCode(50);
             f.CopySettings(source);
         },
         false},
        {"reset", [](CFilter& f) { f.SetGainCode(300), f.ResetBand(500); }, true},
    };
    for (const Case& c : cases) {
        for (const bool outlineFirst : {false, true}) {
            CFilter f;
            f.SetPlotRect(wide);
            (void)f.Outline();  // read before the edit
            c.edit(f);
            f.SetPlotRect(small);
            const FilterResponse eager = EagerResponse(f);
            // outlineFirst chooses what is read first after the edit; the comma form reads the
            // response and then yields the outline.
            const auto& outline = outlineFirst ? f.Outline() : (f.GetResponse(), f.Outline());
            EXPECT_EQ(f.GetResponse(), eager) << c.name;
            const bool flat = std::all_of(eager.begin(), eager.end(), [](double v) { return v == 0; });
            EXPECT_EQ(flat, c.flat) << c.name;
            // The 0 dB row of the 300-by-100 plot, shifted by the plot's top.
            const int zeroY = DbToY(0.0, 100) + kPlotTop;
            EXPECT_EQ(outline.front(), (GraphPoint{kPlotLeft, zeroY})) << c.name;
            EXPECT_EQ(outline.back(), (GraphPoint{kPlotLeft + 300, zeroY})) << c.name;
            for (int i = 0; i < kFreqSteps; ++i) {
                ASSERT_EQ(outline[i + 1], (GraphPoint{FreqToX(g_dFreqTable20k[i], 300) + kPlotLeft,
                                                      DbToY(eager[i], 100) + kPlotTop}))
                    << c.name << " point " << i;
            }
        }
    }
}

// Type 0 is a peak, types 1 and 2 are low shelves with slopes 0 and 1, and types 3 and 4 are high
// shelves. Shelves are kept on their side of 2000 Hz: a low shelf at 5000 Hz comes down to 2000,
// and a high shelf at 500 Hz goes up to 2000. Values of 1500 and 8000 already sit on the right
// side and stay.
TEST_F(FilterTest, EqTypeIndexSetsKindSlopeAndKeepsShelvesOnTheirSide) {
    struct Case {
        int type;
        int startHz;
        int kind;
        int slope;
        int hz;
    };
    const Case cases[] = {
        {0, 5000, kKindPeak, 2, 5000},      {1, 5000, kKindLowShelf, 0, 2000},
        {2, 1500, kKindLowShelf, 1, 1500},  {3, 500, kKindHighShelf, 0, 2000},
        {4, 8000, kKindHighShelf, 1, 8000},
    };
    g_bDeviceSynced = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CFilter f;
        f.SetFrequency(c.startHz, 0);
        // A step at the target leaves the band unmarked, so the mark checked below comes from
        // SetEqType.
        f.StepDeviceFrequency(0);
        f.SetEqType(c.type);
        EXPECT_EQ(f.GetKind(), c.kind);
        EXPECT_EQ(f.GetSlope(), c.slope);
        EXPECT_EQ(f.GetFrequency(), c.hz);
        EXPECT_EQ(f.GetTypeIndex(), c.type);
        EXPECT_EQ(f.IsChanged(), 1);
    }
    CFilter f;
    f.SetEqType(7);  // no such type
    EXPECT_EQ(f.GetKind(), kKindPeak);
    EXPECT_EQ(f.IsChanged(), 0);
    // A crossover kind has no type index.
    MakeCrossover(f, kKindHighPass);
    EXPECT_EQ(f.GetTypeIndex(), -1);
}

// Spare starts at -1. The family byte is the low 8 bits of what SetFamily got, so 0x102 reads back
// as 0x02.
TEST_F(FilterTest, PlainValueAccessors) {
    CFilter f;
    EXPECT_EQ(f.GetSpare(), -1);
    f.SetSpare(7);
    EXPECT_EQ(f.GetSpare(), 7);
    f.SetFamily(0x102, 0);
    EXPECT_EQ(f.GetFamilyByte(), 0x02);

    // The double setters store as given: no grid, no bypass change; they mark.
    g_bDeviceSynced = 1;
    f.SetGain(3.14);
    EXPECT_DOUBLE_EQ(f.GetGain(), 3.14);
    EXPECT_EQ(f.IsBandBypassed(), 1);
    // 1.234 octaves lies between steps: (1.234 - 0.05) * 100 = 118.4, which falls to code 118.
    f.SetBandwidth(1.234);
    EXPECT_DOUBLE_EQ(f.GetBandwidth(), 1.234);
    EXPECT_EQ(f.GetBandwidthCode(), 118);
    EXPECT_EQ(f.IsChanged(), 1);
}
