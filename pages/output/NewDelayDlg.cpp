/*
 * Runs the delay dialog as a fixed-size window over a background image. DoModal sets up the reset
 * key and one CDelayRoute strip per output, runs the modal loop and deletes the strips afterwards.
 * Strips report through signals: a select press checks that strip and marks its delay group, a
 * delay change is carried as a difference to the other strips of the same group, and Tab walks
 * focus between strips. Group numbers are kept in the shared g_nDelayGroup, where 0 means no
 * group; the reset key clears them all after asking.
 */
#include "pages/output/NewDelayDlg.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <mutex>

#include "controls/BitButton.h"
#include "controls/ControlMessages.h"
#include "controls/LoadScope.h"
#include "controls/NumEdit.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/KTV_Data.h"
#include "pages/output/DelayDialogView.h"
#include "pages/output/DelayRoute.h"
#include "pages/output/TakeFocusToCommit.h"
#include "pages/output/ViewMessages.h"
#include "platform/core/Ask.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/TextTable.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "res/ProgramTexts.h"

namespace {

// Where the reset key sits; its faces are loaded at this size.
constexpr QRect kResetPlace{430, 34, 100, 28};
// The reset key's faces (normal, hover, pressed) by language.
constexpr int kResetChinese[3] = {1231, 1232, 1232};
constexpr int kResetEnglish[3] = {1250, 1251, 1251};
// Select faces of output i: hover 817 + 3i, normal 818 + 3i, checked 819 + 3i.
constexpr int kSelectFirst = 817;

constexpr TextPair kCaption{"Delay", "延时"};
constexpr TextPair kAskReset{"Do you want to reset the delayed\njoint debugging settings?",
                             "是否重置延时联调设置？"};
// The box's caption codes: "Prompting" in English, "提示" in Chinese.
constexpr int kPromptEnglish = -3;
constexpr int kPromptChinese = -2;

// An index outside the strips counts as no group, so callers may pass any output number.
int GroupOf(int output) {
    return output >= 0 && output < CNewDelayDlg::kStrips
               ? g_nDelayGroup[static_cast<std::size_t>(output)]
               : 0;
}

// Converts by length, so the text needs no terminating null.
QString Qt8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The images of the dialog and its strips.
constexpr std::array<ArtNeed, 67> MakeArt() {
    // Each add fills the next entry in the order listed.
    std::array<ArtNeed, 67> art{};
    std::size_t n = 0;
    const auto add = [&](int id, int width, int height) {
        art[n++] = {ResKind::Bitmap, id, width, height};
    };
    add(CNewDelayDlg::kBackground, CNewDelayDlg::kWidth, CNewDelayDlg::kHeight);
    for (int id : {1231, 1232, 1250, 1251}) {
        add(id, kResetPlace.width(), kResetPlace.height());
    }
    add(CDelayRoute::kBackground, CDelayRoute::kWidth, CDelayRoute::kHeight);
    for (int id : {1233, 1234, 1235, 1236, 1237, 1238, 1239, 1240, 1241, 1242, 1243, 1244, 1268,
                   1269, 1270, 1271, 1272, 1273}) {
        add(id, 19, 21);
    }
    // Three select faces per strip, counting up from 817.
    for (int id = kSelectFirst; id < kSelectFirst + 3 * CNewDelayDlg::kStrips; ++id) {
        add(id, 56, 15);
    }
    for (int id : {1245, 1246, 1247, 1248}) {
        add(id, 16, 18);
    }
    add(1249, 14, 62);
    add(611, 18, 30);
    add(613, 18, 30);
    return art;
}
constexpr std::array<ArtNeed, 67> kArt = MakeArt();

}  // namespace

// Two rows of six strips, 149 pixels apart: index 0 goes to (50, 90) and index 7 to (199, 300).
QRect CNewDelayDlg::StripPlace(int index) {
    return {50 + 149 * (index % 6), index < 6 ? 90 : 300, CDelayRoute::kWidth,
            CDelayRoute::kHeight};
}

std::span<const ArtNeed> CNewDelayDlg::Art() {
    return kArt;
}

// The reset key's command comes back through m_receiver as WM_COMMAND with kResetId. The filters
// on the dialog and the key pass their events to PreTranslate.
CNewDelayDlg::CNewDelayDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_btnReset(new CBitButton(&m_receiver, kResetId, this)) {
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::ClickFocus);
    m_bmpBackground = ResourceStore::Instance().Bitmap(kBackground);
    m_btnReset->setGeometry(kResetPlace);
    m_receiver.OnMessage(WM_COMMAND, [this](std::intptr_t id, std::intptr_t) {
        if (id == kResetId) {
            OnResetGroups();
        }
    });
    installEventFilter(this);
    m_btnReset->installEventFilter(this);
}

