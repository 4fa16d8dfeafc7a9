#pragma once

// What both EQ pages' band rows count in: the number of bands, the gain codes
// a band's edit and fader show (-12.0..+12.0 dB; 200 is 0 dB) and the kinds
// of edit the focus mark may sit on.
struct BandCodes {
    static constexpr int kBands = 31;
    static constexpr int kMinGainCode = 80;
    static constexpr int kMaxGainCode = 320;
    static constexpr int kZeroGainCode = 200;
    // Focus-mark kinds of SetFocusMark.
    static constexpr int kMarkFrequency = 0;
    static constexpr int kMarkQ = 1;
    static constexpr int kMarkGain = 2;
};
