#include "controls/BitmapSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>

#include "controls/ControlMessages.h"
#include "controls/NumEdit.h"
#include "platform/core/MessageTarget.h"
#include "platform/qt/ResourceStore.h"

namespace {

constexpr int kDragTimer = 5;
constexpr int kDragTickMs = 50;
constexpr int kWheelNotch = 120;

// Each bitmap converted once for reading its pixels; the art never changes.
// GUI thread only, bounded by the art table.
QImage LoadBitmap(int id) {
    static std::map<int, QImage> converted;
    if (const auto it = converted.find(id); it != converted.end()) {
        return it->second;
    }
    QImage image =
        ResourceStore::Instance().Bitmap(id).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
        return image;
    }
    return converted.emplace(id, std::move(image)).first->second;
}

QRgb KeyColour(const QImage& image, std::uint32_t key, int x, int y) {
    const bool fromPixel = (key & 0x00FFFFFFu) == 0 && (key & 0xFF000000u) != 0;
    if (fromPixel) {
        return image.valid(x, y) ? image.pixel(x, y) : 0;
    }
    return qRgb(static_cast<int>(key & 0xFF), static_cast<int>((key >> 8) & 0xFF),
                static_cast<int>((key >> 16) & 0xFF));
}

// 255 where the image has the key colour: there the page shows through.
QImage KeyMask(const QImage& image, QRgb key) {
    QImage mask(image.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = mask.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            out[x] = in[x] == key ? 255 : 0;
        }
    }
    return mask;
}

QImage Masked(const QImage& image, const QImage& mask) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const int width = std::min(image.width(), mask.width());
    for (int y = 0; y < std::min(image.height(), mask.height()); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const uchar* see = mask.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            if (see[x]) {
                line[x] = 0;
            }
        }
    }
    return out;
}

QImage MaskedByKey(const QImage& image, std::uint32_t key, int x, int y) {
    return Masked(image, KeyMask(image, KeyColour(image, key, x, y)));
}

// The image width pixels wide: its left and right halves of that width kept,
// the columns between them left out. A width of 0 or not below the image's
// keeps the image.
QImage Shortened(const QImage& image, int width) {
    if (width <= 0 || width >= image.width()) {
        return image;
    }
    const int left = width / 2;
    const int right = width - left;
    QImage out(width, image.height(), image.format());
    QPainter painter(&out);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), image, QRect(0, 0, left, image.height()));
    painter.drawImage(QPoint(left, 0), image,
                      QRect(image.width() - right, 0, right, image.height()));
    return out;
}

// A channel image as shown: every fader of a page shows one of a few, and a
// status reply sets the link picture again; each is masked, shortened and
// made a pixmap once. GUI thread only, bounded by the art table and the
// owners' keys and widths.
QPixmap ChannelPixmap(int id, bool transparent, std::uint32_t key, int keyX, int keyY, int width) {
    using Key = std::tuple<int, bool, std::uint32_t, int, int, int>;
    static std::map<Key, QPixmap> shown;
    const Key k{
        id,   transparent, transparent ? key : 0, transparent ? keyX : 0, transparent ? keyY : 0,
        width};
    if (const auto it = shown.find(k); it != shown.end()) {
        return it->second;
    }
    const QImage image = LoadBitmap(id);
    if (image.isNull()) {
        return {};
    }
    const QImage masked = transparent ? MaskedByKey(image, key, keyX, keyY) : image;
    return shown.emplace(k, QPixmap::fromImage(Shortened(masked, width))).first->second;
}

// A thumb image as shown, masked where the mask image has its key colour
// (mask id 0: unmasked): every fader of a column and of the next column
// shows one of a few, and a selection sets them all again; each is masked
// and made a pixmap once. GUI thread only, bounded by the art table and the
// key colours of its thumbs.
QPixmap ThumbPixmap(int id, int maskId, QRgb maskKey) {
    using Key = std::tuple<int, int, QRgb>;
    static std::map<Key, QPixmap> shown;
    if (id == 0) {
        return {};
    }
    const Key k{id, maskId, maskId != 0 ? maskKey : 0};
    if (const auto it = shown.find(k); it != shown.end()) {
        return it->second;
    }
    const QImage image = LoadBitmap(id);
    const QImage masked = maskId != 0 ? Masked(image, KeyMask(LoadBitmap(maskId), maskKey)) : image;
    return shown.emplace(k, QPixmap::fromImage(masked)).first->second;
}

