/*
 * Connects a grid's viewport to Qt's drag and drop. Register turns on drops and installs this
 * object as the viewport's event filter, and eventFilter turns each drag event into a call of the
 * grid's OnDragEnter, OnDragOver, OnDragLeave or OnDrop. The effect the grid answers on each entry
 * and move is kept in m_lastEffect, which sets the drop action shown and decides what a later drop
 * does. Revoke undoes Register, and the destructor runs it too.
 */
#include "grid/GridDropTarget.h"

#include <QDragMoveEvent>
#include <QDropEvent>

#include "controls/ControlMessages.h"
#include "grid/GridCtrl.h"

CGridDropTarget::~CGridDropTarget() {
    Revoke();
}

bool CGridDropTarget::Register(CGridCtrl* grid) {
    // A second Register is refused, so the filter is never installed twice on a viewport.
    if (m_bRegistered || !grid) {
        return false;
    }
    m_pGridCtrl = grid;
    grid->viewport()->setAcceptDrops(true);
    grid->viewport()->installEventFilter(this);
    m_bRegistered = true;
    return true;
}

void CGridDropTarget::Revoke() {
    if (!m_bRegistered) {
        return;
    }
    m_bRegistered = false;
    m_pGridCtrl->viewport()->setAcceptDrops(false);
    m_pGridCtrl->viewport()->removeEventFilter(this);
}

// Translates Qt's modifiers and buttons into the MK_* bits the grid's handlers read; Alt has no
// bit and is dropped.
unsigned CGridDropTarget::KeyState(const QDropEvent& e) {
    unsigned state = 0;
    if (e.modifiers() & Qt::ControlModifier) {
        state |= MK_CONTROL;
    }
    if (e.modifiers() & Qt::ShiftModifier) {
        state |= MK_SHIFT;
    }
    if (e.buttons() & Qt::LeftButton) {
        state |= MK_LBUTTON;
    }
    if (e.buttons() & Qt::RightButton) {
        state |= MK_RBUTTON;
    }
    if (e.buttons() & Qt::MiddleButton) {
        state |= MK_MBUTTON;
    }
    return state;
}

void CGridDropTarget::Apply(QDropEvent& e, int effect) const {
    if (effect == DROPEFFECT_NONE) {
        e.setDropAction(Qt::IgnoreAction);
        return;
    }
    // Any effect other than DROPEFFECT_NONE and DROPEFFECT_COPY shows as a move.
    e.setDropAction(effect == DROPEFFECT_COPY ? Qt::CopyAction : Qt::MoveAction);
}

bool CGridDropTarget::eventFilter(QObject* watched, QEvent* e) {
    // Events of other objects, and every event after Revoke, go on to QObject unchanged.
    if (!m_bRegistered || watched != m_pGridCtrl->viewport()) {
        return QObject::eventFilter(watched, e);
    }
    switch (e->type()) {
        case QEvent::DragEnter: {
            auto* drag = static_cast<QDragEnterEvent*>(e);
            m_lastEffect = m_pGridCtrl->OnDragEnter(drag->mimeData(), KeyState(*drag),
                                                    drag->position().toPoint());
            Apply(*drag, m_lastEffect);
            drag->accept();
            return true;
        }
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(e);
            m_lastEffect = m_pGridCtrl->OnDragOver(drag->mimeData(), KeyState(*drag),
                                                   drag->position().toPoint());
            Apply(*drag, m_lastEffect);
            drag->setAccepted(m_lastEffect != DROPEFFECT_NONE);
            return true;
        }
        case QEvent::DragLeave:
            m_pGridCtrl->OnDragLeave();
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(e);
            // Where the last entry or move refused it, a drop only ends the
            // drag over the grid.
            if (m_lastEffect == DROPEFFECT_NONE) {
                m_pGridCtrl->OnDragLeave();
                drop->ignore();
                return true;
            }
            // The drop uses the effect of the latest entry or move, not the keys held at the
            // moment of the drop; when OnDrop returns false, the event is left ignored with no
            // action.
            const bool dropped =
                m_pGridCtrl->OnDrop(drop->mimeData(), m_lastEffect, drop->position().toPoint());
            Apply(*drop, dropped ? m_lastEffect : DROPEFFECT_NONE);
            drop->setAccepted(dropped);
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, e);
}
