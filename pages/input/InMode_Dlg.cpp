/*
 * Builds the input-mode strip from one table of eleven keys, giving each key its id, mode, place,
 * starting visibility and pictures. The keys are kept in that table's order, so Key and ModeOfKey
 * can find a key by its id. Two fixed tables turn a mode and a layout into the key to mark or
 * unmark. A click reaches m_receiver, which hands it to OnModeButton.
 */
#include "pages/input/InMode_Dlg.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <iterator>
#include <utility>

#include "controls/BtnPng.h"
#include "controls/ControlMessages.h"
#include "model/ModelGlobals.h"
#include "pages/input/InputMessages.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramStyle.h"

namespace {

// The strip's template: 601 x 112 units at base units 6 x 12 (1.5 pixels a
// unit each way), which lays the keys out at the sizes of their pictures.
const DialogUnits& StripUnits() {
    // Made once on first use and shared by every strip.
    static const DialogUnits units(6, 12, ArialFont(11));
    return units;
}
constexpr int kTemplateWidth = 601;
constexpr int kTemplateHeight = 112;

// One key: its id and mode, its place in units, whether the template shows
// it, its pictures (normal, hover, pressed; every checked state the pressed
// one) and the Chinese set's first id (0: none; + 1 hover, + 2 the rest).
struct KeyRow {
    int id;
    int mode;
    int x, y;
    bool shown;
    int png;
    int chinese;
};
// Several keys share a mode: 2706, 2710 and 2713 all choose mode 3, one in each layout.
constexpr std::array<KeyRow, CInMode_Dlg::kKeys> kKeyRows = {{
    {CInMode_Dlg::kPhone, 2, 501, 31, true, 688, 4454},
    {CInMode_Dlg::kAux1Of6, 3, 191, 31, false, 670, 4445},
    {CInMode_Dlg::kAux2Of6, 4, 402, 92, false, 710, 0},
    {CInMode_Dlg::kAux1Of4, 3, 191, 31, false, 667, 4439},
    {CInMode_Dlg::kAux2Of4, 4, 343, 31, false, 700, 4442},
    {CInMode_Dlg::kAux3Of4, 5, 402, 92, false, 703, 0},
    {CInMode_Dlg::kAux1, 3, 191, 31, true, 655, 4430},
    {CInMode_Dlg::kAux2, 4, 267, 31, true, 658, 4433},
    {CInMode_Dlg::kAux3, 5, 343, 31, true, 661, 4436},
    {CInMode_Dlg::kSpdif, 0, 424, 31, true, 673, 4448},
    {CInMode_Dlg::kHiLevel, 1, 62, 25, true, 676, 4451},
}};

// The keys each layout shows (the rest of the six AUX keys hidden); 2712
// and 2714 never show.
constexpr std::array<int, 6> kLayoutKeys = {CInMode_Dlg::kAux1,    CInMode_Dlg::kAux2,
                                            CInMode_Dlg::kAux3,    CInMode_Dlg::kAux1Of4,
                                            CInMode_Dlg::kAux2Of4, CInMode_Dlg::kAux1Of6};
// Layout 0 offers three AUX keys and layout 1 offers two; any other value offers only 2713.
bool ShownInLayout(int id, int layout) {
    switch (layout) {
        case 0:
            return id == CInMode_Dlg::kAux1 || id == CInMode_Dlg::kAux2 || id == CInMode_Dlg::kAux3;
        case 1:
            return id == CInMode_Dlg::kAux1Of4 || id == CInMode_Dlg::kAux2Of4;
        default:
            return id == CInMode_Dlg::kAux1Of6;
    }
}

// Mark and unmark tables by mode 0..6 and layout 0..2 (0: no key).
constexpr int kMark[7][3] = {
    {2705, 2705, 2705}, {2704, 2704, 2704}, {2715, 2715, 2715}, {2706, 2710, 2713},
    {2707, 2711, 2713}, {2708, 2710, 0},    {0, 0, 0},
};
// Differs from kMark in three cells. Mode 4 in layout 2 unmarks 2714 but marks 2713, mode 5 in
// layout 1 unmarks 2712 but marks 2710, and mode 6 in layout 0 unmarks 2706 but marks nothing.
constexpr int kUnmark[7][3] = {
    {2705, 2705, 2705}, {2704, 2704, 2704}, {2715, 2715, 2715}, {2706, 2710, 2713},
    {2707, 2711, 2714}, {2708, 2712, 0},    {2706, 0, 0},
};
// A mode or layout out of range, such as mode 7 or layout -1, gives 0; no key has id 0, so
// SetCheckOf then does nothing.
int FromTable(const int (&table)[7][3], int mode, int layout) {
    if (mode < 0 || mode > 6 || layout < 0 || layout > 2) {
        return 0;
    }
    return table[mode][layout];
}

// The keys RedrawButtons repaints; 2712 and 2714 are left out.
constexpr int kRedrawn[] = {2704, 2706, 2707, 2708, 2710, 2711, 2713, 2705, 2715};

// The keys' pictures: the first id of each triple (normal, hover, pressed)
// and its width; every one is 21 pixels high. Then the panel.
constexpr std::pair<int, int> kKeyPictures[] = {
    {655, 45},  {658, 45},  {661, 45},  {667, 75},  {670, 99},  {673, 45},  {676, 75},
    {688, 45},  {700, 75},  {703, 59},  {710, 84},  {4430, 45}, {4433, 45}, {4436, 45},
    {4439, 75}, {4442, 75}, {4445, 99}, {4448, 45}, {4451, 75}, {4454, 45},
};
// Expands each picture into its three faces and then adds the panel, 20 × 3 + 1 = 61 entries, all
// filled at compile time.
constexpr auto kArt = [] {
    std::array<ArtNeed, 3 * std::size(kKeyPictures) + 1> needs{};
    std::size_t n = 0;
    for (const auto& [first, width] : kKeyPictures) {
        for (int k = 0; k < 3; ++k) {
            needs[n++] = {ResKind::Png, first + k, width, 21};
        }
    }
    needs[n] = {ResKind::Png, CInMode_Dlg::kPanelPng, 880, 168};
    return needs;
}();

}  // namespace

