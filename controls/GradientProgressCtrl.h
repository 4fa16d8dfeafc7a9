#pragma once

#include <QColor>
#include <QWidget>

#include <atomic>

#include "platform/core/TransferProgress.h"
#include "platform/qt/MessageReceiver.h"

// The program's progress bar: the part up to the position shows a colour ramp
// from red at the near edge to blue at the far edge (the ramp spans the whole
// bar, so a half-full bar shows only its red half), the rest the background
// colour; optionally the percentage in the middle. Horizontal bars fill from
// the left, vertical ones from the top.
//
// The link worker moves the bar during transfers: SetPos, GetPos and GetUpper
// may be called from any thread; SetPos stores and posts the position message,
// whose handler repaints on the GUI thread, so the caller never waits for it.
class CGradientProgressCtrl : public QWidget, public TransferProgress {
    Q_OBJECT

public:
    explicit CGradientProgressCtrl(QWidget* parent = nullptr);

    // Both bounds; the position goes to lower.
    void SetRange(int lower, int upper) override;
    void SetRange32(int lower, int upper) { SetRange(lower, upper); }
    int GetLower() const { return m_lower; }
    int GetUpper() const override { return m_upper.load(); }
    int GetPos() const override { return m_pos.load(); }
    // Clamps above to upper, not below.
    void SetPos(int pos) override;
    void SetStep(int step) { m_step = step; }
    // Moves by the step without clamping.
    void StepIt();
    // Neither repaints; the next paint shows them.
    void SetBkColor(const QColor& colour) { m_bkColour = colour; }
    void ShowPercent(bool on) { m_showPercent = on; }
    void SetTextColor(const QColor& colour) { m_textColour = colour; }
    void SetVertical(bool vertical);

    // The filled length in pixels, 0 when nothing is filled.
    int Extent() const;
    // The percentage text, "" when none is drawn.
    QString PercentText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int ExtentAt(int pos, int upper) const;
    QString PercentAt(int pos, int upper) const;

    int m_lower = 0;
    std::atomic<int> m_upper{100};
    int m_step = 10;
    std::atomic<int> m_pos{0};
    QColor m_startColour{255, 0, 0};
    QColor m_endColour{0, 0, 255};
    QColor m_bkColour;
    QColor m_textColour{Qt::black};
    bool m_showPercent = false;
    bool m_vertical = false;
    // One posted repaint at a time, however fast the worker moves the bar.
    std::atomic<bool> m_repaintQueued{false};
    MessageReceiver m_messages;
};
