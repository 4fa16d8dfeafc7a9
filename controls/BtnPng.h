#pragma once

#include <QTimer>

#include "controls/SkinButton.h"

// The PNG push and toggle button: images with an alpha channel, drawn over
// the live page behind the button at every paint, so later image loads and
// changes of the page show. Hover starts once the pointer rests on the button.
// An optional Chinese set replaces the six enabled images while g_bChinese is
// set. No caption: the images carry any text.
class CBtnPng : public SkinButton {
    Q_OBJECT

public:
    CBtnPng(MessageTarget* owner, int id, QWidget* parent = nullptr);

    // The button takes the size of the normal image, keeping its top-left
    // corner, and comes to the top.
    void LoadPngImages(int normal, int hover, int pressed);
    void LoadCheckedPngImages(int normal, int hover, int pressed);
    // Disabled images (unchecked, checked); also sizes the button.
    void LoadPngPair(int disabledUnchecked, int disabledChecked);
    void LoadAltPngImages(int normal, int hover, int pressed, int checkedNormal, int checkedHover,
                          int checkedPressed);
    void Redraw() { update(); }
    // A rotate/flip type 0..7 applied to each image (0: as it is).
    void SetRotateFlip(int type);
    // Repaints only when the state changes.
    void SetCheck(int check);
    void SetLinkedButtons(CBtnPng* a, CBtnPng* b) { SetLinked(a, b); }
    int ShowWindow(int show) override;

    // The image the current state shows and whether it is drawn dimmed (a
    // disabled state without its own image).
    QPixmap ShownImage(bool* dimmed = nullptr) const;

protected:
    void PointerMoved(QMouseEvent* event) override;
    void PointerLeft() override;
    void PaintFace(QPainter& painter) override;

private:
    void SizeTo(int id);
    void OnRest();

    int m_rotateFlip = 0;
    QTimer m_rest;  // the pointer resting on the button starts hover
};
