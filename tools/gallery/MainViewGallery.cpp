// --page main: the main view as it starts with no device, the mixer button
// pressed: the header, the input-mix page in the page area and the master
// gain strip in the strip bay, 1282 x 732.
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/VeltroView.h"
#include "device/HidPathClaims.h"
#include "device/LinkOptions.h"
#include "device/ReachabilityProbe.h"
#include "doc/VeltroDoc.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/TextTable.h"
#include "tools/gallery/GalleryRegistry.h"
#include "wire/HidBackend.h"

namespace {

// Nothing to link to: no USB device, and the Wi-Fi module on no subnet, so
// nothing is ever probed.
class NoDevices final : public HidBackend {
public:
    std::vector<HidDeviceInfo> Enumerate(std::uint16_t, std::uint16_t, std::uint16_t) override {
        return {};
    }
    std::unique_ptr<HidDevice> Open(const std::string&, HidOpenError& error) override {
        error = HidOpenError::NoDevice;
        return nullptr;
    }
};

class NoModule final : public ReachabilityProbe {
public:
    bool IsOnDeviceSubnet(const std::string&) override { return false; }
    bool PingDevice(const std::string&, std::chrono::milliseconds,
                    const std::function<bool()>&) override {
        return false;
    }
};

// The view over a document and settings of its own; they outlive it.
class MainViewHost : public QWidget {
public:
    MainViewHost() {
        TheLinkOptions().deviceAddress = "127.0.0.1";
        m_settings.WriteString("DspMcu", "Language", g_bChinese ? "Chinese" : "English");
        resize(1282, 732);
        m_view = new CVeltroView(m_doc, m_settings, this,
                                 ViewLinkParts{&m_hid, &m_claims, &m_probe});
        m_view->OnInitialUpdate();
        m_view->OnCommand(2855);  // the mixer button
    }
    ~MainViewHost() override { delete m_view; }

private:
    QTemporaryDir m_lockDir;
    NoDevices m_hid;
    HidPathClaims m_claims{m_lockDir.path().toStdString()};
    NoModule m_probe;
    MemorySettingsStore m_settings;
    CVeltroDoc m_doc;
    CVeltroView* m_view = nullptr;  // a child, gone before the rest
};

const GalleryRegistration kMain("page", "main", [] {
    GalleryShow show;
    show.widget = std::make_unique<MainViewHost>();
    return show;
});

}  // namespace
