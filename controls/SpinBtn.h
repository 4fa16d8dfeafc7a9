#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>

#include "platform/qt/ResourceStore.h"

// The strip the delay edits carry: plain, down arrow lit, both arrows, up
// arrow lit.
inline constexpr ArtNeed kStepStripArt[] = {
    {ResKind::Bitmap, 804, 93, 18},
    {ResKind::Bitmap, 805, 93, 18},
    {ResKind::Bitmap, 806, 93, 18},
    {ResKind::Bitmap, 807, 93, 18},
};

// The bitmap step strip a numeric edit can carry over itself: a down arrow at
// the left end, an up arrow at the right end, the edit's text in the middle.
// Held on an arrow end it asks for a step every 100 ms (Stepped); whoever
// steps the value connects to it. It never takes the keyboard focus; its
// edit keeps it.
class CSpinBtn : public QWidget {
    Q_OBJECT

public:
    // Zone states; each has its own image.
    enum Zone { kInactive = 0, kLeftEnd = 1, kMiddle = 2, kRightEnd = 3 };

    CSpinBtn(int id, QWidget* parent = nullptr);

    int Id() const { return m_id; }
    // The bitmap ids of the four zone states; the button takes the size of
    // the first and splits its width into the three zones.
    void SetBitmaps(int normal, int leftLit, int middle, int rightLit);
    // Active: the zones follow the mouse (while its edit has the focus).
    void SetActive(int on);
    void SetText(const QString& text);
    QString Text() const { return m_text; }
    int ZoneState() const { return m_zone; }

signals:
    // Every left press, delivered to the edit as a click of its own.
    void Pressed();
    // One step down (-1) or up (+1), while active and held on an arrow end,
    // or on a double click there.
    void Stepped(int delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int ZoneAt(QPoint p) const;
    void SetZone(int zone);
    void StepByZone();
    void StopRepeat();

    int m_id;
    std::array<QPixmap, 4> m_images;
    int m_left = 0;  // the middle zone spans m_left .. m_right
    int m_right = 0;
    int m_active = 0;
    int m_pressed = 0;
    int m_zone = kInactive;
    QString m_text;
    QTimer m_hover;   // the mouse resting on the button while pressed
    QTimer m_repeat;  // auto-repeat while held on an arrow end
};
