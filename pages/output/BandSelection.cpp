/*
 * Moves the selection's look: each call first returns the previous label to the normal colour, or
 * clears the previous edit's mark, then marks the new one. A null argument only clears.
 */
#include "pages/output/BandSelection.h"

#include <QString>

#include "controls/FontStatic.h"
#include "controls/NumEdit.h"

void BandSelection::HighlightLabel(CFontStatic* label) {
    if (m_label) {
        m_label->SetFontStyle(QString(), m_labelHeight, m_normal, 1);
    }
    m_label = label;
    if (m_label) {
        m_label->SetFontStyle(QString(), m_labelHeight, m_selected, 1);
    }
}

void BandSelection::MarkEdit(CNumEdit* edit) {
    if (m_edit) {
        m_edit->SetFocusMark(0);
    }
    m_edit = edit;
    if (m_edit) {
        m_edit->SetFocusMark(1);
    }
}
