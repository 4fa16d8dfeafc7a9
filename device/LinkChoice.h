#pragma once

// The link the user chose for the next connect: state (kLinkNone, kLinkUsb,
// kLinkNet or kLinkSerial) becomes the link state, and g_nFlags entry 18
// tells whether it was the link state already. Any other state changes
// nothing. GUI thread.
void ChooseLinkState(int state);
