/*
 * Keeps one document and one view widget over it, and replaces both as a pair. Each create call
 * first deletes the current view and swaps in a new document, then sizes the new view to fill the
 * frame. ShowMaximized installs an event filter on the parent so the frame follows the parent's
 * resizes. CloseFrame removes that filter, runs the main view's destroy path and defers the
 * frame's deletion. The destructor deletes the view before the document member is destroyed.
 */
#include "app/ChildFrm.h"

#include <QEvent>

#include "app/CaptionView.h"
#include "app/VeltroView.h"
#include "doc/VeltroDoc.h"

CChildFrame::CChildFrame(QWidget* parent) : QWidget(parent) {
    // A fixed starting size, used until ShowMaximized or a resize sets the real one.
    setGeometry(0, 0, 1204, 704);
}

CChildFrame::~CChildFrame() {
    // The document member is destroyed after this body runs, so the view always goes first.
    delete m_content;
}

void CChildFrame::ShowMaximized() {
    m_maximized = true;
    if (QWidget* frame = parentWidget()) {
        setGeometry(frame->rect());
        // The parent's resize events now reach eventFilter below, which keeps the frame the size
        // of the parent.
        frame->installEventFilter(this);
    }
    show();
    raise();
}

CVeltroView* CChildFrame::CreateView(SettingsStore& settings,
                                     std::optional<ViewLinkParts> parts) {
    // NewDocument runs before the view's constructor, so the old view is already gone and the new
    // document exists when the view binds to it.
    auto* view = new CVeltroView(NewDocument(), settings, this, parts);
    SetContent(view);
    return view;
}

CCaptionView* CChildFrame::CreateCaptionView(MessageTarget& frame) {
    NewDocument();
    auto* view = new CCaptionView(frame, this);
    SetContent(view);
    return view;
}

// A view made before goes before its document.
CVeltroDoc& CChildFrame::NewDocument() {
    // The old view may still refer to the old document, so it is deleted before m_doc is reset,
    // which destroys that document.
    delete m_content;
    m_content = nullptr;
    m_doc = std::make_unique<CVeltroDoc>();
    return *m_doc;
}

void CChildFrame::SetContent(QWidget* content) {
    m_content = content;
    m_content->setGeometry(rect());
    m_content->show();
}

void CChildFrame::OnInitialUpdate() {
    if (CVeltroView* view = View()) {
        view->OnInitialUpdate();
    }
}

void CChildFrame::CloseFrame() {
    if (QWidget* frame = parentWidget()) {
        frame->removeEventFilter(this);
    }
    hide();
    if (CVeltroView* view = View()) {
        view->OnDestroy();
    }
    // The frame is deleted once control is back in the event loop, so a close started from inside
    // one of its children can return safely.
    deleteLater();
}

CVeltroView* CChildFrame::View() const {
    // This is null while the frame holds the start page or nothing.
    return qobject_cast<CVeltroView*>(m_content);
}

CCaptionView* CChildFrame::CaptionView() const {
    return qobject_cast<CCaptionView*>(m_content);
}

void CChildFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_content) {
        m_content->setGeometry(rect());
    }
}

bool CChildFrame::eventFilter(QObject* watched, QEvent* event) {
    // This reacts only after ShowMaximized, and only to the parent's own resizes.
    if (m_maximized && watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}
