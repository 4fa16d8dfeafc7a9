/*
 * Checks CKTVEQ, which holds one channel's CFilter entries: EQ bands first, then a high-pass and a
 * low-pass filter as the last two entries. Each Init call fixes a layout. Band records go in and
 * out as BandBytes, and indexes outside the set are refused. CalcCurve sums every filter's
 * response into Sum and maps it to integer and float plot points. LayoutCurve places those points
 * in a plot rectangle.
 */
#include "model/KTVEQ.h"

#include <gtest/gtest.h>

#include "image/Flags.h"

namespace {

class KtveqTest : public ::testing::Test {
protected:
    // Tests that set the global sync flag would otherwise leave it on for every later test.
    void TearDown() override { g_bDeviceSynced = 0; }
};

// Reads bands 0..count-1 in order. count must not pass GetCount, because GetBand returns nullptr
// there and the result is dereferenced.
std::vector<int> Frequencies(const CKTVEQ& eq, int count) {
    std::vector<int> out;
    for (int k = 0; k < count; ++k) {
        out.push_back(eq.GetBand(k)->GetFrequency());
    }
    return out;
}

}  // namespace

TEST_F(KtveqTest, OutputLayoutIsThirtyOneBandsThenHighPassThenLowPass) {
    CKTVEQ eq;
    // The high pass's frequency 20 and drag mode 11 match the last two arguments. Both crossover
    // filters carry band number 32, the second argument.
    eq.InitOutputBands(30, 32, 11, 20);
    ASSERT_EQ(eq.GetCount(), 33);
    for (int k = 0; k < 31; ++k) {
        const CFilter& band = *eq.GetBand(k);
        EXPECT_EQ(band.GetKind(), kKindPeak);
        EXPECT_EQ(band.GetBandNumber(), k);
        EXPECT_EQ(band.GetFrequency(), g_nIsoBandFreq[k]);
        EXPECT_EQ(band.GetDeviceFrequency(), g_nIsoBandFreq[k]);
        EXPECT_EQ(band.HasHandles(), 1);
    }
    const CFilter& hp = *eq.GetBand(31);
    const CFilter& lp = *eq.GetBand(32);
    EXPECT_EQ(hp.GetKind(), kKindHighPass);
    EXPECT_EQ(hp.GetFrequency(), 20);
    EXPECT_EQ(hp.GetDragMode(), 11);
    EXPECT_EQ(hp.GetBandNumber(), 32);
    EXPECT_EQ(hp.HasHandles(), 0);
    EXPECT_EQ(lp.GetKind(), kKindLowPass);
    EXPECT_EQ(lp.GetFrequency(), 20000);
    EXPECT_EQ(lp.GetDeviceFrequency(), 20000);
    EXPECT_EQ(lp.GetDragMode(), 12);
    EXPECT_EQ(lp.GetBandNumber(), 32);
}

TEST_F(KtveqTest, InputAndEffectLayouts) {
    CKTVEQ music, mic, effect;
    // Music has 15 bands from 20 Hz to 20 kHz, followed by bands at 630 and 800 Hz. Mic has nine
    // bands, with a low shelf first and a high shelf last. Effect has three bands a decade apart,
    // and its crossover filters take drag mode 8, the second argument.
    music.InitMusicBands(30, 32);
    mic.InitMicBands(8, 10);
    effect.InitEffectBands(2, 8);

    ASSERT_EQ(music.GetCount(), 33);
    EXPECT_EQ(Frequencies(music, 17),
              (std::vector<int>{20, 32, 53, 87, 143, 235, 386, 632, 1035, 1696, 2778, 4551, 7455,
                                12210, 20000, 630, 800}));
    EXPECT_EQ(music.GetBand(30)->GetFrequency(), 20000);

    ASSERT_EQ(mic.GetCount(), 11);
    EXPECT_EQ(Frequencies(mic, 9), (std::vector<int>{20, 32, 53, 87, 143, 235, 386, 632, 1035}));
    EXPECT_EQ(mic.GetBand(0)->GetKind(), kKindLowShelf);
    EXPECT_EQ(mic.GetBand(4)->GetKind(), kKindPeak);
    EXPECT_EQ(mic.GetBand(8)->GetKind(), kKindHighShelf);
    EXPECT_EQ(mic.GetBand(8)->GetSlope(), 0);

    ASSERT_EQ(effect.GetCount(), 5);
    EXPECT_EQ(Frequencies(effect, 3), (std::vector<int>{100, 1000, 10000}));
    EXPECT_EQ(effect.GetBand(3)->GetDragMode(), 8);
    EXPECT_EQ(effect.GetBand(4)->GetDragMode(), 8);

    // In all three layouts the last two entries are Bessel crossover filters. Only the effect
    // layout starts them at slope 2.
    for (const CKTVEQ* eq : {&music, &mic, &effect}) {
        for (int k : {eq->GetCount() - 2, eq->GetCount() - 1}) {
            const CFilter& x = *eq->GetBand(k);
            EXPECT_EQ(x.GetFamily(), kFamilyBessel);
            EXPECT_EQ(x.IsCrossoverList(), 1);
            EXPECT_EQ(x.GetSlope(), eq == &effect ? 2 : 0);
        }
    }
}

