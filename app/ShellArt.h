#pragma once

#include "platform/qt/ResourceStore.h"

// The images the shell draws and the sizes its layout relies on; start-up
// refuses to run without them.
inline constexpr ArtNeed kShellArt[] = {
    {ResKind::Bitmap, 284, 1282, 732},   // main view, English
    {ResKind::Bitmap, 285, 1282, 732},   // main view, Chinese
    {ResKind::Bitmap, 1208, 1282, 732},  // main view, Chinese, settings locked
    {ResKind::Bitmap, 1209, 1282, 732},  // main view, English, settings locked
    {ResKind::Icon, 273, 32, 32},        // window icon
};
