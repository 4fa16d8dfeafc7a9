/*
 * A Qt button whose face is an image picked by check, disabled, language and pointer state, and
 * which forwards each click to its owner as WM_COMMAND with its control id. Pointer and enable
 * events change m_hover or m_pressed and then call Refresh, which resizes to the chosen image when
 * fitting is on and schedules the paint that PaintFace performs. Hover can spread to two linked
 * buttons, held as QPointer, while this button is unchecked.
 */
#include "controls/SkinButton.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/ControlMessages.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/TextTable.h"
#include "platform/qt/SkinLook.h"

SkinButton::SkinButton(MessageTarget* owner, int id, ResKind kind, QWidget* parent)
    : QAbstractButton(parent), m_owner(owner), m_id(id), m_kind(kind) {
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_owner) {
            m_owner->SendMessage(WM_COMMAND, m_id, 0);
        }
    });
}

void SkinButton::SetHover(int hover) {
    // Skips only when the hover state is unchanged and the size already matches the image, so a
    // size mismatch still forces a Refresh.
    if ((hover != 0) == m_hover && FitsImage()) {
        return;
    }
    m_hover = hover != 0;
    Refresh();
}

void SkinButton::SetUseHandCursor(int on) {
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

int SkinButton::ShowWindow(int show) {
    const bool wasVisible = isVisible();
    if (!show) {
        m_linked = {};
        m_hover = false;
    }
    setVisible(show != 0);
    // Reports the visibility before the call as 1 or 0.
    return wasVisible ? 1 : 0;
}

SkinButton::Face SkinButton::CurrentFace() const {
    if (!m_hover) {
        return kNormal;
    }
    // A press without hover shows the normal face, e.g. after the pointer leaves while the button
    // is held.
    return m_pressed ? kPressed : kHover;
}

int SkinButton::ChosenId() const {
    // The disabled ids ignore the face and the Chinese set.
    if (ShowsDisabled(*this)) {
        return m_check ? m_disabledChecked : m_disabledUnchecked;
    }
    const bool chinese = m_hasChinese && g_bChinese;
    const Ids& ids = m_check ? (chinese ? m_chineseChecked : m_checked)
                             : (chinese ? m_chineseUnchecked : m_unchecked);
    // The face indexes 0..2 of the set, and a 0 entry yields no image.
    return ids[CurrentFace()];
}

QPixmap SkinButton::Image(int id) const {
    return id != 0 ? ResourceStore::Instance().Pixmap(m_kind, id) : QPixmap();
}

QSize SkinButton::ImageSize(int id) const {
    return id != 0 ? ResourceStore::Instance().Size(m_kind, id) : QSize();
}

QSize SkinButton::sizeHint() const {
    const QSize image = ImageSize(ChosenId());
    // When there is no image id or the image has no size, the hint falls back to 40 by 20.
    return image.isEmpty() ? QSize(40, 20) : image;
}

void SkinButton::StoreCheck(bool check) {
    m_check = check;
    // LinkedHover returns at once while m_check is set, so StoreCheck(true) leaves the linked
    // buttons alone and StoreCheck(false) clears their hover.
    LinkedHover(check);
}

void SkinButton::Refresh() {
    if (m_fitToImage) {
        const QSize image = ImageSize(ChosenId());
        if (!image.isEmpty() && image != size()) {
            resize(image);
        }
    }
    update();
}

bool SkinButton::FitsImage() const {
    if (!m_fitToImage) {
        return true;
    }
    const QSize image = ImageSize(ChosenId());
    return image.isEmpty() || image == size();
}

void SkinButton::SetLinked(SkinButton* a, SkinButton* b) {
    m_linked = {a, b};
}

void SkinButton::LinkedHover(bool hover) {
    if (m_check) {
        return;
    }
    // A QPointer goes null once its button is destroyed, so destroyed links are skipped.
    for (SkinButton* button : m_linked) {
        if (button) {
            button->SetHover(hover);
        }
    }
}

void SkinButton::PointerMoved(QMouseEvent* event) {
    // Hover, linked hover and the refresh happen on the first move only, while every move reaches
    // m_moveNotify.
    if (!m_hover) {
        m_hover = true;
        LinkedHover(true);
        Refresh();
    }
    m_moveNotify.Notify(m_owner, m_id, *event);
}

void SkinButton::PointerLeft() {
    m_hover = false;
    Refresh();
    LinkedHover(false);
}

void SkinButton::PaintFace(QPainter& painter) {
    const QPixmap image = Image(ChosenId());
    if (image.isNull()) {
        painter.fillRect(rect(), kButtonFace);
    } else {
        painter.drawPixmap(rect(), image);
    }
}

void SkinButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    PaintFace(painter);
}

void SkinButton::mouseMoveEvent(QMouseEvent* event) {
    PointerMoved(event);
    QAbstractButton::mouseMoveEvent(event);
}

void SkinButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        Refresh();
    }
    QAbstractButton::mousePressEvent(event);
}

void SkinButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        Refresh();
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void SkinButton::leaveEvent(QEvent* event) {
    PointerLeft();
    QAbstractButton::leaveEvent(event);
}

void SkinButton::changeEvent(QEvent* event) {
    // The enabled state changes which ids ChosenId uses, so the face and size are redone.
    if (event->type() == QEvent::EnabledChange) {
        Refresh();
    }
    QAbstractButton::changeEvent(event);
}
