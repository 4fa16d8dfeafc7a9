/*
 * Holds a fader position in 0..maximum and maps it to page values through its kind's FaderMap, to
 * frequencies through g_dFreqTable20k, and to pixels along the travel. SetPos clamps, but SetValue
 * and SetInvertedPos do not. Start, End, Span and Extent pick the vertical or horizontal members,
 * and ThumbCentre and PositionAt are inverse linear maps between position and thumb centre.
 * ClampPointer keeps a dragged coordinate within the centre's limits before PositionAt converts
 * it.
 */
#include "controls/SliderCore.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "controls/NumValue.h"
#include "image/Tables.h"

void SliderCore::SetPos(int position) {
    // With maximum 100, 130 gives 100 and -5 gives 0; a negative maximum always gives 0.
    m_position = std::max(std::min(position, m_maximum), Minimum());
}

int SliderCore::GetValue() const {
    const FaderMap& map = RulesOf(m_kind).fader;
    // For an inverted map with offset 80 and maximum 100, position 30 gives 150.
    return (map.inverted ? m_maximum - m_position : m_position) + map.offset;
}

void SliderCore::SetValue(int value) {
    const FaderMap& map = RulesOf(m_kind).fader;
    // This is the inverse of GetValue: value 150 gives 100 - 150 + 80 = 30.
    m_position = map.inverted ? m_maximum - value + map.offset : value - map.offset;
}

void SliderCore::SetFrequency(int hz) {
    const FaderMap& map = RulesOf(m_kind).fader;
    if (map.frequencySteps) {
        // The step index is inverted like GetValue, and the clamp below runs for every kind.
        m_position = m_maximum - FreqToIndex(hz) + map.stepBase;
    }
    SetPos(m_position);
}

int SliderCore::GetFrequency() const {
    // This inverts the SetFrequency formula, and the truncating cast drops any fraction of a Hz.
    const int index =
        std::clamp(m_maximum - m_position + RulesOf(m_kind).fader.stepBase, 0, kFreqSteps - 1);
    return static_cast<int>(g_dFreqTable20k[static_cast<std::size_t>(index)]);
}

int SliderCore::SetPageSize(int size) {
    return std::exchange(m_pageSize, size);
}

bool SliderCore::Key(SliderKey key) {
    switch (key) {
        case SliderKey::PageUp:
            SetPos(m_position - m_pageSize);
            return true;
        case SliderKey::PageDown:
            SetPos(m_position + m_pageSize);
            return true;
        case SliderKey::End:
            SetPos(m_maximum);
            return true;
        case SliderKey::Home:
            SetPos(Minimum());
            return true;
        case SliderKey::Left:
        case SliderKey::Up:
            SetPos(m_position - 1);
            return true;
        case SliderKey::Right:
        case SliderKey::Down:
            SetPos(m_position + 1);
            return true;
    }
    // Only a value outside the named enumerators reaches this line.
    return false;
}

void SliderCore::SetTravel(int width, int height) {
    m_travelWidth = width;
    m_travelHeight = height;
}

void SliderCore::SetThumb(int width, int height) {
    m_thumbWidth = width;
    m_thumbHeight = height;
}

int SliderCore::Start() const {
    return m_vertical ? m_margins.top : m_margins.left;
}

int SliderCore::End() const {
    return m_vertical ? m_margins.bottom : m_margins.right;
}

int SliderCore::Span() const {
    return m_vertical ? m_travelHeight : m_travelWidth;
}

int SliderCore::Extent() const {
    return m_vertical ? m_thumbHeight : m_thumbWidth;
}

int SliderCore::HalfThumb() const {
    return Extent() / 2;
}

int SliderCore::TravelLength() const {
    // Vertical span 200, margins 5 and 5, and thumb 20 give 170.
    return Span() - Start() - End() - Extent();
}

int SliderCore::ThumbCentre() const {
    const int start = Start() + HalfThumb();
    const int range = m_maximum - Minimum();
    if (range <= 0 || TravelLength() <= 0) {
        return start;
    }
    const double share = static_cast<double>(m_position - Minimum()) / range;
    // With start 15, length 170 and maximum 100, position 50 gives 15 + 85 = 100, and the fraction
    // is truncated.
    return start + static_cast<int>(TravelLength() * share);
}

SliderCore::Box SliderCore::ThumbBox() const {
    const int corner = ThumbCentre() - HalfThumb();
    if (m_vertical) {
        return {m_margins.left, corner, m_thumbWidth, m_thumbHeight};
    }
    return {corner, m_margins.top, m_thumbWidth, m_thumbHeight};
}

int SliderCore::ClampPointer(int along, int grab) const {
    // These are the first and last centre places; with the numbers above they are 15 and 185,
    // which differ by TravelLength.
    const int low = Start() + HalfThumb();
    const int high = Span() - End() - HalfThumb();
    const int c = along - grab;
    // The limits cross only when the thumb does not fit; the order then
    // decides, as it always did.
    return m_vertical ? std::max(std::min(c, high), low) : std::min(std::max(c, low), high);
}

std::optional<int> SliderCore::PositionAt(int c) const {
    const int range = m_maximum - Minimum();
    const int length = TravelLength();
    if (range <= 0 || length <= 0) {
        return std::nullopt;
    }
    // A centre at 100 gives (100 - 15) / 170 = 0.5, which is position 50, and a centre at 185
    // gives 100.
    const double share = static_cast<double>(c - Start() - HalfThumb()) / length;
    return static_cast<int>(Minimum() + share * range);
}
