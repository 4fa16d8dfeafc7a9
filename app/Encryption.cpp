/*
 * Repaints the lock picture at the top-left, picking its resource id from g_bChinese on every
 * repaint.
 */
#include "app/Encryption.h"

#include <QPainter>

#include "platform/core/TextTable.h"

CEncryption::CEncryption(QWidget* parent) : QWidget(parent) {}

int CEncryption::PictureId() {
    return g_bChinese ? kPictureChinese : kPictureEnglish;
}

void CEncryption::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, ResourceStore::Instance().Bitmap(PictureId()));
}