std::optional<SliderKey> KeyOf(int key) {
    switch (key) {
        case Qt::Key_PageUp:
            return SliderKey::PageUp;
        case Qt::Key_PageDown:
            return SliderKey::PageDown;
        case Qt::Key_End:
            return SliderKey::End;
        case Qt::Key_Home:
            return SliderKey::Home;
        case Qt::Key_Left:
            return SliderKey::Left;
        case Qt::Key_Up:
            return SliderKey::Up;
        case Qt::Key_Right:
            return SliderKey::Right;
        case Qt::Key_Down:
            return SliderKey::Down;
        default:
            return std::nullopt;
    }
}

}  // namespace

CBitmapSlider::CBitmapSlider(MessageTarget* owner, int id, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_id(id), m_timers([this](int timer) { OnTimer(timer); }) {
    // The press takes the focus itself, and only while the fader is enabled.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    UpdateTravelFromWidget();
}

bool CBitmapSlider::SetBitmapChannel(int id, int activeId, bool transparent, std::uint32_t key,
                                     int keyX, int keyY) {
    const ChannelSource source{id, activeId, transparent, key, keyX, keyY};
    if (id == 0) {
        if (m_channelLoaded) {
            FreeChannel();
        }
        return true;
    }
    if (m_channelLoaded && source == m_channelSource && size() == m_channel.size()) {
        return true;
    }
    const QPixmap channel = ChannelPixmap(id, transparent, key, keyX, keyY, m_channelWidth);
    const QPixmap active =
        activeId != 0 ? ChannelPixmap(activeId, transparent, key, keyX, keyY, m_channelWidth)
                      : QPixmap();
    if (channel.isNull() || (activeId != 0 && active.isNull())) {
        FreeChannel();
        return false;
    }
    m_channel = channel;
    m_activeChannel = active;
    m_hasActiveChannel = activeId != 0;
    m_channelSource = source;
    m_channelLoaded = true;
    m_core.SetTravel(channel.width(), channel.height());
    resize(channel.size());
    update();
    return true;
}

void CBitmapSlider::SetChannelWidth(int width) {
    if (width == m_channelWidth) {
        return;
    }
    m_channelWidth = width;
    if (m_channelLoaded) {
        const ChannelSource s = m_channelSource;
        m_channelLoaded = false;
        SetBitmapChannel(s.id, s.activeId, s.transparent, s.key, s.keyX, s.keyY);
    }
}

bool CBitmapSlider::SetBitmapThumb(int id, int activeId, bool transparent, std::uint32_t key,
                                   int keyX, int keyY) {
    if (m_thumbLoaded && id == m_thumbId) {
        return true;
    }
    if (id == 0) {
        FreeThumb();
        return true;
    }
    const QImage thumb = LoadBitmap(id);
    const QImage active = activeId != 0 ? LoadBitmap(activeId) : QImage();
    if (thumb.isNull() || (activeId != 0 && active.isNull())) {
        FreeThumb();
        return false;
    }
    m_thumbId = id;
    m_activeThumbId = activeId;
    m_hasActiveThumb = activeId != 0;
    m_thumbTransparent = transparent;
    if (transparent) {
        m_thumbMask = {id, KeyColour(thumb, key, keyX, keyY)};
        m_disabledThumbId = 0;
    }
    m_core.SetThumb(thumb.width(), thumb.height());
    if (!m_channelLoaded) {
        UpdateTravelFromWidget();
    }
    m_thumbLoaded = true;
    RebuildThumbs();
    update();
    return true;
}

void CBitmapSlider::SetDisabledThumb(int id) {
    if (id != 0 && id == m_disabledThumbId) {
        return;
    }
    const QImage image = LoadBitmap(id);
    if (image.isNull()) {
        return;
    }
    m_disabledThumbImageId = id;
    m_thumbMask = {id, image.pixel(0, 0)};
    m_disabledThumbId = id;
    RebuildThumbs();
    update();
}

void CBitmapSlider::FreeChannel() {
    m_channelLoaded = false;
    m_hasActiveChannel = false;
    m_channel = {};
    m_activeChannel = {};
    UpdateTravelFromWidget();
    update();
}

void CBitmapSlider::FreeThumb() {
    m_thumbLoaded = false;
    m_hasActiveThumb = false;
    m_thumbId = 0;
    m_activeThumbId = 0;
    m_thumbMask = {};
    m_disabledThumbId = 0;
    RebuildThumbs();
    update();
}

void CBitmapSlider::UpdateTravelFromWidget() {
    m_core.SetTravel(width(), height());
}

void CBitmapSlider::RebuildThumbs() {
    const ThumbMask none;
    const ThumbMask& thumbMask = m_thumbTransparent ? m_thumbMask : none;
    m_thumb = ThumbPixmap(m_thumbId, thumbMask.id, thumbMask.key);
    m_activeThumb = ThumbPixmap(m_activeThumbId, thumbMask.id, thumbMask.key);
    m_disabledThumb = ThumbPixmap(m_disabledThumbImageId, m_thumbMask.id, m_thumbMask.key);
}

void CBitmapSlider::SetRange(int /*minimum*/, int maximum, bool redraw) {
    SetRangeMax(maximum, redraw);
}

void CBitmapSlider::SetRangeMax(int maximum, bool redraw) {
    if (maximum == m_core.Maximum()) {
        return;
    }
    m_core.SetMaximum(maximum);
    if (redraw) {
        update();
    }
}

// The minimum is always 0: nothing to change, nothing to redraw.
void CBitmapSlider::SetRangeMin(int /*minimum*/, bool /*redraw*/) {}

void CBitmapSlider::ShowMove(int before) {
    if (m_core.Position() != before) {
        update();
    }
}

void CBitmapSlider::SetPos(int position) {
    const int before = m_core.Position();
    m_core.SetPos(position);
    ShowMove(before);
}

// Marked for the next paint: a load sets many values and paints once, after.
void CBitmapSlider::SetValue(int value) {
    const int before = m_core.Position();
    m_core.SetValue(value);
    ShowMove(before);
}

void CBitmapSlider::SetFrequency(int hz) {
    const int before = m_core.Position();
    m_core.SetFrequency(hz);
    ShowMove(before);
}

void CBitmapSlider::SetInvertedPos(int v) {
    const int before = m_core.Position();
    m_core.SetInvertedPos(v);
    ShowMove(before);
}

void CBitmapSlider::SetMargin(int left, int top, int right, int bottom) {
    m_core.SetMargins({left, top, right, bottom});
}

void CBitmapSlider::Enable(bool on) {
    if (on == m_enabled) {
        return;
    }
    m_enabled = on;
    if (!on) {
        // The release that would end the drag is ignored from now on: end it
        // here, and hand over a move the next tick would have reported.
        m_dragging = false;
        m_timers.KillTimer(kDragTimer);
        if (m_moved) {
            Post(WM_SLIDER_MOVING);
            m_moved = false;
        }
    }
    update();
}

void CBitmapSlider::SetFocusMark(int on) {
    if ((on != 0) != m_focusMark) {
        m_focusMark = on != 0;
        update();
    }
}

void CBitmapSlider::TakeFocus() {
    setFocus(Qt::OtherFocusReason);
    SetFocusMark(1);
}

void CBitmapSlider::SetDrawFocusRect(bool on, bool redraw) {
    if (on == m_drawFocusRect) {
        return;
    }
    m_drawFocusRect = on;
    if (redraw) {
        update();
    }
}

// Over an opaque channel the frame would only cover the track's own edge.
bool CBitmapSlider::ShowsFocusFrame() const {
    const bool pageShows = !m_channelLoaded || m_channelSource.transparent;
    return m_drawFocusRect && m_enabled && m_focusMark && pageShows;
}

QRect CBitmapSlider::ThumbRect() const {
    const SliderCore::Box box = m_core.ThumbBox();
    return {box.left, box.top, box.width, box.height};
}

void CBitmapSlider::Post(std::uint32_t msg) {
    if (m_owner) {
        m_owner->PostMessage(msg, m_id, m_core.Position());
    }
}

void CBitmapSlider::DrawChannel(QPainter& painter) const {
    if (!m_channelLoaded) {
        return;
    }
    if (!m_hasActiveChannel || !m_enabled) {
        painter.drawPixmap(0, 0, m_channel);
        return;
    }
    // Lit from the start of the travel up to the thumb centre.
    const int w = m_channel.width();
    const int h = m_channel.height();
    const int split = std::clamp(m_core.ThumbCentre(), 0, m_core.IsVertical() ? h : w);
    const QRect lit = m_core.IsVertical() ? QRect(0, 0, w, split) : QRect(0, 0, split, h);
    const QRect rest =
        m_core.IsVertical() ? QRect(0, split, w, h - split) : QRect(split, 0, w - split, h);
    if (!lit.isEmpty()) {
        painter.drawPixmap(lit, m_activeChannel, lit);
    }
    if (!rest.isEmpty()) {
        painter.drawPixmap(rest, m_channel, rest);
    }
}

void CBitmapSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawChannel(painter);
    const QRect thumb = ThumbRect();
    if (m_thumbLoaded && m_enabled) {
        const bool active = m_hasActiveThumb && (m_dragging || m_focusMark);
        painter.drawPixmap(thumb.topLeft(), active ? m_activeThumb : m_thumb);
    } else if (!m_disabledThumb.isNull() && !thumb.isEmpty()) {
        painter.drawPixmap(thumb, m_disabledThumb, QRect(QPoint(0, 0), thumb.size()));
    }
    if (ShowsFocusFrame()) {
        // Dotted and inverting what lies under it, so that it reads on any page.
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CBitmapSlider::resizeEvent(QResizeEvent*) {
    if (!m_channelLoaded) {
        UpdateTravelFromWidget();
    }
}

int CBitmapSlider::Along(const QMouseEvent& event) const {
    const QPoint at = event.position().toPoint();
    return m_core.IsVertical() ? at.y() : at.x();
}

void CBitmapSlider::StepTowardPointer(int along) {
    if (!m_dragging || !m_enabled) {
        return;
    }
    const int c = m_core.ClampPointer(along, m_grab);
    if (c == m_core.ThumbCentre()) {
        return;  // on the thumb: the drag goes on
    }
    const std::optional<int> target = m_core.PositionAt(c);
    if (!target) {
        return;
    }
    const int position = m_core.Position();
    SetPos(position > *target ? position - 1 : position + 1);
    m_dragging = false;
    m_moved = true;
}

void CBitmapSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (!m_enabled) {
        return;
    }
    // The press is on the thumb where the user saw it: the focus it takes
    // may commit an edit whose value the owner shows here, moving the thumb
    // from under the pointer.
    const int along = Along(*event);
    const int offset = along - m_core.ThumbCentre();
    const bool onThumb = std::abs(offset) <= m_core.HalfThumb();
    setFocus(Qt::MouseFocusReason);
    m_dragging = true;
    m_grab = onThumb ? offset : 0;
    if (!onThumb) {
        StepTowardPointer(along);
    }
    m_timers.SetTimer(kDragTimer, kDragTickMs);
    update();
    // A notify static reports the press as a click.
    if (m_owner) {
        m_owner->SendMessage(WM_COMMAND, m_id, 0);
    }
}

void CBitmapSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging || !m_enabled) {
        m_moveNotify.Notify(m_owner, m_id, *event);
        return;
    }
    const int c = m_core.ClampPointer(Along(*event), m_grab);
    if (c == m_core.ThumbCentre()) {
        return;
    }
    if (const std::optional<int> position = m_core.PositionAt(c)) {
        SetPos(*position);
        m_moved = true;
    }
}

void CBitmapSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (!m_enabled) {
        return;
    }
    m_dragging = false;
    update();
    Post(WM_SLIDER_MOVED);
    m_moved = false;
    m_timers.KillTimer(kDragTimer);
}

void CBitmapSlider::OnTimer(int id) {
    if (id == kDragTimer && m_moved) {
        Post(WM_SLIDER_MOVING);
        m_moved = false;
    }
}

void CBitmapSlider::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (!m_enabled) {
        return;  // a locked fader stays where it is
    }
    const int delta = event->angleDelta().y();
    if (delta == -kWheelNotch) {
        SetPos(m_core.Position() + 1);
    } else if (delta == kWheelNotch) {
        SetPos(m_core.Position() - 1);
    }
    Post(WM_SLIDER_MOVED);
}

void CBitmapSlider::keyPressEvent(QKeyEvent* event) {
    const std::optional<SliderKey> key = KeyOf(event->key());
    if (!m_enabled || !key) {
        QWidget::keyPressEvent(event);
        return;
    }
    m_core.Key(*key);
    update();
    Post(WM_SLIDER_MOVED);
}

void CBitmapSlider::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (m_linkedEdit) {
        m_linkedEdit->SetFocusMark(1);
    }
    m_focusMark = true;
    Post(WM_SLIDER_MOVING);
    update();
}

void CBitmapSlider::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    m_focusMark = false;
    if (m_linkedEdit) {
        m_linkedEdit->SetFocusMark(0);
    }
    update();
}
