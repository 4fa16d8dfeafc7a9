/*
 * Keeps two cell arrays: m_lit, set from the flags byte, and m_shown, what is painted.
 * SetLevelFlags copies each difference into m_shown and repaints at once only when something
 * changed. InitLayout must run before the meter is first painted.
 */
#include "controls/SLamp.h"

#include <QPainter>

#include <algorithm>

CSLamp::CSLamp(QWidget* parent) : QWidget(parent) {
    m_lit.fill(true);
    m_shown.fill(true);
}

void CSLamp::InitLayout() {
    // The width is divided into thirteen parts: a 130-pixel meter gives 10-pixel cells at x = 0,
    // 11, 22 and so on.
    m_cellWidth = width() / (kCells + 1);
    m_cellHeight = height();
}

void CSLamp::SetLevelFlags(std::uint8_t flags) {
    m_lit[11] = (flags & 0x10) != 0;
    m_lit[10] = (flags & 0x20) != 0;
    m_lit[9] = (flags & 0x40) != 0;
    const int bar = flags & 0x0F;
    // A nibble of 10..15 skips this, so the green cells keep their last state.
    if (bar <= kGreenCells) {
        for (int cell = 0; cell < kGreenCells; ++cell) {
            m_lit[cell] = cell < bar;
        }
    }
    for (int cell = 0; cell < kCells; ++cell) {
        if (m_lit[cell] != m_shown[cell]) {
            m_changed = true;
            m_shown[cell] = m_lit[cell];
        }
    }
    if (m_changed) {
        Draw();
        m_changed = false;
    }
}

void CSLamp::Clear() {
    m_lit.fill(false);
    // Both arrays go off, so the next SetLevelFlags compares against an unlit meter.
    m_shown.fill(false);
    m_changed = true;
    Draw();
}

QColor CSLamp::CellColor(int cell) const {
    if (!m_shown.at(cell)) {
        return kUnlit;
    }
    // Cells 0..8 take kLit[0]; cells 9, 10 and 11 take kLit[1], kLit[2] and kLit[3].
    return kLit[cell < kGreenCells ? 0 : cell - kGreenCells + 1];
}

void CSLamp::Draw() {
    repaint();
}

void CSLamp::paintEvent(QPaintEvent*) {
    if (m_cellWidth == 0) {
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    // Cells one pixel apart, below a grey top row; a narrow meter cuts the
    // last cell at its edge.
    for (int cell = 0; cell < kCells; ++cell) {
        painter.fillRect(cell * (m_cellWidth + 1), 1, m_cellWidth, std::max(0, m_cellHeight - 1),
                         CellColor(cell));
    }
}
