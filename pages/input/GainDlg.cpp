/*
 * Builds the master gain strip's six controls as children of the strip and routes their
 * notifications through m_events to OnFader, OnCommand and the list handler. The fader, edit and
 * hidden spin are linked so that a level set on one is shown on the others. Each level movement,
 * dragged or typed, is only posted to the view; it is stored only when the view calls
 * StoreLevelChange. g_InputBlock and g_MasterBlock are read and written under g_ModelMutex, and
 * the widgets are updated after the lock is released. The mute key is the exception: it writes the
 * master-on byte at once.
 */
#include "pages/input/GainDlg.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <mutex>

#include "controls/BitButton.h"
#include "controls/ComBoxBtn.h"
#include "controls/ControlMessages.h"
#include "controls/DropWnd.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SystemBlocks.h"
#include "pages/input/MasterStripHost.h"
#include "pages/input/MixMessages.h"
#include "platform/core/TextTable.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramStyle.h"

namespace {

// g_MasterBlock byte: the master output on (1) or muted (0).
constexpr std::size_t kMasterOn = 6;

// Backgrounds by language and data lock.
constexpr int kBackChinese = 739;
constexpr int kBackEnglish = 1153;
// The data-locked pair; BackgroundId picks these while g_nFlags[kFlagDataLocked] is nonzero.
constexpr int kBackChineseLocked = 1211;
constexpr int kBackEnglishLocked = 1212;

// The page key's faces: unchecked normal, hover, pressed, then checked.
constexpr int kPageKeyChinese[6] = {1011, 1010, 1012, 1012, 1016, 1011};
// Same order as the Chinese set; ApplyLanguage picks one of the two by g_bChinese.
constexpr int kPageKeyEnglish[6] = {1013, 1014, 1015, 1015, 1017, 1013};

// The view's completion.
constexpr int kComboFace = 1148;
constexpr int kComboFaceHover = 1147;
constexpr int kFaderTrack = 357;
constexpr int kFaderThumb = 358;
constexpr int kFaderThumbActive = 282;
constexpr QRect kStripPlace(6, 516, CGainDlg::kWidth, CGainDlg::kHeight);

}  // namespace

// Each control is made with m_events as the target of its notifications and the strip as its
// parent, so the handlers registered below receive every control's messages by id.
CGainDlg::CGainDlg(QWidget* parent)
    : QWidget(parent),
      m_mute(new CBitButton(&m_events, kIdMute, this)),
      m_page(new CBitButton(&m_events, kIdPage, this)),
      m_edit(new CNumEdit(&m_events, kIdEdit, this)),
      m_spin(new CNumSpin(&m_events, kIdSpin, this)),
      m_fader(new CBitmapSlider(&m_events, kIdFader, this)),
      m_combo(new CComBoxBtn(&m_events, kIdCombo, this)) {
    // The strip takes the focus from its edit on Enter and Esc.
    setFocusPolicy(Qt::ClickFocus);
    resize(kWidth, kHeight);
    SetUpControls();
    PlaceControls();
    // Both the steps of a drag (MOVING) and its end (MOVED) reach OnFader; only the end moves the
    // focus to the edit.
    m_events.OnMessage(WM_SLIDER_MOVED,
                       [this](std::intptr_t w, std::intptr_t) { return OnFader(w, true); });
    m_events.OnMessage(WM_SLIDER_MOVING,
                       [this](std::intptr_t w, std::intptr_t) { return OnFader(w, false); });
    m_events.OnMessage(WM_COMMAND, [this](std::intptr_t w, std::intptr_t) {
        OnCommand(static_cast<int>(w));
    });
    // The selection is posted one-based: the first unit, selection 0, goes out as 1.
    m_events.OnMessage(WM_COMBO_SELECT, [this](std::intptr_t, std::intptr_t) -> std::intptr_t {
        Post(WM_DELAY_UNIT, m_combo->GetCurSel() + 1);
        return 1;
    });
    // The strip and the six controls, all direct children by now, get the Enter/Esc filter; a
    // child made later would not get it.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->installEventFilter(this);
    }
}

// The controls go first: they notify m_events.
CGainDlg::~CGainDlg() {
    delete m_combo;
    delete m_fader;
    delete m_spin;
    delete m_edit;
    delete m_page;
    delete m_mute;
}

