/*
 * Caps the global pool that raster fills split across at one thread.
 */
#include "platform/qt/PaintThreads.h"

#include <QThreadPool>

void LimitPaintThreads() {
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}
