#pragma once

#include <QColor>
#include <QWidget>

#include <array>
#include <cstdint>

// A horizontal level meter of twelve cells: nine green, then amber, orange
// and red. A flags byte lights them: its low nibble 0..9 is the length of the
// green bar (10..15 leave the green cells as they are), bits 0x40, 0x20 and
// 0x10 light the amber, orange and red cell (0x80 is unused). The meter
// repaints only when a cell changed. A fresh meter shows every cell lit.
class CSLamp : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCells = 12;
    static constexpr int kGreenCells = 9;
    static inline const QColor kBackground{0x7F, 0x7F, 0x7F};
    static inline const QColor kUnlit{0x66, 0x66, 0x66};
    static inline const std::array<QColor, 4> kLit{
        QColor(0, 200, 51), QColor(255, 204, 74), QColor(255, 127, 39), QColor(237, 0, 0)};

    explicit CSLamp(QWidget* parent = nullptr);

    // Once the meter has its size, before it is first drawn: a cell is a
    // thirteenth of the width, as high as the meter.
    void InitLayout();
    void SetLevelFlags(std::uint8_t flags);
    // Every cell off, drawn at once.
    void Clear();

    bool IsLit(int cell) const { return m_lit.at(cell); }
    int CellWidth() const { return m_cellWidth; }
    // The colour a cell shows now.
    QColor CellColor(int cell) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Draw();

    std::array<bool, kCells> m_lit;
    std::array<bool, kCells> m_shown;
    bool m_changed = true;
    int m_cellWidth = 0;  // 0 until InitLayout: nothing is drawn
    int m_cellHeight = 0;
};
