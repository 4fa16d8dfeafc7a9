#include "app/ChildFrm.h"

#include <QEvent>
#include <QPainter>

#include "platform/core/TextTable.h"
#include "platform/qt/ResourceStore.h"

CChildFrame::CChildFrame(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 0, 1204, 704);
    setAttribute(Qt::WA_OpaquePaintEvent);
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

bool CChildFrame::eventFilter(QObject* watched, QEvent* event) {
    if (m_maximized && watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void CChildFrame::SetLanguage() {
    update();
}

int CChildFrame::BackgroundId() const {
    return g_bChinese ? 285 : 284;
}

void CChildFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.drawPixmap(0, 0, ResourceStore::Instance().Bitmap(BackgroundId()));
    if (!m_painted) {
        m_painted = true;
        emit firstPainted();
    }
}
