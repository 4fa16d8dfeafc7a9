#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "preset_fixture.h"

namespace {

class ChangePollerThreadTest : public PresetTest {
protected:
    // The link worker: polls until stopped, then until nothing is pending.
    // Counts every packet that was not the idle request.
    std::jthread Worker(std::atomic<bool>& stop, std::atomic<int>& sent) {
        return std::jthread([this, &stop, &sent] {
            while (!stop) {
                if (Describe(Poll()) != "idle") {
                    ++sent;
                }
            }
            while (Describe(Poll()) != "idle") {
                ++sent;
            }
        });
    }
};

}  // namespace

// The GUI edits gains, bands (with octave jumps), mixes and limiters while the
// worker polls; once both are done, every last edit is in the live image,
// which then equals a whole-preset write of the model.
TEST_F(ChangePollerThreadTest, EveryLastEditReachesTheLiveImage) {
    model->WriteDeviceImage();  // the groups nobody polls
    g_bDeviceSynced = 1;
    std::atomic<bool> stop{false};
    std::atomic<int> sent{0};
    {
        const std::jthread worker = Worker(stop, sent);
        std::mt19937 rng(42);
        const auto any = [&](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi)(rng);
        };
        for (int i = 0; i < 20000; ++i) {
            CKTV_OutData& out = Out(any(0, 11));
            switch (any(0, 5)) {
                case 0:
                    out.SetGain(any(0, 600));
                    break;
                case 1:
                    out.SetMixIn(any(1, 16), any(0, 100));
                    break;
                case 2:
                    out.SetLimitThreshold(any(0, 420));
                    break;
                case 3: {
                    std::lock_guard lock(g_ModelMutex);
                    CFilter& band = *out.GetBand(any(0, 30));
                    band.SetFrequency(any(20, 20000), 1);
                    band.SetGainCode(any(0, 400));
                    break;
                }
                case 4: {
                    std::lock_guard lock(g_ModelMutex);
                    model->GetMusicData(any(0, 3))->GetBand(any(0, 30))->SetGainCode(any(0, 400));
                    break;
                }
                default: {
                    std::lock_guard lock(g_ModelMutex);
                    out.GetHPF()->SetFrequency(any(20, 2000), 1);
                    break;
                }
            }
        }
        stop = true;
    }
    EXPECT_GT(sent, 0);
    const DeviceImage polled = g_LiveImage;
    g_bDeviceSynced = 0;
    g_bPresetModified = 0;
    model->WriteDeviceImage();
    const auto groups = [](const DeviceImage& image) {
        return std::vector<std::uint8_t>(image.begin() + 16, image.end());
    };
    EXPECT_TRUE(groups(polled) == groups(g_LiveImage));
}

// Loading a preset marks nothing, not even for a moment: a worker polling
// throughout never sees a partly loaded band.
TEST_F(ChangePollerThreadTest, LoadingAPresetNeverSendsAnything) {
    DeviceImage image = g_LiveImage;
    for (int j = 0; j < 12; ++j) {
        for (int k = 0; k < 31; ++k) {
            const auto band = OutRecordOf(image, j).subspan(k * 8, 8);
            SetWord(band, BandRecord::kFrequency, static_cast<std::uint16_t>(100 + 50 * k));
            SetWord(band, BandRecord::kGain, static_cast<std::uint16_t>(500 + k));
        }
    }
    g_bDeviceSynced = 1;
    std::atomic<bool> stop{false};
    std::atomic<int> sent{0};
    {
        const std::jthread worker = Worker(stop, sent);
        for (int i = 0; i < 200; ++i) {
            model->LoadDeviceImage(i % 2 ? image : g_LiveImage, -1);
        }
        stop = true;
    }
    EXPECT_EQ(sent, 0);
}
