#pragma once

#include <QRect>

#include "platform/qt/DialogUnits.h"

// A control's rectangle in the dialog units of the output page's and the
// strips' templates: base units 5 x 12 with Arial 11, so 1.25 pixels per x
// unit and 1.5 per y unit.
struct TemplatePlace {
    int x, y, cx, cy;
};

// Those templates' units; their font is the controls' font.
const DialogUnits& TemplateUnits();

// A place in pixels, each corner converted as the templates are mapped.
inline QRect MapPlace(const TemplatePlace& p) {
    return TemplateUnits().MapRect(p.x, p.y, p.cx, p.cy);
}
