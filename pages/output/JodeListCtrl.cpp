/*
 * A QTableWidget whose press, double-click and move handlers only accept the event and skip the
 * base class, so a click never selects a row.
 */
#include "pages/output/JodeListCtrl.h"

#include <QMouseEvent>

CJodeListCtrl::CJodeListCtrl(QWidget* parent) : QTableWidget(parent) {}

void CJodeListCtrl::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void CJodeListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void CJodeListCtrl::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}
