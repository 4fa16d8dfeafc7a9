#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QWidget>

// A parent that paints its own skin, in a colour its palette does not have,
// so a control that fills its background would hide it.
class SkinBackdrop : public QWidget {
public:
    static constexpr QColor kSkin{0x30, 0x60, 0x90};

    SkinBackdrop() {
        setPalette(QPalette(QColor(0xF0, 0xF0, 0xF0)));
        resize(320, 160);
    }
    // The window as the screen shows it, cut to one child.
    QImage Shot(const QWidget& child) {
        return grab().toImage().copy(child.geometry()).convertToFormat(QImage::Format_RGB32);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kSkin); }
};