TEST_F(KtveqTest, BandIndexesOutsideTheSetAreRefused) {
    CKTVEQ eq;
    eq.InitEffectBands(2, 8);
    // Index 5 is one past the five entries. Reads there give nullptr or a value-initialised
    // record, and writes and curve calls change nothing, so the count stays 5.
    EXPECT_EQ(eq.GetBand(-1), nullptr);
    EXPECT_EQ(eq.GetBand(5), nullptr);
    EXPECT_EQ(eq.GetBandRecord(5), BandBytes{});
    eq.SetBandRecord(BandBytes{0x10, 0x27, 0x90, 0x01, 0, 0, 0, 0}, 5);
    eq.SetBandRecord(BandBytes{0x10, 0x27, 0x90, 0x01, 0, 0, 0, 0}, -1);
    eq.CalcBandCurve(7);
    EXPECT_EQ(eq.GetCount(), 5);
}

TEST_F(KtveqTest, BandRecordsRoundTripAndLoadWithoutMarks) {
    CKTVEQ eq;
    eq.InitOutputBands(30, 32, 9, 20);
    g_bDeviceSynced = 1;
    EXPECT_EQ(eq.GetBandRecord(17), (BandBytes{0xE8, 0x03, 0x58, 0x02, 60, 0, 2, 0}));  // 600
    eq.GetBand(17)->SetGainCode(230);
    EXPECT_EQ(eq.GetBandRecord(17)[2] | eq.GetBandRecord(17)[3] << 8, 630);

    // Each record written to band 3 must read back byte for byte, and loading it must leave the
    // changed mark clear. The loops cover every gain word from 400 to 800 and every bandwidth from
    // 0 to 295, so any rounding in the conversion shows.
    auto roundTrip = [&](int gainWord, int bandwidth) {
        const BandBytes in{0xC4,
                           0x09,
                           static_cast<std::uint8_t>(gainWord),
                           static_cast<std::uint8_t>(gainWord >> 8),
                           static_cast<std::uint8_t>(bandwidth),
                           0,
                           1,
                           2};
        eq.SetBandRecord(in, 3);
        EXPECT_EQ(eq.GetBandRecord(3), in) << gainWord << "/" << bandwidth;
        EXPECT_EQ(eq.GetBand(3)->IsChanged(), 0);
    };
    for (int gain = 400; gain <= 800; ++gain) {
        roundTrip(gain, 60);
    }
    for (int bandwidth = 0; bandwidth <= 295; ++bandwidth) {
        roundTrip(630, bandwidth);
    }
}

TEST_F(KtveqTest, CurveIsThePointwiseSumOfEveryFilter) {
    CKTVEQ eq;
    eq.InitOutputBands(30, 32, 9, 20);
    const GraphRect plot{kPlotLeft, kPlotTop, kPlotLeft + 720, kPlotTop + 240};
    eq.LayoutCurve(plot);
    eq.GetBand(17)->SetGainCode(260);  // +6 dB at 1000 Hz
    eq.GetBand(4)->SetGainCode(100);   // -10 dB at 50 Hz
    // Both crossover filters are moved and given slopes too, so their responses also enter the sum
    // checked below.
    eq.GetBand(31)->SetSlope(3, 0);
    eq.GetBand(31)->SetFrequency(80, 1);
    eq.GetBand(32)->SetSlope(5, 0);
    eq.GetBand(32)->SetFrequency(8000, 1);
    eq.CalcCurve();
    // Every step must match exactly. Sum is the plain sum of each filter's response, and Curve and
    // CurveF map that sum through DbToY/DbToYf and FreqToX, with the plot's left and top added.
    for (int i = 0; i < kFreqSteps; ++i) {
        double sum = 0.0;
        for (int k = 0; k < eq.GetCount(); ++k) {
            sum += eq.GetBand(k)->GetResponse()[i];
        }
        ASSERT_EQ(eq.Sum()[i], sum);
        ASSERT_EQ(eq.Curve()[i].y, DbToY(sum, 240) + kPlotTop);
        ASSERT_EQ(eq.Curve()[i].x, FreqToX(g_dFreqTable20k[i], 720) + kPlotLeft);
        ASSERT_FLOAT_EQ(eq.CurveF()[i].y, DbToYf(sum, 240) + kPlotTop);
    }
    // At step 136 the +6 dB band dominates, and the other filters move the sum by less than 0.1
    // dB.
    EXPECT_NEAR(eq.Sum()[136], 6.0, 0.1);

    // CalcBandCurve draws one band alone. Afterwards the integer curve at step 136 follows band
    // 17's own response, not the sum.
    eq.CalcBandCurve(17);
    EXPECT_EQ(eq.Curve()[136].y, DbToY(eq.GetBand(17)->GetResponse()[136], 240) + kPlotTop);

    // The integer-only sum leaves the real curve as it was.
    eq.GetBand(17)->SetGainCode(300);  // +10 dB
    const float realBefore = eq.CurveF()[136].y;
    eq.CalcCurveI();
    EXPECT_EQ(eq.Curve()[136].y, DbToY(eq.Sum()[136], 240) + kPlotTop);
    EXPECT_NEAR(eq.Sum()[136], 10.0, 0.1);
    EXPECT_FLOAT_EQ(eq.CurveF()[136].y, realBefore);
    EXPECT_EQ(eq.GetHPF(), eq.GetBand(31));
    EXPECT_EQ(eq.GetLPF(), eq.GetBand(32));
}

