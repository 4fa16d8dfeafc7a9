#pragma once

#include <QObject>

class CGridCtrl;
class QDropEvent;

// The drop target every grid owns: once registered it turns on drops over the
// grid's client area and hands the drag events to the grid's OnDragEnter,
// OnDragOver, OnDragLeave and OnDrop (MK_CONTROL in the key state while Ctrl
// is held).
//
// A drag goes on sending moves only to a target that accepted its entry, so
// every entry is accepted; the effect each handler answers becomes the drop
// action there, and DROPEFFECT_NONE refuses a drop at that point.
class CGridDropTarget : public QObject {
    Q_OBJECT

public:
    CGridDropTarget() = default;
    ~CGridDropTarget() override;

    // False when already registered or without a grid.
    bool Register(CGridCtrl* grid);
    // Turns the drops off again.
    void Revoke();
    bool IsRegistered() const { return m_bRegistered; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    static unsigned KeyState(const QDropEvent& e);
    void Apply(QDropEvent& e, int effect) const;

    CGridCtrl* m_pGridCtrl = nullptr;  // the grid served; not owned
    bool m_bRegistered = false;
    int m_lastEffect = 0;  // the effect of the latest entry or move
};
