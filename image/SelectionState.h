#pragma once

#include <array>

// A selection record that start-up, file loads and device reads reset; the
// pages do not read it.
class SelectionState {
public:
    int current = -1;
    std::array<int, 12> entries{};

    // current = -1, every entry 0.
    void Reset();
};

extern SelectionState g_SelectionState;