CNewDelayDlg::~CNewDelayDlg() {
    DestroyStrips();
}

// Strips exist only while the dialog runs. Because DestroyStrips swaps the list out, the
// destructor's call afterwards finds only null entries.
int CNewDelayDlg::DoModal() {
    OnInitDialog();
    const int result = RunModal(*this);
    DestroyStrips();
    return result;
}

void CNewDelayDlg::OnInitDialog() {
    setFont(g_fontText16);
    const bool chinese = g_bChinese != 0;
    setWindowTitle(Qt8(Tr(kCaption)));
    const int* faces = chinese ? kResetChinese : kResetEnglish;
    // Faces in the order normal, hover, pressed, chosen by the language shown.
    m_btnReset->SetBitmaps(faces[0], faces[1], faces[2]);
    m_btnReset->setGeometry(kResetPlace);
    CreateStrips();
    // Nothing has the focus but the dialog: no edit starts selected.
    setFocus(Qt::OtherFocusReason);
}

// One load: the strips fill their controls from the model, and a delay out
// of range gives one box for the whole opening, after it.
void CNewDelayDlg::CreateStrips() {
    // Deletes any strips left from an earlier opening, so they do not pile up.
    DestroyStrips();
    LoadScope load;
    for (int i = 0; i < kStrips; ++i) {
        auto* strip = new CDelayRoute(this);
        m_strips[static_cast<std::size_t>(i)] = strip;
        // Connected before SetIndex and InitStrip, so signals a strip sends while filling already
        // reach the dialog.
        connect(strip, &CDelayRoute::selectPressed, this, &CNewDelayDlg::OnStripSelect);
        connect(strip, &CDelayRoute::groupChanged, this, &CNewDelayDlg::OnStripGroupChanged);
        connect(strip, &CDelayRoute::delayChanged, this, &CNewDelayDlg::ApplyToGroup);
        connect(strip, &CDelayRoute::walkRequested, this, &CNewDelayDlg::Walk);
        connect(strip, &CDelayRoute::inputSeen, this, &CNewDelayDlg::PreTranslate);
        strip->SetIndex(i);
        // Without a model, each strip gets a null data pointer.
        strip->SetOutData(m_pKTVData ? m_pKTVData->GetOutData(i) : nullptr);
        // Arguments run normal, hover, checked; for strip 2 that is 824, 823, 825.
        strip->SetSelectBitmaps(kSelectFirst + 1 + 3 * i, kSelectFirst + 3 * i,
                                kSelectFirst + 2 + 3 * i);
        strip->InitStrip();
        strip->setGeometry(StripPlace(i));
        strip->show();
    }
    // -1 means the current output's group.
    MarkGroupMembers(-1);
}

void CNewDelayDlg::DestroyStrips() {
    // Out of the list first: a strip that goes reaches no other.
    std::array<CDelayRoute*, kStrips> strips{};
    strips.swap(m_strips);
    for (CDelayRoute* strip : strips) {
        if (strip) {
            // Every strip is disconnected before any is deleted, so no signal sent during deletion
            // reaches the dialog.
            strip->disconnect(this);
        }
    }
    for (CDelayRoute* strip : strips) {
        delete strip;
    }
}

void CNewDelayDlg::OnResetGroups() {
    const bool chinese = g_bChinese != 0;
    // The timed box gets the language flag and that language's caption code.
    const int answer =
        MessageBoxWithTimeout(this, Tr(kAskReset), Tr(g_strPrompting), MB_YESNO, chinese ? 1 : 0,
                              chinese ? kPromptChinese : kPromptEnglish);
    if (answer != IDYES) {
        return;
    }
    // All groups are cleared inside one load, then each strip redraws from the cleared table.
    LoadScope load;
    for (int i = 0; i < kStrips; ++i) {
        g_nDelayGroup[static_cast<std::size_t>(i)] = 0;
        if (CDelayRoute* strip = StripOrNull(i)) {
            strip->Refresh();
        }
    }
    // With every group now 0 this marks nothing; checks set earlier stay as they are.
    MarkGroupMembers(-1);
}

void CNewDelayDlg::OnStripSelect(int index) {
    // The view is told first, when it has a target. Then only the pressed strip stays checked, and
    // its group's other members are checked again below.
    if (MessageTarget* target = m_pView ? m_pView->NotifyTarget() : nullptr) {
        target->PostMessage(WM_STRIP_SELECT, index, 0);
    }
    for (int i = 0; i < kStrips; ++i) {
        if (CDelayRoute* strip = StripOrNull(i)) {
            strip->SetSelectCheck(i == index ? 1 : 0);
        }
    }
    MarkGroupMembers(index);
}

