/*
 * A skinned button that paints one PNG picked by check state, face (normal, hover, pressed) and
 * disabled state, from a first image set or, when g_bChinese is set and LoadAltPngImages was
 * called, from an alternate set. ShownImage walks a fallback chain of ids and PaintFace turns,
 * mirrors and dims the result. Hover starts through a single-shot timer that pointer moves start
 * and leaving stops.
 */
#include "controls/BtnPng.h"

#include <QPainter>
#include <QTransform>

#include <initializer_list>

#include "platform/core/TextTable.h"
#include "platform/qt/SkinLook.h"

namespace {

// One millisecond defers the hover to a later pass of the event loop; each move restarts it first.
constexpr int kRestMs = 1;
// Opacity for a disabled button that has no disabled image of its own and borrows its normal
// picture.
constexpr double kDimmedOpacity = 0.4;

}  // namespace

CBtnPng::CBtnPng(MessageTarget* owner, int id, QWidget* parent)
    : SkinButton(owner, id, ResKind::Png, parent) {
    SetFitToImage(false);
    m_rest.setSingleShot(true);
    connect(&m_rest, &QTimer::timeout, this, &CBtnPng::OnRest);
}

void CBtnPng::SizeTo(int id) {
    // The table knows the size: an image is drawn only when it is shown.
    const QSize size = ImageSize(id);
    // An empty size leaves the button as it is; raise() lifts it above its siblings either way.
    if (!size.isEmpty()) {
        resize(size);
    }
    raise();
}

void CBtnPng::LoadPngImages(int normal, int hover, int pressed) {
    m_unchecked = {normal, hover, pressed};
    SizeTo(normal);
    update();
}

void CBtnPng::LoadCheckedPngImages(int normal, int hover, int pressed) {
    m_checked = {normal, hover, pressed};
    update();
}

void CBtnPng::LoadPngPair(int disabledUnchecked, int disabledChecked) {
    m_disabledUnchecked = disabledUnchecked;
    m_disabledChecked = disabledChecked;
    // Called after LoadPngImages, this size replaces the one taken from the normal image.
    SizeTo(disabledUnchecked);
    update();
}

void CBtnPng::LoadAltPngImages(int normal, int hover, int pressed, int checkedNormal,
                               int checkedHover, int checkedPressed) {
    m_chineseUnchecked = {normal, hover, pressed};
    m_chineseChecked = {checkedNormal, checkedHover, checkedPressed};
    m_hasChinese = true;
    update();
}

void CBtnPng::SetRotateFlip(int type) {
    if (type == m_rotateFlip) {
        return;
    }
    m_rotateFlip = type;
    update();
}

void CBtnPng::SetCheck(int check) {
    // Compared as a bool, so any nonzero check counts as 1 and an unchanged state skips the
    // repaint.
    if ((check != 0) == m_check) {
        return;
    }
    StoreCheck(check != 0);
    update();
}

int CBtnPng::ShowWindow(int show) {
    const int was = SkinButton::ShowWindow(show);
    update();
    return was;
}

QPixmap CBtnPng::ShownImage(bool* dimmed) const {
    if (dimmed) {
        *dimmed = false;
    }
    // Returns the first id whose image is not null, or a null pixmap when none is.
    const auto first = [this](std::initializer_list<int> ids) {
        for (int id : ids) {
            if (QPixmap image = Image(id); !image.isNull()) {
                return image;
            }
        }
        return QPixmap();
    };
    const bool chinese = m_hasChinese && g_bChinese;
    const Ids& unchecked = chinese ? m_chineseUnchecked : m_unchecked;
    const Ids& checked = chinese ? m_chineseChecked : m_checked;
    if (ShowsDisabled(*this)) {
        if (QPixmap own = Image(m_check ? m_disabledChecked : m_disabledUnchecked); !own.isNull()) {
            return own;
        }
        if (dimmed) {
            *dimmed = true;
        }
        // Example: disabled and checked with no disabled-checked image tries the shown set's
        // checked normal, then its unchecked pressed, then the same two from the first set, all
        // painted dimmed.
        return m_check ? first({checked[kNormal], unchecked[kPressed], m_checked[kNormal],
                                m_unchecked[kPressed]})
                       : first({unchecked[kNormal], m_unchecked[kNormal]});
    }
    const Face face = CurrentFace();
    // A missing image falls back to the first set's, then to the normal one
    // of its state; a checked state without images shows the pressed picture.
    if (m_check) {
        return first({checked[face], m_checked[face], checked[kNormal], m_checked[kNormal],
                      unchecked[kPressed], m_unchecked[kPressed]});
    }
    return first({unchecked[face], m_unchecked[face], unchecked[kNormal], m_unchecked[kNormal]});
}

void CBtnPng::PaintFace(QPainter& painter) {
    bool dimmed = false;
    QPixmap image = ShownImage(&dimmed);
    if (image.isNull()) {
        return;  // the page shows through
    }
    // The low two bits give quarter turns, so 2 turns it 180 degrees; bit 4 then mirrors it
    // horizontally. It is redone on every paint.
    if (m_rotateFlip & 7) {
        QTransform turn;
        turn.rotate(90.0 * (m_rotateFlip & 3));
        QImage turned = image.toImage().transformed(turn);
        if (m_rotateFlip & 4) {
            turned = turned.mirrored(true, false);
        }
        image = QPixmap::fromImage(turned);
    }
    if (dimmed) {
        painter.setOpacity(kDimmedOpacity);
    }
    painter.drawPixmap(rect(), image);
}

void CBtnPng::PointerMoved(QMouseEvent* event) {
    m_moveNotify.Notify(m_owner, m_id, *event);
    if (!m_hover) {
        // Only the first move of a hover starts the timer; later moves leave it running.
        m_rest.start(kRestMs);
    }
}

void CBtnPng::OnRest() {
    if (m_hover) {
        return;
    }
    // update() only schedules the paint, so m_hover is already true when it runs.
    update();
    LinkedHover(true);
    m_hover = true;
}

void CBtnPng::PointerLeft() {
    // Stopping the timer keeps a late timeout from setting the hover after the pointer has left.
    m_rest.stop();
    m_hover = false;
    update();
    LinkedHover(false);
}
