/*
 * Fills the three mode tables and checks the current source against the row a mode change selects.
 * In every row, item r of row r is 0 and the last item, OFF, is 1. So choosing OFF always passes
 * the check.
 */
#include "image/SourceMenuState.h"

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
    currentRow = mode0[0];
}

int SourceMenuState::SelectMode(int row, int table) {
    const auto pick = [&](const auto& rows) {
        // A row index the table lacks leaves currentRow unchanged, so the check below uses the
        // previous row.
        if (row >= 0 && row < static_cast<int>(rows.size())) {
            currentRow = rows[static_cast<std::size_t>(row)];
        }
    };
    switch (table) {
        case 0:
            pick(mode0);
            break;
        case 1:
            pick(mode1);
            break;
        case 2:
            pick(mode2);
            break;
        default:
            break;
    }
    // Example: currentSource 4, then SelectMode(1, 0) picks {1,0,1,1,0,0,1}. Item 4 is 0, so the
    // source becomes OFF (6) and 0 is returned. A later call passes, because item 6 is always 1.
    if (currentSource < 0 || currentSource >= kItems ||
        currentRow[static_cast<std::size_t>(currentSource)] == 0) {
        currentSource = kOff;
        return 0;
    }
    return 1;
}
