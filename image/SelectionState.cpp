/*
 * Defines the shared selection record and its reset to start values.
 */
#include "image/SelectionState.h"

SelectionState g_SelectionState;

void SelectionState::Reset() {
    current = -1;
    entries.fill(0);
}
