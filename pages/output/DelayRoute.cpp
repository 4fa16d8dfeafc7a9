/*
 * Builds one output's delay strip and keeps its displays, its output's delay and its entry of
 * g_nDelayGroup in step. Control notices arrive on m_receiver and are routed by id. Every delay
 * edit ends in ChangeDelay, which compares the value with the model's limited delay, writes the
 * output, updates the strip's other displays and emits delayChanged. An event filter on the strip
 * and all its children runs PreTranslate, which turns walk keys in the unit edits into messages
 * that come back as walkRequested. The owner builds the strip, sets its index and output data,
 * then calls InitStrip; with no output data, commands and ShowDelay do nothing.
 */
#include "pages/output/DelayRoute.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <mutex>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ControlMessages.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/KTV_OutData.h"
#include "pages/output/OutputMessages.h"
#include "pages/output/TemplatePlace.h"
#include "platform/qt/ProgramStyle.h"

std::array<int, 12> g_nDelayGroup{};

namespace {

// This is the size of g_nDelayGroup; GroupOf reads any index outside 0..11 as group 0.
constexpr int kOutputs = 12;

// The strip's template places.
constexpr std::array<TemplatePlace, 6> kGroupPlaces = {{
    {13, 7, 15, 14},
    {32, 7, 15, 14},
    {52, 7, 15, 14},
    {13, 24, 15, 14},
    {32, 24, 15, 14},
    {52, 24, 15, 14},
}};
constexpr TemplatePlace kSelectPlace{12, 40, 57, 17};
constexpr std::array<TemplatePlace, CDelayRoute::kUnits> kEditPlaces = {{
    {8, 66, 30, 10},
    {8, 87, 30, 10},
    {8, 111, 30, 10},
}};
constexpr TemplatePlace kPlusPlace{63, 65, 13, 12};  // 79,98 16x18: its bottom at 116
// The fader's channel is 62 pixels high, the room between plus (bottom 116)
// and minus (top 174) only 58: the fader starts under the plus and the minus
// moves under the fader, both still inside the strip (template: fader at
// 79,114, minus at 78,174).
constexpr QPoint kFaderAt{79, 116};
// The fader's top is 116 and its channel is 62 pixels high, so 116 + 62 = 178: the minus starts
// where the channel ends.
constexpr QPoint kMinusAt{78, 178};
// Only its size survives: CreateControls places the minus by MapPlace and then moves it to
// kMinusAt.
constexpr TemplatePlace kMinusPlace{62, 116, 13, 12};  // its size: 16 x 18
// The hidden spins, below the strip in the template, in its bottom-right
// corner.
constexpr TemplatePlace kSpinPlace{78, 178, 14, 14};  // its size: 17 x 21

// Faces: normal, hover, pressed, checked (0: the unchecked faces).
struct Faces {
    int normal, hover, pressed, checked;
};
constexpr std::array<Faces, 6> kGroupFaces = {{
    {1242, 1243, 1243, 1244},  // A
    {1240, 1237, 1237, 1239},  // B
    {1236, 1241, 1241, 1238},  // C
    {1233, 1234, 1234, 1235},  // D
    {1268, 1269, 1269, 1270},  // E
    {1271, 1272, 1272, 1273},  // F
}};
constexpr Faces kPlusFaces{1245, 1246, 1246, 0};
constexpr Faces kMinusFaces{1247, 1248, 1248, 0};
// The fader: its channel (also the active one) and thumbs.
constexpr int kFaderChannel = 1249;
constexpr int kFaderThumb = 611;
constexpr int kFaderThumbActive = 613;

// The three arrays are indexed by unit (kMs, kCm, kInch); the spin ids fall from 2894 to 2892 but
// pair with their edits by index.
constexpr std::array<int, CDelayRoute::kUnits> kEditIds = {
    CDelayRoute::kMsEditId, CDelayRoute::kCmEditId, CDelayRoute::kInchEditId};
constexpr std::array<int, CDelayRoute::kUnits> kSpinIds = {
    CDelayRoute::kMsSpinId, CDelayRoute::kCmSpinId, CDelayRoute::kInchSpinId};
constexpr std::array<ValueKind, CDelayRoute::kUnits> kUnitKinds = {
    ValueKind::kDelayMs, ValueKind::kDelayCm, ValueKind::kDelayInch};

void SetFaces(CBitButton& button, const Faces& f) {
    button.SetBitmaps(f.normal, f.hover, f.pressed, f.checked, f.checked, f.checked);
}

bool IsOutput(int output) {
    return output >= 0 && output < kOutputs;
}

// Example: an index of 12 or -1 yields 0, so a strip with no valid index counts as being in no
// group.
int GroupOf(int output) {
    return IsOutput(output) ? g_nDelayGroup[static_cast<std::size_t>(output)] : 0;
}

int LimitDelay(int v) {
    return std::clamp(v, 0, CDelayRoute::kMaxDelay);
}

// The output's delay as the strips show it: limited to the range.
int ShownDelayOf(const CKTV_OutData& out) {
    std::lock_guard lock(g_ModelMutex);
    return LimitDelay(out.GetDelay());
}

}  // namespace

