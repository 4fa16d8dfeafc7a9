// The settings menu's dialogs alone: --dialog boot-source, about,
// factory-reset, advanced. The dialogs that send are given a link that is
// never opened.
#include <algorithm>
#include <memory>
#include <string_view>

#include "app/CVersionDlg.h"
#include "app/DefSourceDlg.h"
#include "app/INIT.h"
#include "app/InputNoiseDlg.h"
#include "device/HidPathClaims.h"
#include "device/KTVCommand.h"
#include "device/LinkWorker.h"
#include "device/Net_Socket.h"
#include "device/SendHub.h"
#include "device/UsbLink.h"
#include "image/Flags.h"
#include "image/SystemBlocks.h"
#include "model/KTV_Data.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/NoLinkParts.h"

namespace {

// The send functions over a link that is never opened.
struct IdleLink {
    NoDevices hid;
    NoModule probe;
    HidPathClaims claims;
    CKTVCommand command;
    CKTV_Data model;
    CUsbLink usb{hid, claims};
    CNet_Socket net{probe};
    CLinkWorker worker{command, model, usb, net};
    CSendHub hub{command, model, worker, usb};
};

template <class Dialog, class... Args>
GalleryShow Show(std::shared_ptr<void> keep, Args&&... args) {
    GalleryShow show;
    show.widget = std::make_unique<Dialog>(std::forward<Args>(args)...);
    show.keep = std::move(keep);
    return show;
}

void SetText(std::span<std::uint8_t> field, std::string_view text) {
    std::fill(field.begin(), field.end(), 0);
    std::copy_n(text.begin(), std::min(text.size(), field.size()), field.begin());
}

const GalleryRegistration kBootSource("dialog", "boot-source", [] {
    auto link = std::make_shared<IdleLink>();
    g_OptionBlock[1] = 1;  // Hi.Level
    return Show<CDefSourceDlg>(link, link->hub);
});

const GalleryRegistration kAbout("dialog", "about", [] {
    // As linked to a device that sent its label and serial number.
    g_nLinkState = kLinkUsb;
    SetText(g_VersionBlock, "DOVO-DI2.00");
    SetText(std::span(g_DeviceInfoBlock).subspan(8), "VT12-2024-000731");
    return Show<CCVersionDlg>(nullptr);
});

const GalleryRegistration kFactoryReset("dialog", "factory-reset",
                                        [] { return Show<CINIT>(nullptr); });

const GalleryRegistration kAdvanced("dialog", "advanced", [] {
    auto link = std::make_shared<IdleLink>();
    g_OptionBlock[5] = 2;
    g_OptionBlock[6] = 30;
    g_OptionBlock[7] = 12;
    return Show<CInputNoiseDlg>(link, link->hub);
});

}  // namespace