TEST_F(KtveqTest, CopyFromTakesEveryFilter) {
    CKTVEQ a, b;
    a.InitOutputBands(30, 32, 9, 20);
    b.InitOutputBands(30, 32, 9, 20);
    a.GetBand(5)->SetGainCode(300);
    a.GetBand(31)->SetFrequency(120, 0);
    // CopyFrom carries gain, frequency and each filter's computed response.
    b.CopyFrom(a);
    EXPECT_EQ(b.GetBand(5)->GetGainCode(), 300);
    EXPECT_EQ(b.GetBand(31)->GetFrequency(), 120);
    EXPECT_EQ(b.GetBand(31)->GetResponse(), a.GetBand(31)->GetResponse());
}

// A channel lays its filters out with the points' x worked out once; each
// filter must end where laying it out on its own puts it.
TEST_F(KtveqTest, ChannelLayoutPlacesEveryFilterAsItsOwnLayoutDoes) {
    struct Layout {
        const char* name;
        void (*init)(CKTVEQ&);
    };
    const Layout layouts[] = {
        {"output", [](CKTVEQ& eq) { eq.InitOutputBands(30, 32, 9, 20); }},
        {"music", [](CKTVEQ& eq) { eq.InitMusicBands(30, 33); }},
        {"mic", [](CKTVEQ& eq) { eq.InitMicBands(14, 34); }},
        {"effect", [](CKTVEQ& eq) { eq.InitEffectBands(2, 35); }},
    };
    // Each layout is tried in a full-size plot and an odd-size plot, so rounding in the shared x
    // values would show. Band 1's gain and the high-pass frequency are changed first so the
    // outlines are not the defaults.
    for (const Layout& layout : layouts) {
        for (const GraphRect plot : {GraphRect{kPlotLeft, kPlotTop, kPlotLeft + 720, kPlotTop + 240},
                                     GraphRect{kPlotLeft, kPlotTop, kPlotLeft + 311, kPlotTop + 97}}) {
            CKTVEQ eq;
            layout.init(eq);
            eq.GetBand(1)->SetGainCode(320);
            eq.GetBand(eq.GetCount() - 2)->SetFrequency(90, 0);
            eq.LayoutCurve(plot);
            // The outline, marker and caption the channel gave each filter must match what
            // SetPlotRect gives that filter alone.
            for (int k = 0; k < eq.GetCount(); ++k) {
                CFilter& f = *eq.GetBand(k);
                const auto outline = f.Outline();
                const GraphRect marker = f.MarkerRect(), caption = f.CaptionRect();
                f.SetPlotRect(plot);
                EXPECT_EQ(f.Outline(), outline) << layout.name << " filter " << k;
                EXPECT_EQ(f.MarkerRect(), marker) << layout.name << " filter " << k;
                EXPECT_EQ(f.CaptionRect(), caption) << layout.name << " filter " << k;
            }
            // Outline holds one point before the kFreqSteps curve points, so curve step i lines up
            // with outline point i + 1.
            for (int i = 0; i < kFreqSteps; ++i) {
                ASSERT_EQ(eq.Curve()[i].x, eq.GetBand(0)->Outline()[i + 1].x) << layout.name;
            }
        }
    }
}
