#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// Saves shot to path (the format by its suffix) and says on stdout what the
// file holds once read back, for the screens test:
//   shot WxH window WxH uniform yes|no
// (uniform: every pixel the same colour). False, with the reason on stderr,
// when the file cannot be written or read back.
bool SaveShotFile(const QPixmap& shot, QSize window, const QString& path);
