/*
 * Defines the single shared source-menu state. Reset refills each mode's table of items that can
 * be chosen and puts the menu back on OFF.
 */
#include "model/SourceMenuState.h"

SourceMenuState g_SourceMenuState;

void SourceMenuState::Reset() {
    mode0 = {{
        {0, 1, 1, 1, 1, 1, 1},
        {1, 0, 1, 1, 0, 0, 1},
        {1, 1, 0, 0, 1, 1, 1},
        {1, 1, 0, 0, 1, 1, 1},
        {1, 0, 1, 1, 0, 1, 1},
        {1, 0, 1, 1, 1, 0, 1},
    }};
    mode1 = {{
        {0, 1, 1, 1, 1, 0, 1},
        {1, 0, 1, 0, 0, 0, 1},
        {1, 1, 0, 0, 1, 0, 1},
        {1, 0, 0, 0, 1, 0, 1},
        {1, 0, 1, 1, 0, 0, 1},
    }};
    mode2 = {{
        {0, 1, 1, 1, 0, 0, 1},
        {1, 0, 1, 0, 0, 0, 1},
        {1, 1, 0, 0, 0, 0, 1},
        {1, 0, 0, 0, 0, 0, 1},
    }};
    currentSource = kOff;
    // The current row starts as mode 0's first row, where item 0 alone is not offered.
    currentRow = mode0[0];
}
