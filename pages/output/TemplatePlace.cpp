/*
 * Builds the templates' dialog units once, on first use, and returns that one object.
 */
#include "pages/output/TemplatePlace.h"

#include "platform/qt/ProgramStyle.h"

const DialogUnits& TemplateUnits() {
    static const DialogUnits units(5, 12, ArialFont(11));
    return units;
}