std::span<const ArtNeed> CInMode_Dlg::Art() {
    return kArt;
}

CInMode_Dlg::CInMode_Dlg(QWidget* parent, int panelPng) : QWidget(parent) {
    setFocusPolicy(Qt::ClickFocus);
    QImage panel;
    if (LoadResourceImage(panelPng, ResKind::Png, panel)) {
        m_panel = QPixmap::fromImage(panel);
        resize(m_panel.size());
    } else {
        resize(StripUnits().Size(kTemplateWidth, kTemplateHeight));
    }
    // Keys are made in table order, so m_keys[i] always belongs to kKeyRows[i]; Key depends on
    // this.
    for (std::size_t i = 0; i < kKeyRows.size(); ++i) {
        const KeyRow& row = kKeyRows[i];
        auto* key = new CBtnPng(&m_receiver, row.id, this);
        key->move(StripUnits().X(row.x), StripUnits().Y(row.y));
        key->setVisible(row.shown);
        key->installEventFilter(this);
        m_keys[i] = key;
    }
    // Registered after the keys exist; a click's wParam is the key's id.
    m_receiver.OnMessage(
        WM_COMMAND, [this](std::intptr_t w, std::intptr_t) { OnModeButton(static_cast<int>(w)); });
    SetupButtons();
}

