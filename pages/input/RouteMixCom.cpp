#include "pages/input/RouteMixCom.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <mutex>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ControlMessages.h"
#include "controls/LoadScope.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/DefaultMix.h"
#include "model/KTV_OutData.h"
#include "pages/input/MixSources.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramStyle.h"

namespace {

// Where a row's controls stand in the column's template, in dialog units:
// key y, edit y, fader y, spin y and spin width. The x places do not fit the
// column (see PlaceRow).
struct RowPlace {
    int buttonY;
    int editY;
    int faderY;
    int spinY;
    int spinWidth;
};
constexpr std::array<RowPlace, CRouteMixCom::kRows> kPlaces{{
    {4, 3, 3, 8, 7},
    {21, 20, 20, 23, 7},
    {40, 40, 39, 38, 9},
    {57, 56, 56, 53, 9},
    {76, 76, 74, 76, 9},
    {93, 93, 92, 91, 9},
    {112, 111, 110, 112, 9},
    {129, 128, 128, 134, 9},
    {149, 149, 147, 150, 9},
    {167, 167, 166, 166, 9},
    {186, 187, 185, 182, 9},
    {203, 203, 201, 202, 9},
    {223, 223, 222, 219, 9},
    {241, 241, 240, 236, 9},
    {262, 262, 261, 253, 9},
    {280, 279, 278, 269, 9},
}};
constexpr int kEditHeightUnits = 12;
constexpr int kSpinHeightUnits = 10;

// The key, the edit and the fader side by side fill the 92 pixels: the key's
// image keeps its size, the edit takes what its widest text needs and the
// fader the rest (see PlaceRow).
constexpr int kButtonX = 0;
constexpr int kButtonWidth = 22;
constexpr int kEditX = kButtonX + kButtonWidth;

// Images of the two skins.
struct Skin {
    int background;
    std::array<int, 4> channels;  // Hi.Level rows, AUX, S/PDIF, Bluetooth
    int thumb;
    int activeThumb;
    std::array<int, 6> keys;  // unchecked normal, hover, pressed, then checked
};
constexpr Skin kLit{1172, {1182, 1183, 1184, 1185}, 1099, 1100,
                    {1223, 1221, 1222, 1222, 1222, 1223}};
constexpr Skin kPlain{995, {1096, 1095, 1097, 1098}, 1192, 1192,
                      {1220, 1218, 1219, 1219, 1219, 1220}};

int ChannelGroup(int row) {
    if (row <= 10) {
        return 0;
    }
    return (row - 11) / 2 + 1;
}

constexpr int kFaderMargins[4] = {2, 2, 1, 2};

// The line edit's own margin left and right of its text, which the row edits
// give back: their whole width is text.
constexpr int kLineEditMargin = 2;
// Besides its text the line edit needs a pixel for the caret and one it keeps
// free after the text; with less it scrolls the text and cuts a digit.
constexpr int kCaretRoom = 2;

// The level edit's width: its widest text, "100", in the rows' font, and the
// caret's room.
int LevelEditWidth() {
    return QFontMetrics(g_fontText14).horizontalAdvance(QStringLiteral("100")) + kCaretRoom;
}

}  // namespace

CRouteMixCom::RowIds CRouteMixCom::IdsOf(int row) {
    if (row <= 9) {
        const int d = 2 * (row - 1);
        return {2819 + d, 2818 + d, 2837 + d, 2838 + d};
    }
    if (row == 10) {
        return {2857, 2836, 2855, 2856};
    }
    const int d = 4 * (row - 11);
    return {2861 + d, 2860 + d, 2858 + d, 2859 + d};
}

QRect CRouteMixCom::RowBand(int row) {
    const DialogUnits units(5, 12, g_fontText14);
    const QRect edit =
        units.MapRect(0, kPlaces[static_cast<std::size_t>(row - 1)].editY, 0, kEditHeightUnits);
    return {0, edit.y(), kWidth, edit.height()};
}

