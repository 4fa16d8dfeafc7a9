#pragma once

#include <optional>

#include "controls/ValueKind.h"

// The keys a fader answers.
enum class SliderKey { PageUp, PageDown, End, Home, Left, Up, Right, Down };

// A fader without its window: the raw position and its range, the value
// kinds that map positions to page values, and the geometry that puts the
// thumb along the travel and turns pointer places into positions. Vertical
// travel runs top to bottom, horizontal travel left to right.
class SliderCore {
public:
    struct Margins {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    struct Box {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };

    // The minimum is always 0.
    int Minimum() const { return 0; }
    int Maximum() const { return m_maximum; }
    void SetMaximum(int maximum) { m_maximum = maximum; }
    int Position() const { return m_position; }
    // Lowered to the maximum, then raised to the minimum.
    void SetPos(int position);

    // The default, for level and delay faders: value = maximum - position.
    static constexpr ValueKind kInvertedKind = ValueKind::kDelayMs;

    // The value kind maps positions to values by its fader column (NumValue):
    // kEqGain gain codes (maximum - position + 80), kMixLevel the position
    // itself, kPhase position + 20, any other maximum - position. SetValue
    // does not clamp: callers keep to the range.
    void SetKind(ValueKind kind) { m_kind = kind; }
    ValueKind Kind() const { return m_kind; }
    int GetValue() const;
    void SetValue(int value);
    // ValueKind::kFrequencySteps: maximum - step index;
    // kFrequencyStepsFrom192: the same + 192; every kind then clamps to the
    // range.
    void SetFrequency(int hz);
    // Whole Hz of the position's frequency step; the step is kept inside the
    // table.
    int GetFrequency() const;
    int GetInvertedPos() const { return m_maximum - m_position; }
    void SetInvertedPos(int v) { m_position = m_maximum - v; }
    // Returns the previous page size.
    int SetPageSize(int size);
    // Applies one key; false when the key is not one of the fader's.
    bool Key(SliderKey key);

    void SetVertical(bool vertical) { m_vertical = vertical; }
    bool IsVertical() const { return m_vertical; }
    void SetMargins(Margins margins) { m_margins = margins; }
    // The channel's size (the travel) and the thumb's size.
    void SetTravel(int width, int height);
    void SetThumb(int width, int height);

    int HalfThumb() const;
    // Pixels along the travel the thumb centre can move; 0 or less when the
    // thumb does not fit.
    int TravelLength() const;
    // The thumb centre along the travel. An empty range or a travel without
    // length keeps the thumb at the start.
    int ThumbCentre() const;
    Box ThumbBox() const;
    // The pointer coordinate along the travel, less the grab offset, kept to
    // the places the thumb centre can take.
    int ClampPointer(int along, int grab) const;
    // The position a thumb centre at c stands for; nothing when the travel
    // has no length or the range is empty (drags are then ignored).
    std::optional<int> PositionAt(int c) const;

private:
    int Start() const;   // the top or left margin
    int End() const;     // the bottom or right margin
    int Span() const;    // the travel height or width
    int Extent() const;  // the thumb height or width

    int m_maximum = 100;
    int m_position = 0;
    int m_pageSize = 13;
    ValueKind m_kind = kInvertedKind;
    bool m_vertical = true;
    Margins m_margins;
    int m_travelWidth = 0;
    int m_travelHeight = 0;
    int m_thumbWidth = 0;
    int m_thumbHeight = 0;
};
