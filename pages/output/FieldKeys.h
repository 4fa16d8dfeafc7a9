#pragma once

class CNumEdit;
class MessageTarget;

// The keys of a band page's edits, which walk the edits instead of Qt's Tab
// chain: Enter in an edit posts the page WM_FIELD_STEP forward in GEQ mode
// and WM_FIELD_NEXT_ROW in PEQ mode, Tab and Shift+Tab WM_FIELD_STEP
// forward (the edit's id as wParam); the key itself still goes on to the
// edit. Returns true for Escape, which takes the focus to the page.
bool PostFieldKey(MessageTarget& page, int key, const CNumEdit* edit, bool geq);
