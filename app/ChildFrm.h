#pragma once

#include <QWidget>

#include <memory>
#include <optional>

#include "app/ViewLinkParts.h"

class CCaptionView;
class CVeltroDoc;
class CVeltroView;
class MessageTarget;
class SettingsStore;

// The one child frame of the main frame, shown maximised over the whole main
// window. It holds a view, the main view or the start page, over a document
// of its own, which lives until the frame is deleted: no view outlives its
// document.
class CChildFrame : public QWidget {
    Q_OBJECT

public:
    explicit CChildFrame(QWidget* parent);
    // The view first, then its document.
    ~CChildFrame() override;

    // Fills the parent's client area, and keeps doing so when it resizes.
    void ShowMaximized();
    bool IsMaximized() const { return m_maximized; }
    // Makes the main view over a new document; OnInitialUpdate starts it.
    CVeltroView* CreateView(SettingsStore& settings, std::optional<ViewLinkParts> parts);
    // Makes the start page over a new document (which nothing uses); its
    // buttons command frame.
    CCaptionView* CreateCaptionView(MessageTarget& frame);
    // The view's start-up: the main view's; the start page has none.
    void OnInitialUpdate();
    // Closes the frame: hidden and its view's destroy path run at once, the
    // frame (with its view and document) deleted when the event loop next
    // turns, since the command that closes it may come from inside it.
    void CloseFrame();

    // The view it holds, by kind; null for the other kind.
    CVeltroView* View() const;
    CCaptionView* CaptionView() const;
    CVeltroDoc* Document() const { return m_doc.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CVeltroDoc& NewDocument();
    void SetContent(QWidget* content);

    bool m_maximized = false;
    std::unique_ptr<CVeltroDoc> m_doc;
    QWidget* m_content = nullptr;  // the view, a child widget
};
