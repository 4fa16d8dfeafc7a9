// --page main: the main view as it starts with no device: the header, the
// empty page area and the strip bay, 1282 x 732. --page preset-menu and
// --page settings-menu: the same with the menu of button 8801 or 8802 open
// under it, as a press opens it.
#include <QMenu>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/VeltroView.h"
#include "controls/ControlMessages.h"
#include "device/HidPathClaims.h"
#include "device/LinkOptions.h"
#include "device/ReachabilityProbe.h"
#include "doc/VeltroDoc.h"
#include "platform/core/Ask.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/TextTable.h"
#include "platform/qt/QtAsk.h"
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
    }
    ~MainViewHost() override { delete m_view; }

    CVeltroView& View() const { return *m_view; }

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

// Opens a menu as the program's ask does (the same QMenu, filled the same
// way, at the same point) but does not wait in it: the menu stays up over
// the view for the picture, and nothing is chosen.
class PopupAsk final : public Ask {
public:
    PopupAsk() { Ask::Install(this); }
    ~PopupAsk() override { Ask::Install(nullptr); }
    PopupAsk(const PopupAsk&) = delete;
    PopupAsk& operator=(const PopupAsk&) = delete;

    int MessageBox(std::string_view, unsigned type, int) override { return DefaultAnswer(type); }
    int TrackMenu(const std::vector<MenuItem>& items, int x, int y) override {
        m_menu = std::make_unique<QMenu>();
        QtAsk::FillMenu(*m_menu, items);
        m_menu->popup(QPoint(x, y));
        return 0;
    }
    QMenu* Menu() const { return m_menu.get(); }

private:
    std::unique_ptr<QMenu> m_menu;
};

// The main view with the menu of button open, pressed as the user does.
GalleryShow ViewWithMenu(int button) {
    GalleryShow show;
    auto host = std::make_unique<MainViewHost>();
    CVeltroView& view = host->View();
    show.widget = std::move(host);
    auto ask = std::make_shared<PopupAsk>();
    show.afterShown = [&view, ask, button](GalleryShow& shown) {
        view.Receiver().SendMessage(WM_COMMAND, button, 0);
        shown.popups.emplace_back(ask->Menu());
    };
    show.keep = ask;
    return show;
}

const GalleryRegistration kPresetMenu("page", "preset-menu", [] { return ViewWithMenu(8801); });
const GalleryRegistration kSettingsMenu("page", "settings-menu",
                                        [] { return ViewWithMenu(8802); });

}  // namespace
