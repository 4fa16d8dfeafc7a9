#pragma once

#include <QWidget>

#include <optional>

#include "app/ViewLinkParts.h"

class CVeltroDoc;
class CVeltroView;
class SettingsStore;

// The one child frame of the main frame, shown maximised over the whole main
// window; it holds the main view.
class CChildFrame : public QWidget {
    Q_OBJECT

public:
    explicit CChildFrame(QWidget* parent);

    // Fills the parent's client area, and keeps doing so when it resizes.
    void ShowMaximized();
    bool IsMaximized() const { return m_maximized; }
    // Makes the main view over doc and runs its start-up.
    CVeltroView* CreateView(CVeltroDoc& doc, SettingsStore& settings,
                            std::optional<ViewLinkParts> parts);
    CVeltroView* View() const { return m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_maximized = false;
    CVeltroView* m_view = nullptr;  // a child widget
};
