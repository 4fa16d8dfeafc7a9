#pragma once

#include <cstdint>

class QWidget;

// The header of every notification: the window it comes from, that window's
// control id and the code.
struct NMHDR {
    QWidget* hwndFrom = nullptr;
    std::uintptr_t idFrom = 0;
    int code = 0;
};

// What the grid sends its owner with WM_NOTIFY: the header and the cell.
struct GridNotifyRecord {
    NMHDR hdr;
    int row = -1;
    int col = -1;
};
