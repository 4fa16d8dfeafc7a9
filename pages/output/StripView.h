#pragma once

// What an output strip needs of the main view beyond the messages it posts
// to its owner: the application's per-output edited marks, which the
// link-group logic reads. The view implements it; the strip never includes
// the view. GUI thread.
class StripView {
public:
    virtual ~StripView() = default;

    // The output was edited on its strip (CVeltroApp::m_bOutEdited[output] = 1).
    virtual void MarkOutputEdited(int output) = 0;
};
