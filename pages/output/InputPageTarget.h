#pragma once

#include <cstdint>

#include "platform/core/MessageTarget.h"

// The input page (pages/input) and the level-and-delay page (pages/output)
// share the input mode, its layout and the input-lock byte. Each tells the
// other of a mode change before it makes it: WM_INPUT_MODE_SYNC, posted,
// wParam the input-lock byte, lParam the mode before the change. The level
// page also has the input page check the source after its own change. Both
// reach each other only through these, so pages/output never includes
// pages/input.
inline constexpr std::uint32_t WM_INPUT_MODE_SYNC = 0x659;

// What another page may do with the input page: post to it, and run its
// source check (the arguments are not used: it reads the current mode and
// layout).
class InputPageTarget : public MessageTarget {
public:
    virtual void ValidateSourceForMode(int mode, int layout) = 0;
};

// The input page while its window lives, the level-and-delay page while
// its window lives; null otherwise. GUI thread.
extern InputPageTarget* g_pInputPage;
extern MessageTarget* g_pLevelDelayPage;