CRouteMixCom::CRouteMixCom(MessageTarget* page, QWidget* parent) : QWidget(parent), m_page(page) {
    // The column takes the focus from an edit, so that the edit commits.
    setFocusPolicy(Qt::ClickFocus);
    resize(kWidth, kHeight);
    for (int k = 1; k <= kRows; ++k) {
        const RowIds ids = IdsOf(k);
        Row& row = m_rows[static_cast<std::size_t>(k - 1)];
        row.button = new CBitButton(&m_events, ids.button, this);
        row.edit = new CNumEdit(&m_events, ids.edit, this);
        row.fader = new CBitmapSlider(&m_events, ids.fader, this);
        row.spin = new CNumSpin(&m_events, ids.spin, this);
        row.spin->hide();
        for (QWidget* w : {static_cast<QWidget*>(row.button), static_cast<QWidget*>(row.edit),
                           static_cast<QWidget*>(row.fader), static_cast<QWidget*>(row.spin)}) {
            w->installEventFilter(this);
        }
    }
    installEventFilter(this);
    m_events.OnMessage(WM_COMMAND, [this](std::intptr_t w, std::intptr_t) {
        OnCommand(static_cast<int>(w));
    });
    const auto fader = [this](std::intptr_t w, std::intptr_t) -> std::intptr_t {
        OnFaderChange(static_cast<int>(w));
        return 1;
    };
    m_events.OnMessage(WM_SLIDER_MOVING, fader);
    m_events.OnMessage(WM_SLIDER_MOVED, fader);
}

// The controls go first: they notify m_events, which the column's members
// take with them.
CRouteMixCom::~CRouteMixCom() {
    for (Row& row : m_rows) {
        delete row.button;
        delete row.edit;
        delete row.fader;
        delete row.spin;
    }
}

void CRouteMixCom::SetOutput(int output, CKTV_OutData* model) {
    m_nOutput = output;
    m_model = model;
}

void CRouteMixCom::SetupControls() {
    const int faderWidth = kWidth - kEditX - LevelEditWidth();
    for (const Row& row : m_rows) {
        row.fader->SetChannelWidth(faderWidth);
    }
    SetToolTips();
    UpdateSelectionSkin();
    for (int k = 1; k <= kRows; ++k) {
        SetUpRow(k);
        PlaceRow(k);
    }
    m_ref = {m_nOutput, 0};
}

void CRouteMixCom::SetUpRow(int k) {
    const Row& row = RowAt(k);
    row.spin->SetBuddy(row.edit);
    row.spin->SetRange(0, kMaxLevel);
    row.edit->SetScale(1.0);
    row.edit->SetKind(ValueKind::kMixLevel, "");
    row.edit->SetLinkedSlider(row.fader);
    row.edit->SetCurrentColumn(IsLit());
    row.edit->setFont(g_fontText14);
    row.edit->setAlignment(Qt::AlignCenter);
    row.edit->setTextMargins(-kLineEditMargin, 0, -kLineEditMargin, 0);
    row.fader->SetValueKind(ValueKind::kMixLevel);
    row.fader->SetVertical(false);
    row.fader->SetRange(0, kMaxLevel, false);
    row.fader->SetMoveNotify(true);
    row.fader->SetMargin(kFaderMargins[0], kFaderMargins[1], kFaderMargins[2], kFaderMargins[3]);
    row.fader->SetLinkedEdit(row.edit);
}

// Template 966's rows stand at 1.5 pixels per unit down the column; the page
// draws each label level with its row. Across, its key, edit and fader would need 153 pixels of
// the column's 92: they keep their order, the key its image's size, the edit
// the width of "100" and the fader, its track shortened in the middle, the
// rest. The hidden spin sits at the right edge.
void CRouteMixCom::PlaceRow(int k) {
    const DialogUnits units(5, 12, g_fontText14);
    const RowPlace& place = kPlaces[static_cast<std::size_t>(k - 1)];
    const Row& row = RowAt(k);
    const int editWidth = LevelEditWidth();
    row.button->move(kButtonX, units.Y(place.buttonY));
    const QRect band = RowBand(k);
    row.edit->setGeometry(kEditX, band.y(), editWidth, band.height());
    row.fader->move(kEditX + editWidth, units.Y(place.faderY));
    const QRect spin = units.MapRect(0, place.spinY, place.spinWidth, kSpinHeightUnits);
    row.spin->setGeometry(kWidth - spin.width(), spin.y(), spin.width(), spin.height());
}

void CRouteMixCom::SetToolTips() {
    for (int k = 1; k <= kRows; ++k) {
        const QString name = QString::fromUtf8(Tr(kMixSourceNames[static_cast<std::size_t>(k - 1)]));
        RowAt(k).edit->setToolTip(name);
        RowAt(k).fader->setToolTip(name);
    }
}

void CRouteMixCom::ApplyLanguage() {
    SetToolTips();
}

bool CRouteMixCom::IsLit() const {
    return m_nOutput == g_nCurOutput;
}

void CRouteMixCom::UpdateSelectionSkin() {
    const Skin& skin = IsLit() ? kLit : kPlain;
    for (int k = 1; k <= kRows; ++k) {
        const Row& row = RowAt(k);
        const int channel = skin.channels[static_cast<std::size_t>(ChannelGroup(k))];
        row.fader->SetBitmapChannel(channel, channel);
        row.fader->SetBitmapThumb(skin.thumb, skin.activeThumb);
        const auto& keys = skin.keys;
        row.button->SetBitmaps(keys[0], keys[1], keys[2], keys[3], keys[4], keys[5]);
        row.edit->SetCurrentColumn(IsLit());
    }
    update();
}

