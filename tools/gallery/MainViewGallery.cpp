// --page main: the main view as it starts with no device, the mixer button
// pressed: the header, the input-mix page in the page area and the master
// gain strip in the strip bay, 1282 x 732. --page main-output: as it starts,
// the output page in the page area and the twelve output strips;
// main-output-locked: the start-up map locked; main-position-menu: output 1's
// position menu open over it. --page preset-menu and --page settings-menu:
// the main view with the menu of button 8801 or 8802 open under it, as a
// press opens it. --dialog firmware: the firmware update dialog over the
// link of a main view that is not shown.
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/UpgradeDlg.h"
#include "app/VeltroView.h"
#include "controls/ControlMessages.h"
#include "device/HidPathClaims.h"
#include "device/LinkController.h"
#include "device/LinkOptions.h"
#include "doc/VeltroDoc.h"
#include "image/SpeakerPos.h"
#include "model/ModelGlobals.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/TextTable.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/NoLinkParts.h"
#include "tools/gallery/OpenMenuAsk.h"

namespace {

// The view over a document and settings of its own; they outlive it.
// prepare acts on the started view.
class MainViewHost : public QWidget {
public:
    explicit MainViewHost(const std::function<void(CVeltroView&)>& prepare) {
        TheLinkOptions().SetStartAddress("127.0.0.1");
        m_settings.WriteString("DspMcu", "Language", g_bChinese ? "Chinese" : "English");
        resize(1282, 732);
        m_view = new CVeltroView(m_doc, m_settings, this,
                                 ViewLinkParts{&m_hid, &m_claims, &m_probe});
        m_view->OnInitialUpdate();
        prepare(*m_view);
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

GalleryShow ShowView(const std::function<void(CVeltroView&)>& prepare) {
    GalleryShow show;
    show.widget = std::make_unique<MainViewHost>(prepare);
    return show;
}

const GalleryRegistration kMain("page", "main", [] {
    return ShowView([](CVeltroView& view) { view.OnCommand(2855); });  // the mixer button
});

const GalleryRegistration kMainOutput("page", "main-output",
                                      [] { return ShowView([](CVeltroView&) {}); });

const GalleryRegistration kMainOutputLocked("page", "main-output-locked", [] {
    return ShowView([](CVeltroView& view) {
        g_bOutputMapLocked = 1;
        view.ApplyMapLock();
    });
});

const GalleryRegistration kMainPositionMenu("page", "main-position-menu", [] {
    GalleryShow show = ShowView([](CVeltroView&) {});
    show.afterShown = [](GalleryShow& shown) {
        OpenMenuAsk ask(shown);
        static_cast<MainViewHost&>(*shown.widget).View().Strip(0).OnPositionButton();
    };
    return show;
});

// The main view with the menu of button open, pressed as the user does.
GalleryShow ViewWithMenu(int button) {
    GalleryShow show = ShowView([](CVeltroView&) {});
    show.afterShown = [button](GalleryShow& shown) {
        OpenMenuAsk ask(shown, {});
        static_cast<MainViewHost&>(*shown.widget).View().Receiver().SendMessage(WM_COMMAND, button, 0);
    };
    return show;
}

const GalleryRegistration kPresetMenu("page", "preset-menu", [] { return ViewWithMenu(8801); });
const GalleryRegistration kSettingsMenu("page", "settings-menu",
                                        [] { return ViewWithMenu(8802); });

// The firmware update dialog in a window of its size, over the link of a
// view that is not shown; the dialog goes before the view.
class FirmwareDialogHost final : public QWidget {
public:
    FirmwareDialogHost() : m_view([](CVeltroView&) {}) {
        m_dialog =
            new CUpgradeDlg(m_view.View().Controller().UpdateLink(), m_view.View().Folders(), this);
        m_dialog->setWindowFlags(Qt::Widget);
        resize(m_dialog->size());
    }
    ~FirmwareDialogHost() override { delete m_dialog; }

private:
    MainViewHost m_view;
    CUpgradeDlg* m_dialog = nullptr;  // a child
};

const GalleryRegistration kFirmware("dialog", "firmware", [] {
    GalleryShow show;
    show.widget = std::make_unique<FirmwareDialogHost>();
    return show;
});

}  // namespace
