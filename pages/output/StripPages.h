#pragma once

// What the strips' logic needs of the pages that show the current output
// and the outputs' mixes: the output page and the input-mix page. The main
// view implements it over its pages. GUI thread, never under a lock.
class StripPages {
public:
    virtual ~StripPages() = default;

    // The current output old is about to be left: its displays let it go.
    virtual void LeavingOutput(int old) = 0;
    // output became current: the pages show it.
    virtual void OutputChosen(int output) = 0;
    // output took speaker position code (the assignment has been sent): the
    // crossover and the graph show it, and the output's mix becomes the
    // position's default mix.
    virtual void PositionTaken(int output, int code) = 0;
    // output took another output's settings: a page showing it reads them
    // again and the graph is redrawn.
    virtual void OutputCopied(int output) = 0;
    // Mix input k (1..16) of output switched on or off on its strip: the mix
    // column shows it. The level the column remembers for k (a remembered 0
    // becomes 100 when on), or -1 when output has no column.
    virtual int SwitchMixInput(int output, int k, int on) = 0;
};
