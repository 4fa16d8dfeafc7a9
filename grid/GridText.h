#pragma once

#include <QColor>
#include <QString>

#include "grid/GridDefs.h"

class QPainter;

// Drawing helpers the grid's screen and printer output share.

// A colour of 0x00BBGGRR.
QColor GridColour(COLORREF c);

// text in left .. right - 1, top .. bottom - 1 by its format (DT_* flags):
// aligned, on one line or wrapped, with an ellipsis, "&" a mnemonic unless
// DT_NOPREFIX, clipped to the box unless DT_NOCLIP. The painter's pen is the
// text colour.
void DrawGridText(QPainter& dc, const QString& text, int l, int t, int r, int b, unsigned format);
