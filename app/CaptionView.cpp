#include "app/CaptionView.h"

#include <QPainter>

#include "app/MainFrm.h"
#include "controls/ControlMessages.h"
#include "controls/xSkinButton.h"

namespace {

// Plain push buttons (no skin), side by side in the middle of the page.
constexpr int kPushButton = 0;
constexpr QRect kMode1Place{421, 336, 200, 60};
constexpr QRect kMode2Place{661, 336, 200, 60};

}  // namespace

CCaptionView::CCaptionView(MessageTarget& frame, QWidget* parent)
    : QWidget(parent),
      m_frame(frame),
      m_btnMode2(new CxSkinButton(&m_receiver, kIdMode2, kPushButton, this)),
      m_btnMode1(new CxSkinButton(&m_receiver, kIdMode1, kPushButton, this)) {
    resize(CMainFrame::kWidth, CMainFrame::kHeight);
    m_btnMode2->setGeometry(kMode2Place);
    m_btnMode2->setText(QStringLiteral("Mode 2"));
    m_btnMode1->setGeometry(kMode1Place);
    m_btnMode1->setText(QStringLiteral("Mode 1"));
    m_receiver.OnMessage(WM_COMMAND,
                         [this](std::intptr_t id, std::intptr_t) { OnCommand(static_cast<int>(id)); });
}

CxSkinButton& CCaptionView::Button(int id) const {
    return id == kIdMode2 ? *m_btnMode2 : *m_btnMode1;
}

// The frame replaces this page at once: it hides it and deletes it only once
// the button's own handling has returned.
void CCaptionView::OnCommand(int id) {
    if (id == kIdMode1) {
        m_frame.SendMessage(WM_COMMAND, CMainFrame::kIdDeviceMode1, 0);
    } else if (id == kIdMode2) {
        m_frame.SendMessage(WM_COMMAND, CMainFrame::kIdDeviceMode2, 0);
    }
}

void CCaptionView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), CxSkinButton::kFace);
    if (!m_bitmap.isNull()) {
        painter.drawPixmap(0, 0, m_bitmap);
    }
}
