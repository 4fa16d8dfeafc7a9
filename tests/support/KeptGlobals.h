#pragma once

#include "tests/support/GlobalSnapshot.h"

// Held by a test, or as a fixture's first member, that sets the program's
// state as start-up would (the model's defaults, fonts, a device endpoint,
// the language ...): the state it found is back when it ends. Handles are
// not put back: a window or page that leaves its pointer behind still
// fails its test.
class KeptGlobals {
public:
    KeptGlobals() : m_found(GlobalSnapshot::Values::kState) {}
    ~KeptGlobals() { m_found.Restore(); }
    KeptGlobals(const KeptGlobals&) = delete;
    KeptGlobals& operator=(const KeptGlobals&) = delete;

private:
    GlobalSnapshot m_found;
};
