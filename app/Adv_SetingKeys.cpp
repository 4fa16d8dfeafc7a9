// The advanced window's keys: Enter and Tab walk its fields in their own
// order, Escape takes the focus to the window, and none of them ends it.
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>

#include <algorithm>

#include "app/Adv_Seting.h"
#include "controls/IPAddressCtrl.h"
#include "controls/NumEdit.h"

namespace {

// WM_FIELD_STEP's key codes.
constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;

int IndexInWalk(int id) {
    const auto& order = CAdv_Seting::kWalkOrder;
    const auto it = std::find(order.begin(), order.end(), id);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

}  // namespace

bool CAdv_Seting::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && OnKey(static_cast<QKeyEvent*>(event)->key())) {
        return true;
    }
    return FieldDialog::eventFilter(watched, event);
}

// In an edit, Enter and Tab go from 2765 to the address and from any other
// edit to the next one in the order (round); elsewhere from the address to
// the port and from anything else to the first field.
bool CAdv_Seting::OnKey(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            break;
        case Qt::Key_Escape:
            setFocus(Qt::OtherFocusReason);
            return true;
        default:
            return false;
    }
    const int id = FocusedId();
    if (id == kIdMaster3Edit) {
        FocusControl(kIdAddress);
    } else if (id == kIdAddress) {
        FocusControl(kIdPort);
    } else if (IndexInWalk(id) >= 0) {
        StepFrom(id, 1);
    } else {
        FocusControl(kWalkOrder.front());
    }
    return true;
}

// The focused control's id: the address control for any of its fields, an
// edit's own id, 0 for anything else.
int CAdv_Seting::FocusedId() const {
    const QWidget* focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused)) {
        return 0;
    }
    if (Address().Owns(focused)) {
        return kIdAddress;
    }
    const auto* edit = qobject_cast<const CNumEdit*>(focused);
    return edit ? edit->Id() : 0;
}

// An edit that cannot take the focus now passes it on to the next one.
void CAdv_Seting::FocusControl(int id) {
    if (id == kIdAddress) {
        if (Address().isEnabled()) {
            Address().SetFieldFocus(0);
        }
        return;
    }
    CNumEdit* edit = Edit(id);
    if (edit && edit->isEnabled()) {
        edit->setFocus(Qt::TabFocusReason);
    } else if (IndexInWalk(id) >= 0) {
        StepFrom(id, 1);
    }
}

// The first edit that can take the focus after (direction 1) or before (-1)
// id in the order, round.
void CAdv_Seting::StepFrom(int id, int direction) {
    const int from = IndexInWalk(id);
    if (from < 0) {
        return;
    }
    const int n = static_cast<int>(kWalkOrder.size());
    for (int k = 1; k < n; ++k) {
        const int next = ((from + direction * k) % n + n) % n;
        CNumEdit* edit = Edit(kWalkOrder[static_cast<std::size_t>(next)]);
        if (edit && edit->isEnabled()) {
            edit->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void CAdv_Seting::OnFieldStep(int id, int keyCode) {
    if (keyCode == kKeyLeft) {
        StepFrom(id, -1);
    } else if (keyCode == kKeyRight) {
        StepFrom(id, 1);
    }
}

void CAdv_Seting::FocusEditUnderMouse() {
    auto* edit = qobject_cast<CNumEdit*>(QApplication::widgetAt(QCursor::pos()));
    if (edit && isAncestorOf(edit) && edit->isEnabled()) {
        edit->setFocus(Qt::MouseFocusReason);
    }
}
