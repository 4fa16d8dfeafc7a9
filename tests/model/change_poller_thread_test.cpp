#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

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

// The GUI makes one mark at a time, each as soon as the one before has gone
// out, so marks land between any two of the worker's polls, on channels early
// and late in the walk. A poll that starts after a mark and sends nothing has
// lost it.
TEST_F(ChangePollerThreadTest, EveryMarkIsSentByThePollAfterIt) {
    struct Mark {
        std::function<void(CKTV_Data&, int)> edit;
        std::string sent;
    };
    const std::vector<Mark> marks = {
        {[](CKTV_Data& m, int v) { m.GetOutData(11)->GetBand(30)->SetGainCode(v % 400); },
         "4/11/30"},
        {[](CKTV_Data& m, int v) { m.GetMusicData(0)->SetOn(v % 2); }, "3/0/31"},
        {[](CKTV_Data& m, int v) { m.GetOutData(11)->SetGain(v % 600); }, "4/11/31"},
        {[](CKTV_Data& m, int v) { m.GetMusicData(0)->GetBand(0)->SetGainCode(v % 400); },
         "3/0/0"},
        {[](CKTV_Data& m, int v) { m.GetOutData(10)->SetLimitThreshold(v % 420); }, "4/10/35"},
        {[](CKTV_Data& m, int v) { m.GetMusicData(3)->SetThreshold(v % 100); }, "3/3/33"},
        {[](CKTV_Data& m, int v) { m.GetOutData(0)->SetMixIn(3, v % 101); }, "4/0/33"},
        {[](CKTV_Data& m, int v) { m.GetOutData(11)->SetMixIn(14, v % 101); }, "4/11/34"},
        {[](CKTV_Data& m, int v) { m.GetOutData(6)->SetName(std::to_string(v % 7)); }, "4/6/36"},
        {[](CKTV_Data& m, int v) { m.GetOutData(11)->GetHPF()->SetFrequency(20 + v % 1000, 1); },
         "4/11/32"},
    };
    constexpr int kMarks = 3000;
    g_bDeviceSynced = 1;
    std::atomic<int> made{0};
    std::atomic<int> sent{0};
    std::atomic<int> lost{0};
    std::atomic<bool> stop{false};
    std::vector<std::string> got;  // the worker's until it is joined
    {
        const std::jthread worker([&] {
            while (!stop) {
                const int before = made.load();
                const std::string d = Describe(Poll());
                if (d != "idle") {
                    got.push_back(d);
                    ++sent;
                } else if (before > sent.load()) {
                    lost = before;
                }
            }
        });
        for (int i = 1; i <= kMarks && lost == 0; ++i) {
            {
                std::lock_guard lock(g_ModelMutex);
                marks[static_cast<std::size_t>(i) % marks.size()].edit(*model, i);
            }
            made = i;
            while (sent < i && lost == 0) {
                std::this_thread::yield();
            }
        }
        stop = true;
    }
    EXPECT_EQ(lost, 0) << "mark " << lost << " was never sent";
    std::vector<std::string> expected;
    for (int i = 1; i <= made; ++i) {
        expected.push_back(marks[static_cast<std::size_t>(i) % marks.size()].sent);
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(Describe(Poll()), "idle");
}
