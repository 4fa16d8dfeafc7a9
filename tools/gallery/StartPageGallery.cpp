// --page caption-view: the start page, 1282 x 732, its two buttons as they
// show with no skin. --dialog connect: the link-choice dialog with the COM
// choice checked over two listed ports.
#include <memory>
#include <vector>

#include "app/CaptionView.h"
#include "app/ConnectDlg.h"
#include "image/Flags.h"
#include "platform/qt/MessageReceiver.h"
#include "tools/gallery/GalleryRegistry.h"

namespace {

const GalleryRegistration kCaptionView("page", "caption-view", [] {
    auto frame = std::make_shared<MessageReceiver>();  // takes the commands; none is handled
    GalleryShow show;
    show.widget = std::make_unique<CCaptionView>(*frame);
    show.keep = frame;
    return show;
});

const GalleryRegistration kConnect("dialog", "connect", [] {
    g_nLinkState = kLinkSerial;
    GalleryShow show;
    show.widget = std::make_unique<CConnectDlg>(nullptr, [] {
        return std::vector<ComPortInfo>{
            {"/sys/devices/pnp0/00:01/tty/ttyS0", "ttyS0", "/dev/ttyS0", false, "/dev/ttyS0"},
            {"/sys/devices/usb1/1-2/tty/ttyUSB0", "ttyUSB0", "/dev/ttyUSB0", true, "USB serial"}};
    });
    return show;
});

}  // namespace
