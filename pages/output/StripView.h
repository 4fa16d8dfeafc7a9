#pragma once

class MessageTarget;
class OutputStripLogic;

// What an output strip needs of the main view beyond the messages it posts
// to its owner: the application's per-output edited marks, which the
// link-group logic reads, and for the link button and its menu the strips'
// logic and the output page. The view implements it; the strip never
// includes the view. GUI thread.
class StripView {
public:
    virtual ~StripView() = default;

    // The output was edited on its strip (CVeltroApp::m_bOutEdited[output] = 1).
    virtual void MarkOutputEdited(int output) = 0;
    // The strips' logic: the link button's transitions, the records the
    // link-group dialog edits, the menu's leave and dissolve.
    virtual OutputStripLogic& StripLogic() = 0;
    // The output page's receiver, where the link-group dialog's apply goes.
    virtual MessageTarget* OutputPageTarget() = 0;
};
