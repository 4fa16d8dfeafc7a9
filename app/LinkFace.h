#pragma once

#include <span>
#include <vector>

#include "device/LinkView.h"

class CBitmapSlider;
class CGradientProgressCtrl;
class CShow_Link;
class CXPButton;

// What the header shows of the link: the connect key's faces, the blinking
// link-status text, the link picture, the view's progress bar and the
// connect key's menu of devices. The link controller tells the view, the
// view tells the face. GUI thread.
class LinkFace {
public:
    // Not owned; each outlives the face.
    LinkFace(CXPButton& connect, CShow_Link& status, CBitmapSlider& picture,
             CGradientProgressCtrl& progress)
        : m_connect(connect), m_status(status), m_picture(picture), m_progress(progress) {}
    LinkFace(const LinkFace&) = delete;
    LinkFace& operator=(const LinkFace&) = delete;

    // Unlinked faces, the status blinking, the progress bar's colour.
    void SetUp();
    // The connect key and the status text, linked or not, in the language.
    void SetConnectButton(int linked);
    // The last connect face again, in the language of g_bChinese.
    void ApplyLanguage() { SetConnectButton(m_bLinked); }
    void SetLinkPicture(int linked);
    void ResetProgress();
    void SetProgressRange(int upper);
    // The devices the menu offers next.
    void SetLinkMenu(std::span<const LinkMenuItem> items);
    // The menu under the connect key: the chosen item's id, 0 for none (or
    // no items). The items are used once.
    int TrackLinkMenu();

private:
    CXPButton& m_connect;
    CShow_Link& m_status;
    CBitmapSlider& m_picture;
    CGradientProgressCtrl& m_progress;
    std::vector<LinkMenuItem> m_linkMenu;
    int m_bLinked = 0;  // the face SetConnectButton showed last
};
