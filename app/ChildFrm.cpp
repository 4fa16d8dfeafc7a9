#include "app/ChildFrm.h"

#include <QEvent>

#include "app/VeltroView.h"

CChildFrame::CChildFrame(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 0, 1204, 704);
}

void CChildFrame::ShowMaximized() {
    m_maximized = true;
    if (QWidget* frame = parentWidget()) {
        setGeometry(frame->rect());
        frame->installEventFilter(this);
    }
    show();
    raise();
}

CVeltroView* CChildFrame::CreateView(CVeltroDoc& doc, SettingsStore& settings,
                                     std::optional<ViewLinkParts> parts) {
    delete m_view;
    m_view = new CVeltroView(doc, settings, this, parts);
    m_view->setGeometry(rect());
    m_view->show();
    m_view->OnInitialUpdate();
    return m_view;
}

bool CChildFrame::eventFilter(QObject* watched, QEvent* event) {
    if (m_maximized && watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        if (m_view) {
            m_view->setGeometry(rect());
        }
    }
    return QWidget::eventFilter(watched, event);
}
