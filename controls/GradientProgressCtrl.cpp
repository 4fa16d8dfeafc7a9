/*
 * Paints a progress bar as a stepped colour ramp and lets a worker thread move it. SetPos stores
 * the position atomically and posts at most one PBM_SETPOS at a time; the handler, on the GUI
 * thread, clears the flag and schedules a repaint. paintEvent reads m_pos and m_upper once and
 * passes those copies to ExtentAt and PercentAt, so the fill and the percentage of one paint
 * agree. Range, step and colours are plain members.
 */
#include "controls/GradientProgressCtrl.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// Message id used only between SetPos and the handler registered in the constructor.
constexpr std::uint32_t PBM_SETPOS = 0x0402;

}  // namespace

CGradientProgressCtrl::CGradientProgressCtrl(QWidget* parent)
    : QWidget(parent), m_bkColour(palette().color(QPalette::Button)) {
    // Every paint covers the whole rect, with background or bands followed by background, so Qt
    // need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_messages.OnMessage(PBM_SETPOS, [this](std::intptr_t, std::intptr_t) {
        // The flag is cleared before update so that the next SetPos posts a fresh message instead
        // of being absorbed by this one.
        m_repaintQueued = false;
        update();
    });
}

void CGradientProgressCtrl::SetRange(int lower, int upper) {
    // Skips the repaint only when nothing would change, including the position already being at
    // lower.
    if (lower == m_lower && upper == m_upper && m_pos == lower) {
        return;
    }
    m_lower = lower;
    m_upper = upper;
    m_pos = lower;
    update();
}

void CGradientProgressCtrl::SetPos(int pos) {
    // Clamping uses the upper bound at call time; a position below lower is stored as it is and
    // paints as empty.
    const int shown = std::min(pos, m_upper.load());
    if (m_pos.exchange(shown) == shown) {
        return;
    }
    // Only the caller that flips the flag from false posts; later moves before the handler runs
    // only change m_pos, which the queued repaint then reads. The handler ignores the posted
    // arguments.
    if (!m_repaintQueued.exchange(true)) {
        m_messages.PostMessage(PBM_SETPOS, pos);
    }
}

void CGradientProgressCtrl::StepIt() {
    // With no clamp, stepping past upper makes ExtentAt and PercentAt give 0 and "", so the bar
    // paints empty.
    m_pos += m_step;
    update();
}

void CGradientProgressCtrl::SetVertical(bool vertical) {
    if (vertical == m_vertical) {
        return;
    }
    m_vertical = vertical;
    update();
}

int CGradientProgressCtrl::Extent() const {
    return ExtentAt(m_pos, m_upper);
}

int CGradientProgressCtrl::ExtentAt(int pos, int upper) const {
    // Outside (lower, upper] nothing is filled; this also means upper - lower below is at least 1.
    if (pos <= m_lower || pos > upper) {
        return 0;
    }
    // Measured from the lower bound, as the percentage is.
    const float share = static_cast<float>(pos - m_lower) / static_cast<float>(upper - m_lower);
    // E.g. lower 0, upper 200, pos 50 and width 300: share 0.25, extent 75 pixels.
    return static_cast<int>(share * static_cast<float>(m_vertical ? height() : width()));
}

QString CGradientProgressCtrl::PercentText() const {
    return PercentAt(m_pos, m_upper);
}

QString CGradientProgressCtrl::PercentAt(int pos, int upper) const {
    if (!m_showPercent || pos <= m_lower || pos > upper) {
        return {};
    }
    const float value =
        static_cast<float>(pos - m_lower) * 100.0f / static_cast<float>(upper - m_lower);
    // At the upper bound there are no decimals ("100 %"); otherwise two, e.g. pos 1 of 0..3 gives
    // "33.33 %".
    return pos == upper ? QString::asprintf("%3.0f %%", value)
                        : QString::asprintf("%3.2f %%", value);
}

void CGradientProgressCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int pos = m_pos;
    const int upper = m_upper;
    if (pos <= m_lower || pos > upper) {
        p.fillRect(rect(), m_bkColour);
        return;
    }
    const int extent = ExtentAt(pos, upper);
    const int length = m_vertical ? height() : width();
    const int start[3] = {m_startColour.red(), m_startColour.green(), m_startColour.blue()};
    const int diff[3] = {m_endColour.red() - start[0], m_endColour.green() - start[1],
                         m_endColour.blue() - start[2]};
    // One band per unit of the largest channel difference, at least 1; red to blue gives 255
    // bands, each about length / 255 pixels.
    const int bands = std::max({std::abs(diff[0]), std::abs(diff[1]), std::abs(diff[2]), 1});
    const float bandSize = static_cast<float>(length) / static_cast<float>(bands);
    // Band by band from the near edge; the band holding the extent is drawn
    // whole, then the rest is background.
    for (int i = 0; i < bands; ++i) {
        const int from = static_cast<int>(static_cast<float>(i) * bandSize);
        const int to =
            i + 1 == bands ? length : static_cast<int>(static_cast<float>(i + 1) * bandSize);
        int channel[3];
        for (int c = 0; c < 3; ++c) {
            const float step = static_cast<float>(diff[c]) / static_cast<float>(bands);
            // Band i is the start plus i steps, so the last band stops one step short of the end
            // colour.
            channel[c] =
                static_cast<int>(static_cast<float>(start[c]) + static_cast<float>(i) * step) &
                0xFF;
        }
        p.fillRect(
            m_vertical ? QRect(0, from, width(), to - from) : QRect(from, 0, to - from, height()),
            QColor(channel[0], channel[1], channel[2]));
        // E.g. width 300, 255 bands, extent 75: the band that ends past pixel 75 is still drawn
        // whole, and background fills from its end.
        if (to > extent) {
            p.fillRect(m_vertical ? QRect(0, to, width(), height() - to)
                                  : QRect(to, 0, width() - to, height()),
                       m_bkColour);
            break;
        }
    }
    const QString percent = PercentAt(pos, upper);
    if (!percent.isEmpty()) {
        p.setPen(m_textColour);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, percent);
    }
}
