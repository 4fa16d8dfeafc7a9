/*
 * Builds the frameless preset panel from bitmap keys that all report to one MessageReceiver. Each
 * key sends WM_COMMAND with its id, and OnCommand passes that id to the handler for presets,
 * connect, lock, layout, language, minimise or close. Device notices reach the same receiver and
 * go to LightPreset and OnLinkLost. Three ints hold the state: the layout (which keys show and
 * which background paints), the lit preset key, and whether the password unlocked the panel. Key
 * faces and the background follow the global g_bChinese, so a language change reskins the keys and
 * repaints.
 */
#include "app/AddSet_Dlg.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "app/AdvancedView.h"
#include "app/Add_PW_Dlg.h"
#include "app/LanguageFaces.h"
#include "controls/BitButton.h"
#include "controls/ControlMessages.h"
#include "device/LinkMessages.h"
#include "device/ReplyMessages.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/qt/AdvancedArt.h"
#include "platform/qt/ModalDialog.h"
#include "res/ProgramTexts.h"

namespace {

namespace layout = preset_panel_layout;

// The panel's own words for a preset asked for without a link.
constexpr TextPair kTextConnectFailed{
    "Connection failure!", "连接失败  请检查USB线缆是否插好或重启计算机和设备后再尝试连接!"};

// paintEvent draws the compact background in the compact layout whatever the language, and the
// Chinese or English one in the presets layout.
constexpr int kBackgroundZh = 875;
constexpr int kBackgroundEn = 876;
constexpr int kBackgroundCompact = 877;
// Preset key n: normal, hover and lit faces at these ids + n - 1.
constexpr int kPresetFace = 8930;
constexpr int kPresetHover = 8940;
constexpr int kPresetLit = 8950;
// Faces of the worded keys.
constexpr LanguageFaces kConnectFaces{8960, 8963};  // normal, hover, linked
constexpr LanguageFaces kLockFaces{8966, 8968};     // normal, hover
constexpr LanguageFaces kPresetsFaces{8970, 8972};
constexpr LanguageFaces kCompactFaces{8974, 8976};
constexpr int kLanguageFace = 8978;  // normal, hover, Chinese, Chinese hover
constexpr int kMinimiseFace = 934;
constexpr int kMinimiseHover = 935;
constexpr int kCloseFace = 944;

}  // namespace

CAddSet_Dlg::CAddSet_Dlg(AdvancedView& view, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint),
      m_view(view) {
    // Click focus lets the panel itself hold the focus that Enter and Escape move to it.
    setFocusPolicy(Qt::ClickFocus);
    m_receiver.OnMessage(WM_COMMAND, [this](std::intptr_t id, std::intptr_t) {
        OnCommand(static_cast<int>(id));
    });
    m_receiver.OnMessage(WM_DEVICE_PRESET_READ, [this](std::intptr_t preset, std::intptr_t) {
        // Values outside 1..10 are dropped, which keeps LightPreset's index into m_btnPresets in
        // range.
        if (preset >= 1 && preset <= kPresets) {
            LightPreset(static_cast<int>(preset));
        }
    });
    m_receiver.OnMessage(WM_LINK_LOST, [this](std::intptr_t, std::intptr_t) { OnLinkLost(); });
    CreateButtons();
    installEventFilter(this);
    // Key presses reach the focused child before the panel, so each child gets the filter too;
    // this must follow CreateButtons, or the keys would not yet exist to be found.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
    OnInitDialog();
}

