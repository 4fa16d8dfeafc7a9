/*
 * Tracks the paths of the HID devices matching CUsbLink's vendor, product and version. On each
 * tick it lists them again and diffs the list against the sorted list it already knows. It queues
 * the losses, then the arrivals, and posts WM_DEVICECHANGE so the GUI drains them with
 * TakeChanges. Ticks come from a device-node watch thread when the backend names a node place and
 * the watch opens; otherwise they come from a periodic timer.
 */
#include "device/HidWatch.h"

#include <algorithm>

#include "device/DeviceNodeWatch.h"
#include "device/LinkMessages.h"
#include "device/UsbLink.h"
#include "platform/core/MessageTarget.h"
#include "wire/HidBackend.h"

CHidWatch::CHidWatch(HidBackend& backend) : m_backend(backend) {}

CHidWatch::~CHidWatch() {
    Stop();
}

void CHidWatch::Start(MessageTarget& target, std::chrono::milliseconds period) {
    // Stopping first keeps a restart from leaving an earlier thread or timer running.
    Stop();
    // Watching first: a node that comes while the present ones are listed
    // is looked at again.
    if (const auto place = m_backend.NodePlace()) {
        auto nodes = std::make_unique<DeviceNodeWatch>(place->folder, place->prefix);
        if (nodes->IsOpen()) {
            m_nodes = std::move(nodes);
        }
    }
    // Devices present at start are only recorded and never reported as arrivals.
    m_known = Enumerate();
    if (m_nodes) {
        // target is captured by reference, so it must outlive the watching until Stop.
        m_thread = std::thread([this, &target, period] {
            for (;;) {
                const DeviceNodeWatch::Woken woken = m_nodes->Wait();
                if (woken == DeviceNodeWatch::Woken::Interrupted) {
                    return;
                }
                Tick(target);
                // A watch that failed leaves the timer's way.
                if (woken == DeviceNodeWatch::Woken::Failed && !m_nodes->Sleep(period)) {
                    return;
                }
            }
        });
        return;
    }
    m_timer.Start(period, [this, &target](const std::stop_token&) { Tick(target); });
}

void CHidWatch::Stop() {
    // The thread is interrupted before the join, because otherwise it could stay blocked in Wait.
    // m_nodes is reset only after the join, since the thread uses it.
    if (m_thread.joinable()) {
        m_nodes->Interrupt();
        m_thread.join();
    }
    m_nodes.reset();
    m_timer.Stop();
}

std::vector<CHidWatch::Change> CHidWatch::TakeChanges() {
    std::lock_guard lock(m_mutex);
    std::vector<Change> out(m_changes.begin(), m_changes.end());
    m_changes.clear();
    return out;
}

std::vector<std::string> CHidWatch::Enumerate() {
    std::vector<std::string> paths;
    for (auto& info : m_backend.Enumerate(CUsbLink::g_nHidVendorId, CUsbLink::g_nHidProductId,
                                          CUsbLink::g_nHidVersion)) {
        paths.push_back(std::move(info.path));
    }
    // Sorting lets Tick compare lists with == and diff them with set_difference.
    std::ranges::sort(paths);
    return paths;
}

void CHidWatch::Tick(MessageTarget& target) {
    std::vector<std::string> now = Enumerate();
    if (now == m_known) {
        return;
    }
    std::vector<std::string> gone;
    std::vector<std::string> came;
    // If the known list is {a, b} and the new one is {b, c}, then gone is {a} and came is {c}.
    std::ranges::set_difference(m_known, now, std::back_inserter(gone));
    std::ranges::set_difference(now, m_known, std::back_inserter(came));
    m_known = std::move(now);
    {
        std::lock_guard lock(m_mutex);
        for (auto& path : gone) {
            m_changes.push_back({false, std::move(path)});
        }
        for (auto& path : came) {
            m_changes.push_back({true, std::move(path)});
        }
    }
    // One message follows each changed tick. TakeChanges hands over everything queued, so a single
    // drain may cover several ticks.
    target.PostMessage(WM_DEVICECHANGE, 0, 0);
}
