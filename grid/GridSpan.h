#pragma once

#include "grid/GridPos.h"

// A rectangular range of cells, both corners included. A span with a minimum
// above its maximum (or any bound below 0) selects nothing.
class CGridSpan {
public:
    CGridSpan() = default;
    CGridSpan(int minRow, int minCol, int maxRow, int maxCol)
        : m_minRow(minRow), m_minCol(minCol), m_maxRow(maxRow), m_maxCol(maxCol) {}

    int GetMinRow() const { return m_minRow; }
    int GetMinCol() const { return m_minCol; }
    int GetMaxRow() const { return m_maxRow; }
    int GetMaxCol() const { return m_maxCol; }
    void SetMinRow(int row) { m_minRow = row; }
    void SetMinCol(int col) { m_minCol = col; }
    void SetMaxRow(int row) { m_maxRow = row; }
    void SetMaxCol(int col) { m_maxCol = col; }

    CGridPos GetTopLeft() const { return {m_minRow, m_minCol}; }
    int Count() const { return (m_maxRow - m_minRow + 1) * (m_maxCol - m_minCol + 1); }

    bool operator==(const CGridSpan&) const = default;

private:
    int m_minRow = -1;
    int m_minCol = -1;
    int m_maxRow = -1;
    int m_maxCol = -1;
};