// QWidget's own destructor, which would otherwise delete the children, runs only after members
// such as m_receiver are destroyed.
CInMode_Dlg::~CInMode_Dlg() {
    // The keys go while the receiver they notify lives.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// A linear search of the eleven rows; an id that is not in the table gives null.
CBtnPng* CInMode_Dlg::Key(int id) const {
    for (std::size_t i = 0; i < kKeyRows.size(); ++i) {
        if (kKeyRows[i].id == id) {
            return m_keys[i];
        }
    }
    return nullptr;
}

int CInMode_Dlg::ModeOfKey(int id) {
    const auto it = std::find_if(kKeyRows.begin(), kKeyRows.end(),
                                 [id](const KeyRow& row) { return row.id == id; });
    // Gives -1 for an unknown id, which OnModeButton ignores.
    return it == kKeyRows.end() ? -1 : it->mode;
}

int CInMode_Dlg::MarkedKey(int mode, int layout) {
    return FromTable(kMark, mode, layout);
}

int CInMode_Dlg::UnmarkedKey(int mode, int layout) {
    return FromTable(kUnmark, mode, layout);
}

void CInMode_Dlg::SetupButtons() {
    for (std::size_t i = 0; i < kKeyRows.size(); ++i) {
        const KeyRow& row = kKeyRows[i];
        CBtnPng& key = *m_keys[i];
        // Each key uses its row's next two ids for hover and pressed, and the pressed picture for
        // every checked state. The two rows whose chinese is 0 get no alternate set.
        key.LoadPngImages(row.png, row.png + 1, row.png + 2);
        key.LoadCheckedPngImages(row.png + 2, row.png + 2, row.png + 2);
        if (row.chinese) {
            const int c = row.chinese;
            key.LoadAltPngImages(c, c + 1, c + 2, c + 2, c + 2, c + 2);
        }
    }
}

void CInMode_Dlg::ShowLayoutButtons() {
    const int layout = g_nCurInputSubMode;
    for (int id : kLayoutKeys) {
        // For example, layout 1 shows 2710 and 2711 and hides 2706, 2707, 2708 and 2713. Key is
        // never null here, because every id in kLayoutKeys is in the table.
        Key(id)->ShowWindow(ShownInLayout(id, layout) ? 1 : 0);
    }
}

void CInMode_Dlg::SetCheckOf(int id, int check) {
    if (CBtnPng* key = Key(id)) {
        key->SetCheck(check);
    }
}

void CInMode_Dlg::UncheckAllButtons() {
    for (int id : {kSpdif, kHiLevel, kPhone}) {
        SetCheckOf(id, 0);
    }
    // A sub-mode outside 0..2 unchecks only the three fixed keys, while ShowLayoutButtons treats
    // such a value as layout 2.
    switch (g_nCurInputSubMode) {
        case 0:
            for (int id : {kAux1, kAux2, kAux3}) {
                SetCheckOf(id, 0);
            }
            break;
        case 1:
            for (int id : {kAux1Of4, kAux2Of4, kAux3Of4}) {
                SetCheckOf(id, 0);
            }
            break;
        case 2:
            for (int id : {kAux1Of6, kAux2Of6}) {
                SetCheckOf(id, 0);
            }
            break;
        default:
            break;
    }
}

void CInMode_Dlg::ShowModeCheck() {
    UncheckAllButtons();
    // For example, source 3 in layout 1 checks 2710, and source 6 marks nothing.
    SetCheckOf(MarkedKey(g_nCurInputSource, g_nCurInputSubMode), 1);
}

void CInMode_Dlg::UncheckModeButton() {
    SetCheckOf(UnmarkedKey(g_nCurInputSource, g_nCurInputSubMode), 0);
}

void CInMode_Dlg::RedrawButtons() {
    for (int id : kRedrawn) {
        Key(id)->Redraw();
    }
}

void CInMode_Dlg::ShowMode2Button(int show) {
    // The kPhone key chooses mode 2; ShowMode0Button below does the same for kSpdif, the key of
    // mode 0.
    Key(kPhone)->ShowWindow(show);
}

void CInMode_Dlg::ShowMode0Button(int show) {
    Key(kSpdif)->ShowWindow(show);
}

void CInMode_Dlg::OnModeButton(int id) {
    const int mode = ModeOfKey(id);
    if (mode < 0) {
        return;
    }
    // Clicking the current mode's key changes no marks, but the pick is still posted.
    if (mode != g_nCurInputSource) {
        UncheckModeButton();
        SetCheckOf(id, 1);
    }
    if (m_owner) {
        // wParam is 0 and the mode goes in lParam. With no owner, the click only changes the
        // marks.
        m_owner->PostMessage(WM_INPUT_MODE_PICK, 0, mode);
    }
}

// Enter, Escape and Tab on a key put the focus on the strip itself; the key
// goes on to the key, and no key moves the focus from key to key.
bool CInMode_Dlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                // The key is not consumed: the strip takes the focus and the key event still
                // reaches the watched key.
                setFocus(Qt::OtherFocusReason);
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool CInMode_Dlg::focusNextPrevChild(bool) {
    return true;
}

void CInMode_Dlg::paintEvent(QPaintEvent*) {
    // With no panel, nothing is drawn and the whole area of the strip shows the page beneath.
    if (m_panel.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, m_panel);
}
