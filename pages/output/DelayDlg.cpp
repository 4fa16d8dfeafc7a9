/*
 * Builds a panel of three unit buttons (ms, cm, inch) that exclude one another, plus three hidden,
 * disabled buttons that run the page's map callbacks. Every button sends its command to the
 * panel's own receiver, and the lambda registered in the constructor dispatches it by id to the On
 * handlers. A unit pick updates the m_bMs, m_bCm and m_bInch flags, redraws the faces and posts
 * WM_DELAY_UNIT to the owner with the panel id and the unit. Faces and background follow
 * g_bChinese, so SetUnitsAndLanguage must be called to redraw them after it changes.
 */
#include "pages/output/DelayDlg.h"

#include <QKeyEvent>
#include <QPainter>

#include <array>

#include "controls/BitButton.h"
#include "controls/ControlMessages.h"
#include "pages/output/OutputMessages.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/TextTable.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramStyle.h"

namespace {

// Template 103's units are 1.5 pixels both ways (base units 6 x 12), the
// factors its pixel places fit.
const DialogUnits& Units() {
    static const DialogUnits units(6, 12, ArialFont(11));
    return units;
}

// paintEvent picks one of these by g_bChinese; both are listed in kArt at 93 x 111, the size the
// constructor gives the panel.
constexpr int kBackgroundChinese = 873;
constexpr int kBackgroundEnglish = 1005;

// Unit button faces: the unit's first image in each language; its normal,
// hover and pressed faces follow. The selected unit shows the pressed face
// (blue) in its normal and hover states, and the normal face when pressed.
constexpr int kUnitFacesEnglish = 4320;
// ShowUnit adds 3 per unit, so the Chinese faces run from 4330 to 4338 (ms 4330..4332, cm
// 4333..4335, inch 4336..4338) and the English ones from 4320 to 4328, the same ranges kArt lists.
constexpr int kUnitFacesChinese = 4330;

// For each hidden button id, the six SetBitmaps arguments in each language; ShowHiddenFaces picks
// the array by g_bChinese and passes its entries in order.
struct HiddenFaces {
    int id;
    std::array<int, 6> chinese;
    std::array<int, 6> english;
};
constexpr HiddenFaces kHiddenFaces[] = {
    {CDelayDlg::kResetMapId, {1166, 1167, 1168, 0, 0, 0}, {1169, 1170, 1171, 0, 0, 0}},
    {CDelayDlg::kMapLockId,
     {1146, 1150, 1156, 1160, 1161, 1146},
     {1157, 1158, 1159, 1162, 1163, 1157}},
    {CDelayDlg::kLinkId,
     {1138, 1139, 1140, 1140, 1141, 1138},
     {1142, 1143, 1144, 1144, 1145, 1142}},
};

// Template places (dialog units).
struct Place {
    int x, y;
};
constexpr Place kMsPlace{9, 16};
constexpr Place kCmPlace{9, 36};
constexpr Place kInchPlace{9, 57};
constexpr Place kResetMapPlace{11, 97};
constexpr Place kMapLockPlace{12, 105};
constexpr Place kLinkPlace{11, 108};

// Art() hands this table to the start-up check; each entry pairs an image id with the size the
// code expects of it.
constexpr ArtNeed kArt[] = {
    {ResKind::Bitmap, kBackgroundChinese, 93, 111},
    {ResKind::Bitmap, kBackgroundEnglish, 93, 111},
    {ResKind::Bitmap, 4320, 74, 22},
    {ResKind::Bitmap, 4321, 74, 22},
    {ResKind::Bitmap, 4322, 74, 22},
    {ResKind::Bitmap, 4323, 74, 22},
    {ResKind::Bitmap, 4324, 74, 22},
    {ResKind::Bitmap, 4325, 74, 22},
    {ResKind::Bitmap, 4326, 74, 22},
    {ResKind::Bitmap, 4327, 74, 22},
    {ResKind::Bitmap, 4328, 74, 22},
    {ResKind::Bitmap, 4330, 74, 22},
    {ResKind::Bitmap, 4331, 74, 22},
    {ResKind::Bitmap, 4332, 74, 22},
    {ResKind::Bitmap, 4333, 74, 22},
    {ResKind::Bitmap, 4334, 74, 22},
    {ResKind::Bitmap, 4335, 74, 22},
    {ResKind::Bitmap, 4336, 74, 22},
    {ResKind::Bitmap, 4337, 74, 22},
    {ResKind::Bitmap, 4338, 74, 22},
    // The hidden keys wear the view's key size.
    {ResKind::Bitmap, 1138, 52, 30},
    {ResKind::Bitmap, 1139, 52, 30},
    {ResKind::Bitmap, 1140, 52, 30},
    {ResKind::Bitmap, 1141, 52, 30},
    {ResKind::Bitmap, 1142, 52, 30},
    {ResKind::Bitmap, 1143, 52, 30},
    {ResKind::Bitmap, 1144, 52, 30},
    {ResKind::Bitmap, 1145, 52, 30},
    {ResKind::Bitmap, 1146, 52, 30},
    {ResKind::Bitmap, 1150, 52, 30},
    {ResKind::Bitmap, 1156, 52, 30},
    {ResKind::Bitmap, 1157, 52, 30},
    {ResKind::Bitmap, 1158, 52, 30},
    {ResKind::Bitmap, 1159, 52, 30},
    {ResKind::Bitmap, 1160, 52, 30},
    {ResKind::Bitmap, 1161, 52, 30},
    {ResKind::Bitmap, 1162, 52, 30},
    {ResKind::Bitmap, 1163, 52, 30},
    {ResKind::Bitmap, 1166, 52, 30},
    {ResKind::Bitmap, 1167, 52, 30},
    {ResKind::Bitmap, 1168, 52, 30},
    {ResKind::Bitmap, 1169, 52, 30},
    {ResKind::Bitmap, 1170, 52, 30},
    {ResKind::Bitmap, 1171, 52, 30},
};

bool IsEnterOrEscape(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

// Unit u (0 ms, 1 cm, 2 inch) selected or not, in the current language.
void ShowUnit(CBitButton& button, int u, int on) {
    // Example: Chinese, cm (u 1), selected: first is 4330 + 3 = 4333, so the button gets 4335 for
    // normal and hover and 4333 for pressed.
    const int first = (g_bChinese ? kUnitFacesChinese : kUnitFacesEnglish) + 3 * u;
    if (on) {
        button.SetBitmaps(first + 2, first + 2, first);
    } else {
        button.SetBitmaps(first, first + 1, first + 2);
    }
}

}  // namespace

std::span<const ArtNeed> CDelayDlg::Art() {
    return kArt;
}

// m_receiver is built before this body runs, so the buttons can take its address. The unit faces
// start unselected because the three flags are still 0 here, which leaves the choice of a unit to
// the caller.
CDelayDlg::CDelayDlg(MessageTarget* owner, int id, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_id(id) {
    resize(93, 111);
    setFocusPolicy(Qt::ClickFocus);
    const auto button = [this](int buttonId, const Place& place) {
        auto* b = new CBitButton(&m_receiver, buttonId, this);
        b->move(Units().X(place.x), Units().Y(place.y));
        // The panel filters each button's events, so Enter and Escape on a focused button stop in
        // eventFilter.
        b->installEventFilter(this);
        return b;
    };
    m_btnResetMap = button(kResetMapId, kResetMapPlace);
    m_btnLink = button(kLinkId, kLinkPlace);
    m_btnMapLock = button(kMapLockId, kMapLockPlace);
    m_btnMs = button(kMsId, kMsPlace);
    m_btnCm = button(kCmId, kCmPlace);
    m_btnInch = button(kInchId, kInchPlace);
    // Hidden and disabled, these buttons take no clicks, yet ShowHiddenFaces still gives them
    // faces in each language.
    for (CBitButton* hidden : {m_btnResetMap, m_btnLink, m_btnMapLock}) {
        hidden->hide();
        hidden->setEnabled(false);
    }
    // Ids other than the six are ignored, and the lParam is unused.
    m_receiver.OnMessage(WM_COMMAND, [this](std::intptr_t w, std::intptr_t) {
        switch (static_cast<int>(w)) {
            case kMsId:
                OnMs();
                break;
            case kCmId:
                OnCm();
                break;
            case kInchId:
                OnInch();
                break;
            case kResetMapId:
                OnResetMap();
                break;
            case kMapLockId:
                OnMapLock();
                break;
            case kLinkId:
                OnLRLink();
                break;
            default:
                break;
        }
    });
    SetMsButton(m_bMs);
    SetCmButton(m_bCm);
    SetInchButton(m_bInch);
    ShowHiddenFaces();
}

// Deleting the children in the body matters: QWidget's own destructor would delete them only after
// m_receiver, a member, is already gone.
CDelayDlg::~CDelayDlg() {
    // The buttons notify the receiver while they go; they go before it.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void CDelayDlg::SetMsButton(int on) {
    // Any nonzero on becomes 1, so the Selected getters return only 0 or 1.
    m_bMs = on ? 1 : 0;
    ShowUnit(*m_btnMs, 0, m_bMs);
}

void CDelayDlg::SetCmButton(int on) {
    m_bCm = on ? 1 : 0;
    ShowUnit(*m_btnCm, 1, m_bCm);
}

void CDelayDlg::SetInchButton(int on) {
    m_bInch = on ? 1 : 0;
    ShowUnit(*m_btnInch, 2, m_bInch);
}

// Redraws everything that depends on g_bChinese: the unit faces, the hidden faces, and, through
// update(), the background.
void CDelayDlg::SetUnitsAndLanguage(int ms, int cm, int inch) {
    SetMsButton(ms);
    SetCmButton(cm);
    SetInchButton(inch);
    ShowHiddenFaces();
    update();
}

void CDelayDlg::ShowHiddenFaces() {
    for (const HiddenFaces& f : kHiddenFaces) {
        CBitButton* button = f.id == kResetMapId  ? m_btnResetMap
                             : f.id == kMapLockId ? m_btnMapLock
                                                  : m_btnLink;
        const auto& ids = g_bChinese ? f.chinese : f.english;
        button->SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    }
}

// Afterwards ms is 1 and the other two are 0, whatever they were before; the post goes out even
// when ms was already selected.
void CDelayDlg::OnMs() {
    SetMsButton(1);
    if (m_bCm) {
        SetCmButton(0);
    }
    if (m_bInch) {
        SetInchButton(0);
    }
    Post(kUnitMs);
}

void CDelayDlg::OnCm() {
    SetCmButton(1);
    if (m_bMs) {
        SetMsButton(0);
    }
    if (m_bInch) {
        SetInchButton(0);
    }
    Post(kUnitCm);
}

void CDelayDlg::OnInch() {
    SetInchButton(1);
    if (m_bCm) {
        SetCmButton(0);
    }
    if (m_bMs) {
        SetMsButton(0);
    }
    Post(kUnitInch);
}

void CDelayDlg::OnResetMap() {
    if (m_mapCommands.resetMap) {
        m_mapCommands.resetMap();
    }
}

void CDelayDlg::OnMapLock() {
    // The mark's next state is read before the callback runs. Only the low byte of the result
    // counts, so 0x100 reports no change; a missing callback counts as 0, and the mark stays as it
    // is.
    const int next = m_btnMapLock->GetCheck() ? 0 : 1;
    const int result = m_mapCommands.toggleMapLock ? m_mapCommands.toggleMapLock() : 0;
    if (result & 0xFF) {
        m_btnMapLock->SetCheck(next);
    }
}

void CDelayDlg::OnLRLink() {
    const int next = m_btnLink->GetCheck() ? 0 : 1;
    const int result = m_mapCommands.toggleLink ? m_mapCommands.toggleLink() : 0;
    if (result & 0xFF) {
        m_btnLink->SetCheck(next);
    }
}

// With no owner, the unit still shows as selected, but nobody hears of it.
void CDelayDlg::Post(int unit) {
    if (m_owner) {
        m_owner->PostMessage(WM_DELAY_UNIT, m_id, unit);
    }
}

// Returning true consumes the key, so the button under the filter never sees Enter or Escape.
bool CDelayDlg::eventFilter(QObject* watched, QEvent* event) {
    if (IsEnterOrEscape(event)) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CDelayDlg::keyPressEvent(QKeyEvent* event) {
    if (IsEnterOrEscape(event)) {
        setFocus(Qt::OtherFocusReason);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CDelayDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn at the origin at its own size; the buttons are child widgets and paint over it.
    painter.drawPixmap(
        0, 0,
        ResourceStore::Instance().Bitmap(g_bChinese ? kBackgroundChinese : kBackgroundEnglish));
}