// Spin, edit and fader all cover 0..kMaxLevel. The edit is the spin's buddy and is linked to the
// fader both ways, which keeps the three in step.
void CGainDlg::SetUpControls() {
    m_spin->SetBuddy(m_edit);
    m_spin->SetRange(0, kMaxLevel);
    m_edit->SetScale(1.0);
    // With scale 1 and offset 60, level 60 reads 0 dB and level 66 reads +6dB, one dB a step.
    m_edit->SetOffset(60.0);
    m_edit->SetKind(ValueKind::kGainDb, "");
    m_edit->SetLinkedSlider(m_fader);
    m_edit->setAlignment(Qt::AlignCenter);
    // 12 pixels high; the line edit's own text margins are given back, so
    // that "-59dB" fits the 31 pixels.
    m_edit->setFont(ArialFont(12));
    m_edit->setTextMargins(-2, 0, -2, 0);
    m_fader->SetRange(0, kMaxLevel, false);
    m_fader->SetMargin(33, -1, 1, 1);
    m_fader->SetLinkedEdit(m_edit);
    m_mute->SetBitmaps(1007, 1006, 1008, 1008, 1009, 1007);
    // The list is built, then hidden and disabled; it still holds the selection that GetComboSel
    // returns.
    m_combo->CreateDropList(kIdCombo);
    m_combo->SetMoveNotify(1);
    m_combo->hide();
    m_combo->setEnabled(false);
    m_page->SetBitmaps(kPageKeyChinese[0], kPageKeyChinese[1], kPageKeyChinese[2],
                       kPageKeyChinese[3], kPageKeyChinese[4], kPageKeyChinese[5]);
    m_page->hide();
    m_page->setEnabled(false);
    m_spin->hide();
}

// Template 737 at 1.25 x 1.5 pixels per unit; the fader, the keys and the
// list take their images' sizes.
void CGainDlg::PlaceControls() {
    const DialogUnits units(5, 12, m_edit->font());
    m_edit->setGeometry(units.MapRect(18, 20, 25, 9));
    m_spin->setGeometry(units.MapRect(13, 67, 11, 14));
    m_fader->setGeometry(units.MapRect(1, 37, 15, 15));
    m_combo->setGeometry(units.MapRect(12, 97, 25, 13));
    m_mute->move(units.X(16), units.Y(120));
    m_page->move(units.X(4), units.Y(1));
}

// Either may be null; Post and every host call in this file check before use.
void CGainDlg::SetMainView(MessageTarget* view, MasterStripHost* host) {
    m_view = view;
    m_host = host;
}

void CGainDlg::CompleteAsMasterStrip() {
    SetComboBitmaps(kComboFace, kComboFaceHover);
    AddComboString(QStringLiteral("毫秒"));
    AddComboString(QStringLiteral("厘米"));
    AddComboString(QStringLiteral("英寸"));
    // Selection 0 is the first string added, which the list handler posts as unit 1.
    SetComboSel(0);
    SetFaderChannelBitmap(kFaderTrack, kFaderTrack);
    SetFaderThumbBitmap(kFaderThumb, kFaderThumbActive);
    SetFaderRange(0, kMaxLevel, false);
    setGeometry(kStripPlace);
    show();
}

void CGainDlg::SetComboBitmaps(int normal, int hover) {
    m_combo->SetBitmaps(normal, hover);
}

void CGainDlg::AddComboString(const QString& text) {
    m_combo->AddString(text);
}

void CGainDlg::SetComboSel(int index) {
    m_combo->SetCurSel(index);
}

int CGainDlg::GetComboSel() const {
    return m_combo->GetCurSel();
}

void CGainDlg::ResetComboContent() {
    m_combo->ResetContent();
}

int CGainDlg::GetFaderValue() const {
    return m_fader->GetValue();
}

// The spin keeps its own position, from which the edit's Up and Down step:
// it follows the level too.
void CGainDlg::SetFaderValue(int level) {
    // Out-of-range input is clamped before any control sees it: 80 shows as 66, and -3 shows as 0
    // (OFF).
    const int shown = std::clamp(level, 0, kMaxLevel);
    m_fader->SetValue(shown);
    m_spin->SetPos(shown);
    m_edit->SetValue(shown);
}

bool CGainDlg::SetFaderChannelBitmap(int id, int activeId, bool transparent, std::uint32_t key,
                                     int keyX, int keyY) {
    return m_fader->SetBitmapChannel(id, activeId, transparent, key, keyX, keyY);
}

bool CGainDlg::SetFaderThumbBitmap(int id, int activeId, bool transparent, std::uint32_t key,
                                   int keyX, int keyY) {
    return m_fader->SetBitmapThumb(id, activeId, transparent, key, keyX, keyY);
}

void CGainDlg::SetFaderRange(int minimum, int maximum, bool redraw) {
    m_fader->SetRange(minimum, maximum, redraw);
}

void CGainDlg::SetFaderDisabledThumb(int id) {
    m_fader->SetDisabledThumb(id);
}

void CGainDlg::ApplyLanguage() {
    const int* ids = g_bChinese ? kPageKeyChinese : kPageKeyEnglish;
    m_page->SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
}

void CGainDlg::SwitchLanguage() {
    // SetBackground only stores the spare id. The paint picks its image through BackgroundId,
    // which reads g_bChinese itself, so the update() below is what shows the new language.
    SetBackground(g_bChinese ? kBackChinese : kBackEnglish);
    m_edit->UpdateLanguage();
    ApplyLanguage();
    update();
}

int CGainDlg::StoredLevelOf(int source) {
    const auto byte = MasterLevelByteOf(source);
    // MasterLevelByteOf gives an index only for a source that keeps a level. The byte is clamped,
    // so a stored 200 reads as 66.
    return byte ? std::clamp<int>(g_InputBlock[*byte], 0, kMaxLevel) : 0;
}

