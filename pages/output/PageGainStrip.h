#pragma once

// What the output page reads of its own master gain strip: the fader's
// level. The strip is a CGainDlg (pages/input, which the output page may not
// include); the page's maker hands one to the page, which keeps it as long
// as itself and never gives it a window. GUI thread.
class PageGainStrip {
public:
    virtual ~PageGainStrip() = default;

    virtual int GetFaderValue() const = 0;
};