// The keys tell the receiver while they go: they go first.
CAddSet_Dlg::~CAddSet_Dlg() {
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void CAddSet_Dlg::CreateButtons() {
    // Each key is a child widget that reports its id to m_receiver; with no focus policy, a click
    // leaves the focus where it was.
    const auto key = [this](int id, const QRect& place) {
        auto* button = new CBitButton(&m_receiver, id, this);
        button->move(place.topLeft());
        button->resize(place.size());
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    for (int i = 0; i < kPresets; ++i) {
        // Key i (0-based) gets id kIdPresetFirst + i: preset 1 is 2822 and preset 10 is 2831, just
        // below kIdLock.
        m_btnPresets[static_cast<std::size_t>(i)] = key(kIdPresetFirst + i, layout::Preset(i));
    }
    m_btnConnect = key(kIdConnect, layout::kConnect);
    m_btnMinimise = key(kIdMinimise, layout::kMinimise);
    m_btnClose = key(kIdClose, layout::kClose);
    m_btnLock = key(kIdLock, layout::kLock);
    m_btnPresetsLayout = key(kIdPresetsLayout, layout::kPresets);
    m_btnCompactLayout = key(kIdCompactLayout, layout::kCompact);
    m_btnLanguage = key(kIdLanguage, layout::kLanguage);
}

void CAddSet_Dlg::OnInitDialog() {
    setFixedSize(layout::kSize);
    setWindowTitle(QString::fromUtf8(g_strProductName2.data(),
                                     static_cast<qsizetype>(g_strProductName2.size())));
    SkinButtons();
    // The panel opens in the compact layout.
    SetLayout(0);
}

int CAddSet_Dlg::DoModal() {
    return RunModal(*this);
}

void CAddSet_Dlg::SkinButtons() {
    for (int i = 0; i < kPresets; ++i) {
        const int lit = kPresetLit + i;
        // Preset keys have no language forms: key 3 (i 2) takes face 8932, hover 8942 and lit
        // 8952.
        m_btnPresets[static_cast<std::size_t>(i)]->SetBitmaps(
            kPresetFace + i, kPresetHover + i, kPresetHover + i, lit, lit, lit);
    }
    const int connect = kConnectFaces.Current();
    m_btnConnect->SetBitmaps(connect, connect + 1, connect + 1, connect + 2, connect + 2,
                             connect + 2);
    for (const auto& [button, faces] : {std::pair{m_btnLock, kLockFaces},
                                        std::pair{m_btnPresetsLayout, kPresetsFaces},
                                        std::pair{m_btnCompactLayout, kCompactFaces}}) {
        const int face = faces.Current();
        button->SetBitmaps(face, face + 1, face + 1);
    }
    // The language key's checked faces are the Chinese ones, so SetCheck(g_bChinese) shows the
    // current language.
    m_btnLanguage->SetBitmaps(kLanguageFace, kLanguageFace + 1, kLanguageFace + 1,
                              kLanguageFace + 2, kLanguageFace + 3, kLanguageFace + 3);
    m_btnMinimise->SetBitmaps(kMinimiseFace, kMinimiseHover, kMinimiseHover);
    m_btnClose->SetBitmaps(kCloseFace, kCloseFace, kCloseFace);
}

// Keys 7 to 10 show in neither layout: the device has no such presets.
void CAddSet_Dlg::SetLayout(int mode) {
    m_nLayout = mode ? 1 : 0;
    const bool presets = m_nLayout == 1;
    for (int i = 0; i < kPresets; ++i) {
        // In the presets layout only keys 1..6 show: i 6 (key 7) fails i < kDeviceSlots.
        m_btnPresets[static_cast<std::size_t>(i)]->setVisible(presets && i < kDeviceSlots);
    }
    m_btnCompactLayout->setVisible(presets);
    m_btnLock->setVisible(!presets);
    m_btnPresetsLayout->setVisible(!presets);
    m_btnLanguage->setVisible(!presets);
    m_btnLanguage->SetCheck(g_bChinese != 0);
    update();
}

void CAddSet_Dlg::OnCommand(int id) {
    // Ids 2822..2831 map to presets 1..10, so 2825 gives preset 4.
    if (id >= kIdPresetFirst && id < kIdPresetFirst + kPresets) {
        OnPreset(id - kIdPresetFirst + 1);
        return;
    }
    switch (id) {
        case kIdConnect:
            OnConnect();
            break;
        case kIdMinimise:
            showMinimized();
            break;
        case kIdClose:
            OnClose();
            break;
        case kIdLock:
            OnLock();
            break;
        case kIdPresetsLayout:
            SetLayout(1);
            break;
        case kIdCompactLayout:
            SetLayout(0);
            break;
        case kIdLanguage:
            OnLanguage();
            break;
        default:
            break;
    }
}

void CAddSet_Dlg::OnPreset(int preset) {
    if (!m_view.IsLinked()) {
        AfxMessageBox(Tr(kTextConnectFailed), MB_OK, g_bChinese ? -2 : -3);
        return;
    }
    // The link is checked first, so keys 7..10 pressed without a link still report the failure.
    if (preset > kDeviceSlots) {
        return;
    }
    m_view.ReadPresetFromDevice(preset, 0);
    // The key lights at once; a later WM_DEVICE_PRESET_READ for the same preset only turns it off
    // and on again.
    LightPreset(preset);
}

void CAddSet_Dlg::OnConnect() {
    // ClickConnect returns nonzero when a link is up; when none results, the lit preset goes out
    // as well.
    const int linked = m_view.ClickConnect();
    m_btnConnect->SetCheck(linked ? 1 : 0);
    if (!linked) {
        LightPreset(0);
    }
}

// The transfer window goes for good with the panel, which the view is told
// of, so no one names it any more.
void CAddSet_Dlg::OnClose() {
    if (m_view.TransferWindowShown()) {
        return;
    }
    m_view.CloseTransferWindow();
    reject();
}

void CAddSet_Dlg::OnLock() {
    // The password dialog lives on the stack for this call only, and its result is read after
    // DoModal returns. accept() ends this panel with QDialog::Accepted, which DoModal passes on.
    CAdd_PW_Dlg password(this);
    password.DoModal();
    if (password.Result()) {
        m_bUnlocked = 1;
        accept();
    }
}

void CAddSet_Dlg::OnLanguage() {
    // g_bChinese is program-wide: the keys reskin here, the view is told through SetLanguage, and
    // update() repaints the background in the new language.
    g_bChinese = g_bChinese ? 0 : 1;
    SkinButtons();
    m_btnLanguage->SetCheck(g_bChinese != 0);
    m_view.SetLanguage();
    update();
}

void CAddSet_Dlg::LightPreset(int preset) {
    // At most one preset key is checked, because the one lit before goes out first. preset must
    // lie in 0..10.
    if (m_nLitPreset > 0) {
        m_btnPresets[static_cast<std::size_t>(m_nLitPreset - 1)]->SetCheck(0);
    }
    m_nLitPreset = preset;
    if (preset > 0) {
        m_btnPresets[static_cast<std::size_t>(preset - 1)]->SetCheck(1);
    }
}

void CAddSet_Dlg::OnLinkLost() {
    m_btnConnect->SetCheck(0);
    LightPreset(0);
}

CBitButton* CAddSet_Dlg::Button(int id) const {
    // Preset ids are found by arithmetic and the other keys by asking each for its id; an unknown
    // id gives nullptr.
    if (id >= kIdPresetFirst && id < kIdPresetFirst + kPresets) {
        return m_btnPresets[static_cast<std::size_t>(id - kIdPresetFirst)];
    }
    for (CBitButton* button : {m_btnConnect, m_btnMinimise, m_btnClose, m_btnLock,
                               m_btnPresetsLayout, m_btnCompactLayout, m_btnLanguage}) {
        if (button->Id() == id) {
            return button;
        }
    }
    return nullptr;
}

void CAddSet_Dlg::paintEvent(QPaintEvent*) {
    const int background =
        m_nLayout == 0 ? kBackgroundCompact : (g_bChinese ? kBackgroundZh : kBackgroundEn);
    QPainter(this).drawPixmap(0, 0, ResourceStore::Instance().Bitmap(background));
}

// The body drags the panel.
void CAddSet_Dlg::mousePressEvent(QMouseEvent* event) {
    // startSystemMove needs the native window; without one, the press goes on to QDialog. A press
    // on a key goes to that key, not here.
    if (event->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

// No key ends the panel: Enter and Escape take the focus to it.
bool CAddSet_Dlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
                // Consuming these keys keeps QDialog's own Enter and Escape handling, which would
                // press a default button or reject, from seeing them.
                setFocus(Qt::OtherFocusReason);
                return true;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
