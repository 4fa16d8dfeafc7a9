#pragma once

// A cell position of the grid; (-1, -1) is none.
struct CGridPos {
    int row = -1;
    int col = -1;

    CGridPos() = default;
    CGridPos(int r, int c) : row(r), col(c) {}

    bool operator==(const CGridPos&) const = default;
};
