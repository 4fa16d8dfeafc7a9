/*
 * Turns a key pressed in a page's edit into the page message that moves the entry focus, and
 * leaves the key itself to the caller.
 */
#include "pages/output/FieldKeys.h"

#include <Qt>

#include "controls/NumEdit.h"
#include "pages/output/OutputMessages.h"
#include "platform/core/MessageTarget.h"

bool PostFieldKey(MessageTarget& page, int key, const CNumEdit* edit, bool geq) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A null edit posts nothing, but the key still reports as not handled.
            if (edit) {
                if (geq) {
                    page.PostMessage(WM_FIELD_STEP, edit->Id(), kFieldForward);
                } else {
                    page.PostMessage(WM_FIELD_NEXT_ROW, edit->Id(), 0);
                }
            }
            // False lets the caller pass the key on to the edit.
            return false;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (edit) {
                page.PostMessage(WM_FIELD_STEP, edit->Id(), kFieldForward);
            }
            return false;
        case Qt::Key_Escape:
            return true;
        default:
            return false;
    }
}