void CGainDlg::StoreLevelChange() {
    // The busy timer starts even when the level turns out to be unchanged and nothing is sent.
    if (m_host) {
        m_host->StartBusyTimer();
    }
    // The fader is read outside the lock; the comparison and the writes below happen under one
    // hold of g_ModelMutex.
    const int level = GetFaderValue();
    {
        std::lock_guard lock(g_ModelMutex);
        const int source = g_InputBlock[0];
        // An unchanged level leaves here: no un-mute and no send.
        if (level == StoredLevelOf(source)) {
            return;
        }
        // A source with no level byte stores nothing. With a nonzero fader level it still differs
        // from its stored 0, so it goes on to un-mute and send.
        if (const auto byte = MasterLevelByteOf(source)) {
            g_InputBlock[*byte] = static_cast<std::uint8_t>(level);
        }
        if (g_MasterBlock[kMasterOn] == 0) {
            g_MasterBlock[kMasterOn] = 1;
        }
    }
    // Widget work stays outside the lock.
    if (m_mute->GetCheck()) {
        m_mute->SetCheck(0);
    }
    if (m_host) {
        // Both blocks go: the master block for its on byte, the input block for the level.
        m_host->RequestMasterBlockSend(1);
        m_host->SendCommand(kSysInput, 0);
    }
}

// Copies the two values under the lock and sets the widgets after it. SetFaderValue posts nothing,
// so showing the stored level is never sent back as a change to store.
void CGainDlg::ShowStoredLevel() {
    int level = 0;
    bool muted = false;
    {
        std::lock_guard lock(g_ModelMutex);
        level = StoredLevelOf(g_InputBlock[0]);
        muted = g_MasterBlock[kMasterOn] == 0;
    }
    SetFaderValue(level);
    m_mute->SetCheck(muted ? 1 : 0);
}

int CGainDlg::BackgroundId() const {
    // Four backgrounds, from language and data lock: English and locked gives 1212.
    const bool locked = g_nFlags[kFlagDataLocked] != 0;
    if (g_bChinese) {
        return locked ? kBackChineseLocked : kBackChinese;
    }
    return locked ? kBackEnglishLocked : kBackEnglish;
}

std::intptr_t CGainDlg::OnFader(std::intptr_t id, bool moved) {
    // Only the fader's id is handled; every notice answers 1.
    if (id != kIdFader) {
        return 1;
    }
    const int level = m_fader->GetValue();
    // The spin follows each notice, drag steps included.
    m_spin->SetPos(level);
    if (moved) {
        m_edit->setFocus(Qt::OtherFocusReason);
    }
    // Posted for each step of a drag as well as for its end.
    Post(WM_MASTER_LEVEL_CHANGED, level);
    return 1;
}

void CGainDlg::OnCommand(int id) {
    switch (id) {
        // Typing in the edit and stepping the spin both arrive as commands and take the same path.
        case kIdEdit:
        case kIdSpin:
            OnLevelTyped();
            break;
        case kIdMute:
            OnMute();
            break;
        case kIdPage:
            OnPageKey();
            break;
        default:
            break;
    }
}

void CGainDlg::OnLevelTyped() {
    // The fader takes the edit's value directly, without SetFaderValue's clamp. The same value is
    // posted, and StoreLevelChange later reads it back from the fader.
    m_fader->SetValue(m_spin->GetBuddyValue());
    Post(WM_MASTER_LEVEL_CHANGED, m_spin->GetBuddyValue());
}

// The key never toggles itself: its check state says what the master is now.
void CGainDlg::OnMute() {
    if (m_host) {
        m_host->StartBusyTimer();
    }
    // Worked case: the key is checked (muted) and clicked, so muted becomes false, the byte is set
    // to 1 and the key is unchecked.
    const bool muted = !m_mute->GetCheck();
    {
        std::lock_guard lock(g_ModelMutex);
        g_MasterBlock[kMasterOn] = muted ? 0 : 1;
    }
    if (m_host) {
        // Only the master block is sent; the level is untouched.
        m_host->RequestMasterBlockSend(1);
    }
    m_mute->SetCheck(muted ? 1 : 0);
}

void CGainDlg::OnPageKey() {
    // Flips the key: checked gives 0 and unchecked gives 1. The message goes out before the key's
    // new state is set.
    const int shown = m_page->GetCheck() ? 0 : 1;
    Post(WM_SHOW_MIX_PAGE, shown);
    m_page->SetCheck(shown);
}

void CGainDlg::Post(std::uint32_t msg, std::intptr_t lParam) {
    // With no view set, the message is dropped.
    if (m_view) {
        m_view->PostMessage(msg, kId, lParam);
    }
}

// Enter and Esc, on the strip or any of its controls, take the focus to the
// strip (a typed level commits) and go no further.
bool CGainDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            setFocus(Qt::OtherFocusReason);
            // Returning true stops the key here, so the watched control never gets it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CGainDlg::paintEvent(QPaintEvent*) {
    // Only the image that BackgroundId picks is drawn, at the origin; the spare background set by
    // SetBackground plays no part in the paint.
    QPainter(this).drawPixmap(0, 0, ResourceStore::Instance().Bitmap(BackgroundId()));
}
