// The level and delay page's keys and its field walk. Enter and Tab (with
// or without Shift) in an edit walk forward through the fields in a fixed
// order, passing over the hidden ones; Qt's Tab chain moves nothing. Enter
// never presses a key; Escape takes the focus to the page, so that a typed
// value commits.
#include <QEvent>
#include <QKeyEvent>

#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "pages/output/Level_Delay_Dlg.h"
#include "pages/output/OutputMessages.h"

bool CLevel_Delay_Dlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    auto* edit = qobject_cast<CNumEdit*>(watched);
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Taken as a Tab in the focused control.
            if (edit) {
                m_receiver.PostMessage(WM_FIELD_STEP, edit->Id(), kFieldForward);
            }
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (edit) {
                m_receiver.PostMessage(WM_FIELD_STEP, edit->Id(), kFieldForward);
            }
            break;
        case Qt::Key_Escape:
            setFocus(Qt::OtherFocusReason);
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

// The page walks its fields itself (WM_FIELD_STEP).
bool CLevel_Delay_Dlg::focusNextPrevChild(bool) {
    return true;
}

void CLevel_Delay_Dlg::OnFieldStep(int id, std::intptr_t direction) {
    if (direction == kFieldForward) {
        FocusNextField(id);
    } else if (direction == kFieldBackward) {
        FocusPreviousField(id);
    }
}

namespace {

// The position of id in the walk; 0 (the master edit's) when absent.
int OrderIndex(int id) {
    for (int i = 0; i < CLevel_Delay_Dlg::kFieldOrderSize; ++i) {
        if (CLevel_Delay_Dlg::kFieldOrder[static_cast<std::size_t>(i)] == id) {
            return i;
        }
    }
    return 0;
}

}  // namespace

bool CLevel_Delay_Dlg::FocusIfShown(int id) {
    QWidget* control = Control(id);
    if (!control || control->isHidden()) {
        return false;
    }
    control->setFocus(Qt::TabFocusReason);
    OnFieldFocused(id);
    return true;
}

// The next shown field after id; past the last, the master edit.
void CLevel_Delay_Dlg::FocusNextField(int id) {
    for (int i = OrderIndex(id) + 1; i < kFieldOrderSize; ++i) {
        if (FocusIfShown(kFieldOrder[Index(i)])) {
            return;
        }
    }
    FocusIfShown(kMasterEditId);
}

// The shown field before id; from the master edit (or an id not walked),
// the last shown field. With none shown the focus stays.
void CLevel_Delay_Dlg::FocusPreviousField(int id) {
    const int index = OrderIndex(id);
    for (int i = index == 0 ? kFieldOrderSize - 1 : index - 1; i >= 0; --i) {
        if (FocusIfShown(kFieldOrder[Index(i)])) {
            return;
        }
    }
}

void CLevel_Delay_Dlg::OnFieldFocused(int id) {
    if (id >= kOutputEditId && id < kOutputEditId + kOutputColumns) {
        const int k = id - kOutputEditId;
        ShowLinkedLevels(k);
        SelectOutputIfNew(k);
        MarkSpeaker(k, 1);
    } else if (id >= kDelayEditId && id < kDelayEditId + kDelayFields) {
        const int owner = m_fields[Index(id - kDelayEditId)].spin->GetTag();
        if (IsOutput(owner)) {
            SelectOutput(owner);
        }
    } else {
        SelectOutput(-1);
    }
}
