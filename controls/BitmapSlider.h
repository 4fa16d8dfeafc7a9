#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdint>

#include "controls/FocusMarkTarget.h"
#include "controls/MoveNotifier.h"
#include "controls/SliderCore.h"
#include "model/FilterSlider.h"
#include "platform/qt/WindowTimers.h"

class CNumEdit;
class MessageTarget;

// The key-colour argument that takes the colour of the image's pixel at
// (keyX, keyY); any other value is a COLORREF (0x00BBGGRR).
inline constexpr std::uint32_t kKeyFromPixel = 0xFF000000;

// The skinned fader of the pages: a channel image (the track, with an
// optional active twin lit above the thumb) and a thumb image (with an active
// twin shown while dragged or focused, and a disabled look). The user moves it
// with the mouse, the keys and the wheel; it tells its owner with posted
// WM_SLIDER_MOVING / WM_SLIDER_MOVED (control id, raw position) and a sent
// WM_COMMAND on a press. The page reads and shows values through the value
// kind (see SliderCore).
class CBitmapSlider : public QWidget, public FilterSlider, public FocusMarkTarget {
    Q_OBJECT

public:
    CBitmapSlider(MessageTarget* owner, int id, QWidget* parent = nullptr);

    int Id() const { return m_id; }

    // Loads the channel and sizes the fader to it; id 0 frees the channel.
    // False when an image is missing (the fader is then without a channel).
    // Transparent: pixels of the key colour let the page show through.
    bool SetBitmapChannel(int id, int activeId, bool transparent = false,
                          std::uint32_t key = kKeyFromPixel, int keyX = 0, int keyY = 0);
    // The channel drawn this many pixels wide: its left and right ends as the
    // image has them, its middle shortened. 0, or a width not below the
    // image's, draws the image as it is. Holds for the channel loaded now and
    // for later loads.
    void SetChannelWidth(int width);
    // Loads the thumb; the id already loaded is skipped (true, nothing
    // changes); id 0 frees the thumb.
    bool SetBitmapThumb(int id, int activeId, bool transparent = false,
                        std::uint32_t key = kKeyFromPixel, int keyX = 0, int keyY = 0);
    // The thumb shown while disabled; its pixel (0, 0) keys the thumb mask of
    // every thumb state from now on.
    void SetDisabledThumb(int id);

    // The minimum is always 0.
    void SetRange(int minimum, int maximum, bool redraw = false);
    void SetRangeMax(int maximum, bool redraw = false);
    void SetRangeMin(int minimum, bool redraw = false);
    int GetRangeMin() const { return m_core.Minimum(); }
    int GetRangeMax() const { return m_core.Maximum(); }
    // Clamped to the range.
    void SetPos(int position);
    int GetPos() const { return m_core.Position(); }
    // From a page value by the value kind, unclamped; painted with the next
    // paint of the window.
    void SetValue(int value) override;
    int GetValue() const { return m_core.GetValue(); }
    void SetFrequency(int hz) override;
    int GetFrequency() const { return m_core.GetFrequency(); }
    int GetInvertedPos() const { return m_core.GetInvertedPos(); }
    void SetInvertedPos(int v);
    int SetPageSize(int size) { return m_core.SetPageSize(size); }
    // No repaint.
    void SetMargin(int left, int top, int right, int bottom);
    void SetValueKind(ValueKind kind) { m_core.SetKind(kind); }
    void SetMoveNotify(bool on) { m_moveNotify.SetOn(on); }
    // No repaint.
    void SetVertical(bool vertical) { m_core.SetVertical(vertical); }
    // Disabled, the fader ignores presses, keys and the wheel and shows its
    // disabled thumb. Disabling ends a drag.
    void Enable(bool on);
    bool IsFaderEnabled() const { return m_enabled; }
    void SetLinkedEdit(CNumEdit* edit) { m_linkedEdit = edit; }
    // Set by the linked edit when its own focus changes.
    void SetFocusMark(int on) override;
    int FocusMark() const { return m_focusMark ? 1 : 0; }
    // Takes the focus and shows the focus mark.
    void TakeFocus();
    // Whether a focused fader whose channel lets the page show through (a
    // see-through channel, or none) draws a dotted frame round itself; on
    // from the start. Repaints when redraw is set and the option changed.
    // The faders of the pages all have an opaque channel and show their
    // focus by the thumb's active twin and the linked edit's mark.
    void SetDrawFocusRect(bool on, bool redraw = false);
    bool DrawsFocusRect() const { return m_drawFocusRect; }

    bool IsDragging() const { return m_dragging; }
    QRect ThumbRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int Along(const QMouseEvent& event) const;
    void StepTowardPointer(int along);
    void OnTimer(int id);
    void Post(std::uint32_t msg);
    void FreeChannel();
    void FreeThumb();
    // Shows the position as it now is, if it moved from before.
    void ShowMove(int before);
    void UpdateTravelFromWidget();
    void RebuildThumbs();
    void DrawChannel(QPainter& painter) const;
    bool ShowsFocusFrame() const;

    MessageTarget* m_owner;
    int m_id;
    SliderCore m_core;
    CNumEdit* m_linkedEdit = nullptr;  // not owned
    MoveNotifier m_moveNotify;
    WindowTimers m_timers;
    int m_grab = 0;  // pointer minus thumb centre at the press
    bool m_moved = false;
    bool m_dragging = false;
    bool m_focusMark = false;
    bool m_drawFocusRect = true;
    bool m_enabled = true;

    // Channel and its active twin, masked where transparent.
    // What the channel was loaded from, to tell a load of the same again.
    struct ChannelSource {
        int id = 0;
        int activeId = 0;
        bool transparent = false;
        std::uint32_t key = 0;
        int keyX = 0;
        int keyY = 0;
        bool operator==(const ChannelSource&) const = default;
    };
    QPixmap m_channel;
    QPixmap m_activeChannel;
    ChannelSource m_channelSource;
    bool m_channelLoaded = false;
    bool m_hasActiveChannel = false;
    int m_channelWidth = 0;  // 0: the image's own
    // Thumb states as loaded (art ids, 0 for none), where the thumb mask
    // comes from, and the thumbs as drawn.
    int m_thumbId = 0;
    int m_activeThumbId = 0;
    int m_disabledThumbImageId = 0;
    // The pixels of art image id that have the key colour are see-through;
    // id 0: no mask.
    struct ThumbMask {
        int id = 0;
        QRgb key = 0;
    };
    ThumbMask m_thumbMask;
    bool m_thumbTransparent = false;
    bool m_thumbLoaded = false;
    bool m_hasActiveThumb = false;
    int m_disabledThumbId = 0;  // 0: the thumb mask is not the disabled thumb's
    QPixmap m_thumb;
    QPixmap m_activeThumb;
    QPixmap m_disabledThumb;
};