void CRouteMixCom::ResetFaderThumbs() {
    for (int k = 1; k <= kRows; ++k) {
        RowAt(k).fader->SetBitmapChannel(0, 0);
        RowAt(k).fader->SetBitmapThumb(0, 0);
    }
}

void CRouteMixCom::ReloadValues() {
    std::array<int, kRows> levels{};
    {
        std::lock_guard lock(g_ModelMutex);
        for (int k = 1; k <= kRows; ++k) {
            levels[static_cast<std::size_t>(k - 1)] = m_model ? m_model->GetMixIn(k) : 0;
        }
    }
    const LoadScope scope;
    // The faders paint at once when their value is set; the column is
    // repainted once instead, after all sixteen rows.
    setUpdatesEnabled(false);
    for (int k = 1; k <= kRows; ++k) {
        const int raw = levels[static_cast<std::size_t>(k - 1)];
        const int level = std::clamp(raw, 0, kMaxLevel);
        m_remembered[static_cast<std::size_t>(k - 1)] = level;
        const Row& row = RowAt(k);
        row.spin->SetPos(raw);  // a level out of range is limited here, and told once
        row.edit->SetValue(level);
        row.fader->SetValue(level);
        row.button->SetCheck(level);
    }
    setUpdatesEnabled(true);
    update();
}

void CRouteMixCom::ApplyPositionMix(int code) {
    if (static_cast<unsigned>(code) < g_DefaultMix.size()) {
        const MixLevels& mix = g_DefaultMix[static_cast<std::size_t>(code)];
        std::copy(mix.begin(), mix.end(), m_remembered.begin());
    }
    // All rows reach the model under one lock, so that the worker's change
    // poller, which takes the lock, sends each mix group once with every
    // level of the position rather than half of them.
    {
        std::lock_guard lock(g_ModelMutex);
        for (int k = 1; k <= kRows; ++k) {
            StoreLevel(k, RememberedLevel(k));
        }
    }
    for (int k = 1; k <= kRows; ++k) {
        const int level = RememberedLevel(k);
        ShowLevel(k, level);
        RowAt(k).button->SetCheck(level);
    }
}

int CRouteMixCom::SwitchFromStrip(int row, int on) {
    if (row < 1 || row > kRows) {
        return -1;
    }
    if (!on) {
        ShowLevel(row, 0);
        return 0;
    }
    int& remembered = m_remembered[static_cast<std::size_t>(row - 1)];
    if (remembered == 0) {
        remembered = kMaxLevel;
    }
    ShowLevel(row, remembered);
    return remembered;
}

int CRouteMixCom::RememberedLevel(int row) const {
    return m_remembered[static_cast<std::size_t>(row - 1)];
}

CNumEdit& CRouteMixCom::Edit(int row) const {
    return *RowAt(row).edit;
}

CNumSpin& CRouteMixCom::Spin(int row) const {
    return *RowAt(row).spin;
}

CBitmapSlider& CRouteMixCom::Fader(int row) const {
    return *RowAt(row).fader;
}

CBitButton& CRouteMixCom::Button(int row) const {
    return *RowAt(row).button;
}

const CRouteMixCom::Row& CRouteMixCom::RowAt(int row) const {
    return m_rows[static_cast<std::size_t>(row - 1)];
}

int CRouteMixCom::RowOfEdit(int id) const {
    for (int k = 1; k <= kRows; ++k) {
        if (IdsOf(k).edit == id) {
            return k;
        }
    }
    return 0;
}

int CRouteMixCom::RowOfSpin(int id) const {
    for (int k = 1; k <= kRows; ++k) {
        if (IdsOf(k).spin == id) {
            return k;
        }
    }
    return 0;
}

int CRouteMixCom::RowOfFader(int id) const {
    for (int k = 1; k <= kRows; ++k) {
        if (IdsOf(k).fader == id) {
            return k;
        }
    }
    return 0;
}

int CRouteMixCom::RowOfButton(int id) const {
    for (int k = 1; k <= kRows; ++k) {
        if (IdsOf(k).button == id) {
            return k;
        }
    }
    return 0;
}

void CRouteMixCom::OnCommand(int id) {
    if (const int k = RowOfEdit(id)) {
        OnEditChange(k);
    } else if (const int k = RowOfSpin(id)) {
        OnSpinChange(k);
    } else if (const int k = RowOfFader(id)) {
        Post(WM_MIX_ROW_HIGHLIGHT, k, 0);  // the fader was pressed
    } else if (const int k = RowOfButton(id)) {
        OnToggle(k);
    }
}

