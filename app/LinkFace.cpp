/*
 * Drives the header's link controls, which it holds by reference. The connect key's bitmaps and
 * status text follow the linked flag and g_bChinese, while the picture and progress bar are set
 * directly. Items queued by SetLinkMenu become a popup under the connect key in TrackLinkMenu.
 */
#include "app/LinkFace.h"

#include <QPoint>
#include <QString>

#include <array>
#include <string_view>

#include "app/ViewControls.h"
#include "controls/BaseTabCtrl.h"
#include "controls/BitmapSlider.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/Show_Link.h"
#include "controls/XPButton.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/core/TypedText.h"
#include "res/ProgramTexts.h"

namespace {

constexpr unsigned kProgressColour = 0x808080;
// Below the connect key, where its menu opens.
constexpr int kMenuGap = 2;

}  // namespace

void LinkFace::SetUp() {
    m_progress.SetBkColor(FromColorRef(kProgressColour));
    m_status.StartBlink();
    m_picture.Enable(false);
    SetLinkPicture(0);
}

void LinkFace::SetConnectButton(int linked) {
    m_bLinked = linked;
    // Both tables are indexed 0 when g_bChinese is clear and 1 when it is set. Each entry gives
    // the three bitmap ids passed to SetBitmaps, whose last three arguments stay 0.
    const std::array<int, 3>& ids =
        linked ? kConnectLinked[g_bChinese ? 1 : 0] : kConnectUnlinked[g_bChinese ? 1 : 0];
    m_connect.SetBitmaps(ids[0], ids[1], ids[2], 0, 0, 0);
    if (linked) {
        m_status.StopBlink();
    } else {
        m_status.StartBlink();
    }
    const std::string_view text = Tr(linked ? g_strConnected : g_strNotConnected);
    m_status.SetText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void LinkFace::SetLinkPicture(int linked) {
    const int id = linked ? kLinkPictureLinked : kLinkPictureUnlinked;
    m_picture.SetBitmapChannel(id, id);
}

void LinkFace::ResetProgress() {
    m_progress.SetPos(0);
}

void LinkFace::SetProgressRange(int upper) {
    m_progress.SetRange(0, upper);
}

void LinkFace::SetLinkMenu(std::span<const LinkMenuItem> items) {
    m_linkMenu.assign(items.begin(), items.end());
}

int LinkFace::TrackLinkMenu() {
    std::vector<MenuItem> items;
    for (const LinkMenuItem& item : m_linkMenu) {
        items.push_back(MenuItem::Command(item.id, TypedText(item.text)));
    }
    // The queue is cleared before the empty check. Each SetLinkMenu list therefore feeds at most
    // one popup, and a second call without a new list returns 0.
    m_linkMenu.clear();
    if (items.empty()) {
        return 0;
    }
    // The anchor is the key's bottom-left corner moved down kMenuGap pixels, mapped to global
    // coordinates for the popup.
    const QPoint anchor = m_connect.mapToGlobal(QPoint(0, m_connect.height() + kMenuGap));
    return Ask::Current().TrackMenu(items, anchor.x(), anchor.y());
}