// The strip unchecked itself when it left the current output's group; the
// current output's strip changing groups unchecks every other group.
void CNewDelayDlg::OnStripGroupChanged(int index) {
    const int current = g_nCurOutput;
    if (index == current) {
        const int currentGroup = GroupOf(current);
        for (int i = 0; i < kStrips; ++i) {
            const int group = GroupOf(i);
            CDelayRoute* strip = StripOrNull(i);
            // Strips with no group keep their check.
            if (strip && group != 0 && group != currentGroup) {
                strip->SetSelectCheck(0);
            }
        }
    }
    MarkGroupMembers(-1);
}

void CNewDelayDlg::MarkGroupMembers(int output) {
    // It only sets checks and never clears a member of another group; an output in group 0 marks
    // nothing.
    const int k = output < 0 ? g_nCurOutput.load() : output;
    const int group = GroupOf(k);
    if (group == 0) {
        return;
    }
    for (int i = 0; i < kStrips; ++i) {
        CDelayRoute* strip = StripOrNull(i);
        if (strip && i != k && GroupOf(i) == group) {
            strip->SetSelectCheck(1);
        }
    }
}

void CNewDelayDlg::ApplyToGroup(int output) {
    CDelayRoute* source = StripOrNull(output);
    if (!source || !source->OutData()) {
        return;
    }
    int delay = 0;
    {
        std::lock_guard lock(g_ModelMutex);
        // The source's new delay is read under the model lock before it is shown.
        delay = source->OutData()->GetDelay();
    }
    if (m_pView) {
        m_pView->ShowStripDelay(output, delay);
    }
    const int group = GroupOf(output);
    if (group == 0) {
        return;
    }
    // The source's step, not its absolute delay, is passed on, so members keep their offsets from
    // it. A member shown at 20 with a step of -30 is clamped to 0.
    const int difference = source->LastDifference();
    for (int i = 0; i < kStrips; ++i) {
        CDelayRoute* member = i != output && GroupOf(i) == group ? StripOrNull(i) : nullptr;
        if (!member || !member->OutData()) {
            continue;
        }
        // Stored also when it equals the old delay (a member held at a limit).
        const int e = std::clamp(member->ShownDelay() + difference, 0, CDelayRoute::kMaxDelay);
        member->OutData()->SetDelay(e);
        member->ShowDelay();
        if (m_pView) {
            m_pView->ShowStripDelay(i, e);
        }
    }
}

void CNewDelayDlg::Walk(int index, int unit, bool forward) {
    // Past the last strip the walk wraps to strip 0 and the next unit; before the first, it wraps
    // to the last strip and the previous unit. So walking back from strip 0 in unit 0 lands in the
    // last unit of the last strip.
    int next = index + (forward ? 1 : -1);
    if (next >= kStrips) {
        next = 0;
        unit = (unit + 1) % CDelayRoute::kUnits;
    } else if (next < 0) {
        next = kStrips - 1;
        unit = (unit + CDelayRoute::kUnits - 1) % CDelayRoute::kUnits;
    }
    if (CDelayRoute* strip = StripOrNull(next)) {
        strip->Edit(unit).setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
}

CDelayRoute& CNewDelayDlg::Strip(int index) const {
    // at() checks the index against the array's size.
    return *m_strips.at(static_cast<std::size_t>(index));
}

CDelayRoute* CNewDelayDlg::StripOrNull(int index) const {
    return index >= 0 && index < kStrips ? m_strips[static_cast<std::size_t>(index)] : nullptr;
}

void CNewDelayDlg::PreTranslate(const QEvent& event) {
    TakeFocusToCommit(*this, event);
}

void CNewDelayDlg::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, m_bmpBackground);
}

// Enter and Escape close nothing: only the close box does.
void CNewDelayDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        // Accepted here so QDialog's own handling, which would close or accept the dialog, never
        // sees them.
        case Qt::Key_Escape:
            event->accept();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

// The strips' own filters hand the dialog its part; this one sees the
// dialog and its reset key.
bool CNewDelayDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this || watched == m_btnReset) {
        PreTranslate(*event);
    }
    // Always passes the event on; the filter only watches.
    return QDialog::eventFilter(watched, event);
}

// Qt's Tab chain moves no focus.
bool CNewDelayDlg::focusNextPrevChild(bool) {
    // Returning true claims the move was made, so Tab and Backtab stay put; the strips move focus
    // through Walk instead.
    return true;
}