void CRouteMixCom::OnEditChange(int k) {
    Post(WM_MIX_ROW_HIGHLIGHT, k, 0);
    const Row& row = RowAt(k);
    const int v = row.edit->GetValue();
    row.spin->SetPos(v);
    row.fader->SetValue(v);
    WriteLevel(k, v);
    row.button->SetCheck(v);
    m_remembered[static_cast<std::size_t>(k - 1)] = v;
    PostValue(k, v);
}

// A step keeps the key as it is.
void CRouteMixCom::OnSpinChange(int k) {
    const Row& row = RowAt(k);
    const int v = row.spin->GetBuddyValue();
    row.edit->SetValue(v);
    row.fader->SetValue(v);
    m_remembered[static_cast<std::size_t>(k - 1)] = v;
    WriteLevel(k, v);
    PostValue(k, v);
}

void CRouteMixCom::OnFaderChange(int id) {
    const int k = RowOfFader(id);
    if (k == 0) {
        return;
    }
    const Row& row = RowAt(k);
    const int v = row.fader->GetValue();
    row.edit->SetValue(v);
    row.spin->SetPos(v);
    WriteLevel(k, v);
    row.button->SetCheck(v);
    m_remembered[static_cast<std::size_t>(k - 1)] = v;
    PostValue(k, v);
}

// The key never toggles itself: its check state says what the row is now.
void CRouteMixCom::OnToggle(int k) {
    const Row& row = RowAt(k);
    int& remembered = m_remembered[static_cast<std::size_t>(k - 1)];
    if (row.button->GetCheck()) {
        remembered = row.spin->GetPos();
        ShowLevel(k, 0);
        WriteLevel(k, 0);
        row.button->SetCheck(0);
        return;
    }
    if (remembered == 0) {
        remembered = kMaxLevel;
    }
    ShowLevel(k, remembered);
    WriteLevel(k, remembered);
    row.button->SetCheck(1);
}

void CRouteMixCom::OnSelectClick() {
    if (m_nOutput == g_nCurOutput) {
        return;
    }
    Post(WM_MIX_STRIP_SELECT, m_nOutput, 0);
    Post(WM_MIX_ROW_HIGHLIGHT, 0, 0);
}

void CRouteMixCom::ShowLevel(int k, int level) {
    const Row& row = RowAt(k);
    row.spin->SetPos(level);
    row.edit->SetValue(level);
    row.fader->SetValue(level);
}

void CRouteMixCom::WriteLevel(int k, int level) {
    if (level == std::clamp(ModelLevel(k), 0, kMaxLevel)) {
        return;
    }
    StoreLevel(k, level);
}

void CRouteMixCom::StoreLevel(int k, int level) {
    if (m_model) {
        m_model->SetMixIn(k, level);
    }
}

int CRouteMixCom::ModelLevel(int k) const {
    if (!m_model) {
        return 0;
    }
    std::lock_guard lock(g_ModelMutex);
    return m_model->GetMixIn(k);
}

void CRouteMixCom::PostValue(int k, int level) {
    m_ref.row = k;
    Post(WM_MIX_STRIP_VALUE, reinterpret_cast<std::intptr_t>(&m_ref), level);
}

void CRouteMixCom::Post(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) {
    if (m_page) {
        m_page->PostMessage(msg, wParam, lParam);
    }
}

// Every press in the column first selects its output and takes the focus
// (an edit that loses it commits its typed value), then reaches its control.
// A fader that does not hold the focus takes it itself, so that it knows
// where its thumb stood before a commit moved it (see CBitmapSlider). Enter
// and Esc also take the focus and go on; Tab takes it and stops there.
bool CRouteMixCom::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                OnSelectClick();
                if (!TakesFocusItself(watched)) {
                    setFocus(Qt::MouseFocusReason);
                }
            }
            return false;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                setFocus(Qt::OtherFocusReason);
                return false;
            }
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                setFocus(Qt::OtherFocusReason);
                return true;
            }
            return false;
        }
        default:
            return QWidget::eventFilter(watched, event);
    }
}

bool CRouteMixCom::TakesFocusItself(const QObject* watched) const {
    for (const Row& row : m_rows) {
        if (watched == row.fader) {
            return row.fader->IsFaderEnabled() && !row.fader->hasFocus();
        }
    }
    return false;
}

void CRouteMixCom::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, ResourceStore::Instance().Bitmap(IsLit() ? kLit.background
                                                                             : kPlain.background));
}
