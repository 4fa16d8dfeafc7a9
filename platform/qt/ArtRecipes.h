#pragma once

#include <QColor>

#include "platform/qt/ResourceStore.h"

// The look every image shares: a dark, brushed-metal panel with cyan and amber
// accents.
namespace art {

inline const QColor kBodyTop{0x2A, 0x2E, 0x35};
inline const QColor kBodyBottom{0x15, 0x17, 0x1B};
inline const QColor kRecess{0x14, 0x16, 0x1A};
inline const QColor kEdgeDark{0x0B, 0x0C, 0x0E};
inline const QColor kEdgeLight{0x44, 0x4A, 0x54};
inline const QColor kText{0xD8, 0xDD, 0xE4};
inline const QColor kTextDim{0x86, 0x8E, 0x9A};
inline const QColor kCyan{0x35, 0xC2, 0xE8};
inline const QColor kAmber{0xF2, 0xA3, 0x3A};

// The main view's background; the locked variant adds the lock badge.
void MainBackground(QPainter& p, const ArtEntry& e);
void MainBackgroundLocked(QPainter& p, const ArtEntry& e);
// The program's icon.
void AppIcon(QPainter& p, const ArtEntry& e);

}  // namespace art
