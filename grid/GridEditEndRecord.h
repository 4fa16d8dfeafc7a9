#pragma once

#include <QString>

#include "grid/GridItemInfo.h"
#include "grid/GridNotifyRecord.h"

// What an in-place editor sends the grid with WM_NOTIFY when its edit ends:
// the cell, the final text (mask GVIF_TEXT | GVIF_PARAM) and, as data, the
// key that ended the edit.
struct GridEditEndRecord {
    NMHDR hdr;
    GridItemInfo item;

    // The end of the edit of (row, col) by the editor `from` with control id
    // `id`.
    static GridEditEndRecord Make(QWidget* from, int id, int row, int col, const QString& text,
                                  unsigned lastKey) {
        GridEditEndRecord record;
        record.hdr.hwndFrom = from;
        record.hdr.idFrom = static_cast<std::uintptr_t>(id);
        record.hdr.code = LVN_ENDLABELEDIT;
        record.item.row = row;
        record.item.col = col;
        record.item.mask = GVIF_TEXT | GVIF_PARAM;
        record.item.text = text;
        record.item.data = static_cast<std::intptr_t>(lastKey);
        return record;
    }
};
