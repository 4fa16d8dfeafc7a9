#pragma once

#include <QColor>

class CFontStatic;
class CNumEdit;

// The band a page's user works on: its number label drawn in the selected
// colour, and the one edit that carries the focus mark. A new label or edit
// puts the last one back; null selects none. Neither is owned. GUI thread.
class BandSelection {
public:
    BandSelection(const QColor& normal, const QColor& selected, int labelHeight)
        : m_normal(normal), m_selected(selected), m_labelHeight(labelHeight) {}

    void HighlightLabel(CFontStatic* label);
    void MarkEdit(CNumEdit* edit);
    CFontStatic* Label() const { return m_label; }
    CNumEdit* MarkedEdit() const { return m_edit; }

private:
    QColor m_normal;
    QColor m_selected;
    int m_labelHeight;
    CFontStatic* m_label = nullptr;
    CNumEdit* m_edit = nullptr;
};