// Handlers are registered before the controls exist, and WatchInput runs last so that its filter
// reaches every child CreateControls made.
CDelayRoute::CDelayRoute(QWidget* parent) : QWidget(parent) {
    setFont(TemplateUnits().Font());
    resize(kWidth, kHeight);
    setFocusPolicy(Qt::ClickFocus);
    m_bmpBackground = ResourceStore::Instance().Bitmap(kBackground);
    m_receiver.OnMessage(
        WM_COMMAND, [this](std::intptr_t id, std::intptr_t) { OnCommand(static_cast<int>(id)); });
    // Both the moving and the moved notice go through OnSlider, so the delay follows the fader
    // during a drag as well as at its end; each returns 1.
    m_receiver.OnMessage(WM_SLIDER_MOVING, [this](std::intptr_t id, std::intptr_t) {
        return OnSlider(static_cast<int>(id));
    });
    m_receiver.OnMessage(WM_SLIDER_MOVED, [this](std::intptr_t id, std::intptr_t) {
        return OnSlider(static_cast<int>(id));
    });
    m_receiver.OnMessage(WM_FIELD_STEP, [this](std::intptr_t id, std::intptr_t key) {
        // Any other key value in the step message is ignored.
        if (key == kFieldBackward || key == kFieldForward) {
            RequestWalk(static_cast<int>(id), key == kFieldForward);
        }
    });
    m_receiver.OnMessage(WM_FIELD_NEXT_ROW, [this](std::intptr_t id, std::intptr_t) {
        RequestWalk(static_cast<int>(id), true);
    });
    CreateControls();
    WatchInput();
}

CDelayRoute::~CDelayRoute() {
    // Nothing a control reports while it goes reaches the model or the
    // other strips.
    blockSignals(true);
    // With the output cleared, a command or fader notice sent while the children are deleted stops
    // at the m_pOutData checks in OnCommand and ChangeDelay.
    m_pOutData = nullptr;
    // The children are deleted here rather than by QWidget's destructor, so they go while
    // m_receiver still exists.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void CDelayRoute::CreateControls() {
    const auto button = [this](int id, const TemplatePlace& place) {
        auto* b = new CBitButton(&m_receiver, id, this);
        b->setGeometry(MapPlace(place));
        return b;
    };
    for (std::size_t g = 0; g < m_btnGroup.size(); ++g) {
        m_btnGroup[g] = button(kGroupIds[g], kGroupPlaces[g]);
    }
    m_btnSelect = button(kSelectId, kSelectPlace);
    for (std::size_t u = 0; u < kUnits; ++u) {
        auto* e = new CNumEdit(&m_receiver, kEditIds[u], this);
        e->setGeometry(MapPlace(kEditPlaces[u]));
        e->setAlignment(Qt::AlignCenter);
        m_editUnit[u] = e;
    }
    // Only the size of kSpinPlace is kept: each hidden spin sits in the window's bottom-right
    // corner, which at 17 x 21 is 104 - 17 = 87 across and 201 - 21 = 180 down.
    const QRect spinRect = MapPlace(kSpinPlace);
    for (std::size_t u = 0; u < kUnits; ++u) {
        auto* s = new CNumSpin(&m_receiver, kSpinIds[u], this);
        s->setGeometry(
            QRect(QPoint(kWidth - spinRect.width(), kHeight - spinRect.height()), spinRect.size()));
        s->hide();
        m_spinUnit[u] = s;
    }
    m_sliderDelay = new CBitmapSlider(&m_receiver, kFaderId, this);
    m_sliderDelay->move(kFaderAt);
    m_btnPlus = button(kPlusId, kPlusPlace);
    m_btnMinus = button(kMinusId, kMinusPlace);
    m_btnMinus->move(kMinusAt);
}

