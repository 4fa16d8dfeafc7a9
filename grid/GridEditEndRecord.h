#pragma once

#include "grid/GridItemInfo.h"
#include "grid/GridNotifyRecord.h"

// What an in-place editor sends the grid with WM_NOTIFY when its edit ends:
// the cell, the final text (mask GVIF_TEXT | GVIF_PARAM) and, as data, the
// key that ended the edit.
struct GridEditEndRecord {
    NMHDR hdr;
    GridItemInfo item;
};
