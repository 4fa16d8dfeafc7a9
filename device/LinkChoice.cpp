/*
 * Records the chosen link and flags whether it was already current.
 */
#include "device/LinkChoice.h"

#include "image/Flags.h"

void ChooseLinkState(int state) {
    if (state < kLinkNone || state > kLinkSerial) {
        return;
    }
    g_nFlags[kFlagSameLinkChosen] = g_nLinkState.exchange(state) == state ? 1 : 0;
}
