#pragma once

#include <QFont>
#include <QString>

#include <cstdint>

#include "grid/GridDefs.h"

// One cell of the grid. The grid makes cells only through its CreateCell and
// empties each through EmptyCell before it goes.
struct CGridItem {
    unsigned state = 0;   // GVIS_* bits
    unsigned format = 0;  // DT_* flags of its text
    QString text;
    QString savedText;  // a second copy, written by SetItemText and SetItemSavedText
    int image = -1;     // index into the grid's image list; negative: none
    COLORREF bkClr = CLR_DEFAULT;
    COLORREF fgClr = CLR_DEFAULT;
    QFont font;
    std::intptr_t data = 0;  // the owner's value
};
