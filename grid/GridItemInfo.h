#pragma once

#include <QFont>
#include <QString>

#include <cstdint>

#include "grid/GridDefs.h"

// Several attributes of one cell at once: mask says which fields count
// (GVIF_*). Only the text is set at construction; the caller fills the rest.
struct GridItemInfo {
    int row = 0;
    int col = 0;
    unsigned mask = 0;
    unsigned state = 0;
    unsigned format = 0;
    QString text;
    int image = -1;
    COLORREF bkClr = CLR_DEFAULT;
    COLORREF fgClr = CLR_DEFAULT;
    std::intptr_t data = 0;
    QFont font;
};