// Presses and keys reach the strip (and through it the dialog) before the
// control they are meant for.
void CDelayRoute::WatchInput() {
    installEventFilter(this);
    // findChildren searches recursively, so widgets inside the controls are watched too; a child
    // added after this call is not.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

void CDelayRoute::SetSelectBitmaps(int normal, int hover, int checked) {
    m_btnSelect->SetBitmaps(normal, hover, checked, checked, checked, checked);
}

// The order of step 4 fixes the spin kinds: a spin takes its edit's kind as
// it gets its range, before the edit gets its unit, so every spin steps by
// one raw step whatever unit its edit shows.
void CDelayRoute::InitStrip() {
    for (std::size_t g = 0; g < m_btnGroup.size(); ++g) {
        SetFaces(*m_btnGroup[g], kGroupFaces[g]);
    }
    SetFaces(*m_btnPlus, kPlusFaces);
    SetFaces(*m_btnMinus, kMinusFaces);

    m_sliderDelay->SetBitmapChannel(kFaderChannel, kFaderChannel, false);
    m_sliderDelay->SetBitmapThumb(kFaderThumb, kFaderThumbActive, true, kKeyFromPixel, 0, 0);
    m_sliderDelay->SetRange(0, kMaxDelay, false);
    m_sliderDelay->SetMargin(1, 6, 0, 6);
    // The channel is narrower than the thumb: the window reaches as far as
    // the thumb does, so that it shows the whole thumb.
    m_sliderDelay->resize(std::max(m_sliderDelay->width(), m_sliderDelay->ThumbRect().right() + 1),
                          m_sliderDelay->height());
    m_sliderDelay->move(kFaderAt);

    for (std::size_t u = 0; u < kUnits; ++u) {
        m_spinUnit[u]->SetBuddy(m_editUnit[u]);
        m_spinUnit[u]->SetRange(0, kMaxDelay);
        m_editUnit[u]->SetKind(kUnitKinds[u], "");
        m_editUnit[u]->SetLinkedSlider(m_sliderDelay);
    }
    // Refresh only ever clears the mark, so the current output's mark has to be set here, before
    // Refresh runs.
    if (m_nIndex == g_nCurOutput) {
        SetSelectCheck(1);
    }
    Refresh();
}

void CDelayRoute::Refresh() {
    ShowDelay();
    // Group g+1 checks button g: group 3 checks only C, and group 0 clears all six.
    const int group = GroupOf(m_nIndex);
    for (std::size_t g = 0; g < m_btnGroup.size(); ++g) {
        m_btnGroup[g]->SetCheck(group == static_cast<int>(g) + 1 ? 1 : 0);
    }
    // A strip of the current output keeps whatever mark it has.
    if (m_nIndex != g_nCurOutput) {
        SetSelectCheck(0);
    }
}

// The spins report a delay outside the range (once per load inside a
// LoadScope); the fader takes it limited.
void CDelayRoute::ShowDelay() {
    if (!m_pOutData) {
        return;
    }
    int delay = 0;
    {
        std::lock_guard lock(g_ModelMutex);
        // The raw delay goes to the spins and the limited one to the fader: a model delay of 1000
        // sets the spins to 1000 and the fader to 960.
        delay = m_pOutData->GetDelay();
    }
    for (CNumSpin* spin : m_spinUnit) {
        spin->SetPos(delay);
    }
    m_sliderDelay->SetValue(LimitDelay(delay));
}

void CDelayRoute::SetSelectCheck(int state) {
    m_btnSelect->SetCheck(state);
}

int CDelayRoute::SelectCheck() const {
    return m_btnSelect->GetCheck();
}

void CDelayRoute::OnCommand(int id) {
    if (!m_pOutData) {
        return;
    }
    // Group ids are checked first; none of them equals the select, plus or minus id.
    for (std::size_t g = 0; g < kGroupIds.size(); ++g) {
        if (id == kGroupIds[g]) {
            OnGroupButton(static_cast<int>(g) + 1);
            return;
        }
    }
    for (int u = 0; u < kUnits; ++u) {
        if (id == kEditIds[static_cast<std::size_t>(u)] ||
            id == kSpinIds[static_cast<std::size_t>(u)]) {
            OnUnitEdit(u);
            return;
        }
    }
    switch (id) {
        case kSelectId:
            OnSelect();
            return;
        case kPlusId:
            OnStepUp();
            return;
        case kMinusId:
            OnStepDown();
            return;
        default:
            return;
    }
}

void CDelayRoute::OnSelect() {
    // Only this strip's mark is set; clearing the others is left to the receiver of selectPressed.
    SetSelectCheck(1);
    emit selectPressed(m_nIndex);
}

void CDelayRoute::OnGroupButton(int group) {
    if (group < 1 || group > static_cast<int>(m_btnGroup.size()) || !IsOutput(m_nIndex)) {
        return;
    }
    CBitButton& pressed = GroupButton(group);
    // Pressing a checked button unchecks it and puts the output in group 0.
    const int state = pressed.GetCheck() ? 0 : 1;
    int& mine = g_nDelayGroup[static_cast<std::size_t>(m_nIndex)];
    if (state) {
        // Clearing the other five keeps at most one group button checked.
        for (int g = 1; g <= static_cast<int>(m_btnGroup.size()); ++g) {
            if (g != group) {
                GroupButton(g).SetCheck(0);
            }
        }
        mine = group;
    } else {
        mine = 0;
    }
    pressed.SetCheck(state);
    const int current = g_nCurOutput;
    // Example: the current output is in group 1 and this strip leaves for group 0; 0 differs from
    // 1, so the mark clears. If the current output is in no group either, both read 0 and the mark
    // stays.
    if (m_nIndex != current && GroupOf(m_nIndex) != GroupOf(current)) {
        SetSelectCheck(0);
    }
    emit groupChanged(m_nIndex);
}

void CDelayRoute::OnStepUp() {
    if (m_pOutData) {
        // The step starts from the limited delay. With 1000 stored, plus yields 960, which
        // ChangeDelay sees as no change, and minus yields 959.
        ChangeDelay(std::min(ShownDelay() + 1, kMaxDelay), -1, true);
    }
}

void CDelayRoute::OnStepDown() {
    if (m_pOutData) {
        ChangeDelay(std::max(ShownDelay() - 1, 0), -1, true);
    }
}

void CDelayRoute::OnUnitEdit(int unit) {
    if (unit < 0 || unit >= kUnits) {
        return;
    }
    // The typed value comes from the spin's buddy edit. Passing unit as keepUnit leaves that edit
    // untouched while the other spins and the fader follow.
    ChangeDelay(m_spinUnit[static_cast<std::size_t>(unit)]->GetBuddyValue(), unit, true);
}

std::intptr_t CDelayRoute::OnSlider(int id) {
    if (id == kFaderId) {
        // withFader is false because the fader already shows this value.
        ChangeDelay(m_sliderDelay->GetValue(), -1, false);
    }
    return 1;
}

int CDelayRoute::ShownDelay() const {
    return m_pOutData ? ShownDelayOf(*m_pOutData) : 0;
}

void CDelayRoute::ChangeDelay(int v, int keepUnit, bool withFader) {
    if (!m_pOutData) {
        return;
    }
    // The comparison is with the limited delay: with 1000 stored, a request for 960 returns here
    // and the model keeps 1000.
    const int d = ShownDelay();
    if (v == d) {
        return;
    }
    // Example: going from 100 to 105 gives 5, and from 105 to 100 gives -5; delayChanged's
    // receivers read it through LastDifference().
    m_nLastDifference = v - d;
    m_pOutData->SetDelay(v);
    ShowOnSpins(v, keepUnit);
    if (withFader) {
        m_sliderDelay->SetValue(v);
    }
    emit delayChanged(m_nIndex);
}

void CDelayRoute::ShowOnSpins(int v, int keepUnit) {
    for (int u = 0; u < kUnits; ++u) {
        if (u != keepUnit) {
            m_spinUnit[static_cast<std::size_t>(u)]->SetPos(v);
        }
    }
}

int CDelayRoute::UnitOfEdit(int id) const {
    for (int u = 0; u < kUnits; ++u) {
        if (kEditIds[static_cast<std::size_t>(u)] == id) {
            return u;
        }
    }
    // Spin ids and every other id give -1, so RequestWalk ignores them.
    return -1;
}

void CDelayRoute::RequestWalk(int id, bool forward) {
    const int unit = UnitOfEdit(id);
    if (unit >= 0) {
        emit walkRequested(m_nIndex, unit, forward);
    }
}

CBitButton& CDelayRoute::GroupButton(int group) const {
    return *m_btnGroup.at(static_cast<std::size_t>(group - 1));
}

CNumEdit& CDelayRoute::Edit(int unit) const {
    return *m_editUnit.at(static_cast<std::size_t>(unit));
}

CNumSpin& CDelayRoute::Spin(int unit) const {
    return *m_spinUnit.at(static_cast<std::size_t>(unit));
}

void CDelayRoute::PreTranslate(QObject* watched, const QEvent& event) {
    // A left press on the strip or any watched child focuses the strip first; the filter does not
    // consume it, so the child still gets the press.
    if (event.type() == QEvent::MouseButtonPress &&
        static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
    } else if (event.type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent&>(event).key();
        // The watched object matches only when it is one of the three unit edits; keys on any
        // other control skip the walk mapping.
        const auto edit = std::find(m_editUnit.begin(), m_editUnit.end(), watched);
        if (edit != m_editUnit.end()) {
            const int id = (*edit)->Id();
            switch (key) {
                case Qt::Key_Left:
                    // The walk goes through m_receiver as a message and reaches RequestWalk
                    // through the handlers the constructor registered.
                    m_receiver.PostMessage(WM_FIELD_STEP, id, kFieldBackward);
                    break;
                case Qt::Key_Right:
                case Qt::Key_Tab:
                case Qt::Key_Backtab:
                    m_receiver.PostMessage(WM_FIELD_STEP, id, kFieldForward);
                    break;
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    m_receiver.PostMessage(WM_FIELD_NEXT_ROW, id, 0);
                    break;
                default:
                    break;
            }
        }
        // Escape focuses the strip whichever watched object had the focus, edit or not.
        if (key == Qt::Key_Escape) {
            setFocus(Qt::OtherFocusReason);
        }
    }
    // Emitted for every event the filter sees, handled or not, including events that are not
    // input.
    emit inputSeen(event);
}

void CDelayRoute::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, m_bmpBackground);
}

bool CDelayRoute::eventFilter(QObject* watched, QEvent* event) {
    PreTranslate(watched, *event);
    // The filter never consumes anything: after PreTranslate, events go on to their target.
    return QWidget::eventFilter(watched, event);
}

// Qt's Tab chain moves no focus: the strips walk their own.
bool CDelayRoute::focusNextPrevChild(bool) {
    // Returning true tells Qt the focus move was handled, so Tab never leaves an edit on its own;
    // PreTranslate has already mapped it to a walk.
    return true;
}
