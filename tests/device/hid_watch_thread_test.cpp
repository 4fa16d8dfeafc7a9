// The USB watch looks again when a device node comes or goes in the
// backend's folder, and only on a timer where that folder cannot be watched.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "device/HidWatch.h"
#include "device/LinkMessages.h"
#include "link_fixture.h"
#include "platform/core/MessageQueue.h"
#include "tests/support/simlink/TempFolder.h"
#include "wire/HidBackend.h"

namespace {

// Interfaces the test puts in and takes out, and a folder to watch.
class ListedBackend final : public HidBackend {
public:
    explicit ListedBackend(std::string folder) : m_folder(std::move(folder)) {}

    std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId,
                                         std::uint16_t version) override {
        std::lock_guard lock(m_mutex);
        std::vector<HidDeviceInfo> out;
        for (const std::string& path : m_paths) {
            out.push_back({path, vendorId, productId, version});
        }
        return out;
    }
    std::unique_ptr<HidDevice> Open(const std::string&, HidOpenError& error) override {
        error = HidOpenError::NoDevice;
        return nullptr;
    }
    std::optional<HidNodePlace> NodePlace() const override {
        return HidNodePlace{m_folder, "hidraw"};
    }
    void SetPaths(std::vector<std::string> paths) {
        std::lock_guard lock(m_mutex);
        m_paths = std::move(paths);
    }

private:
    const std::string m_folder;
    std::mutex m_mutex;  // guards m_paths: the test sets, the watch reads
    std::vector<std::string> m_paths;
};

// The changes once the watch has posted.
std::vector<std::pair<bool, std::string>> Posted(MessageQueue& owner, CHidWatch& watch) {
    if (!owner.WaitFor(WM_DEVICECHANGE, kNever)) {
        return {};
    }
    std::vector<std::pair<bool, std::string>> out;
    for (const CHidWatch::Change& c : watch.TakeChanges()) {
        out.emplace_back(c.arrived, c.path);
    }
    return out;
}

using Changes = std::vector<std::pair<bool, std::string>>;

}  // namespace

TEST(HidWatch, ANodeThatComesOrGoesIsLookedAtWithoutATimer) {
    TempFolder dev;
    ListedBackend backend(dev.path);
    backend.SetPaths({"keep"});
    MessageQueue owner;
    CHidWatch watch(backend);
    watch.Start(owner, std::chrono::hours(1));  // a timer would never tick

    std::ofstream(dev.path + "/unrelated") << "";
    backend.SetPaths({"keep", "new"});
    std::ofstream(dev.path + "/hidraw3") << "";
    EXPECT_EQ(Posted(owner, watch), (Changes{{true, "new"}}));

    backend.SetPaths({"new"});
    std::remove((dev.path + "/hidraw3").c_str());
    EXPECT_EQ(Posted(owner, watch), (Changes{{false, "keep"}}));
    watch.Stop();
    EXPECT_FALSE(watch.IsRunning());
}

TEST(HidWatch, AFolderThatCannotBeWatchedIsLookedAtOnATimer) {
    ListedBackend backend("/no/such/folder");
    MessageQueue owner;
    CHidWatch watch(backend);
    watch.Start(owner, 20ms);
    backend.SetPaths({"new"});
    EXPECT_EQ(Posted(owner, watch), (Changes{{true, "new"}}));
}
