/*
 * Turns measured sizes into page positions using only integer arithmetic; ColumnEdges scales the
 * list's widths into the printable width.
 */
#include "app/ListPrintLayout.h"

#include <algorithm>
#include <cstdint>

namespace {

std::vector<int> ColumnEdges(const std::vector<int>& widths, int left, int width) {
    const std::size_t count = widths.size();
    std::vector<int> edges(count + 1, left);
    // Sums in 64 bits so widths times page width cannot overflow int; negative widths count as 0.
    std::int64_t total = 0;
    for (int w : widths) {
        total += std::max(w, 0);
    }
    std::int64_t running = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Edges come from the running sum, not from each width, so truncation never accumulates
        // and the last edge is exactly left + width. For example, widths 100, 200 and 100 across
        // 1000 give edges at left+250, +750 and +1000.
        running += total > 0 ? std::max(widths[i], 0) : 1;
        const std::int64_t share = total > 0 ? total : static_cast<std::int64_t>(count);
        edges[i + 1] = left + static_cast<int>(running * width / share);
    }
    return edges;
}

}  // namespace

int MillimetresToPixels(int mm, int dpi) {
    // One inch is 25.4 mm, hence mm*100*dpi/2540; 10 mm at 600 dpi gives 236 pixels.
    return static_cast<int>(static_cast<std::int64_t>(mm) * 100 * dpi / 2540);
}

ListPrintLayout LayOutListPrint(const ListPrintMetrics& m) {
    ListPrintLayout layout;
    layout.left = MillimetresToPixels(m.marginMm, m.dpiX);
    layout.right = m.pageWidth - MillimetresToPixels(m.marginMm, m.dpiX);
    layout.top = MillimetresToPixels(m.marginMm, m.dpiY);
    layout.bottom = m.pageHeight - MillimetresToPixels(m.marginMm, m.dpiY);
    layout.columnX = ColumnEdges(m.columnWidths, layout.left, std::max(layout.right - layout.left, 0));
    layout.titleTop = layout.top + m.headerHeight;
    layout.rowsTop = layout.titleTop + m.titleHeight;
    layout.footerTop = layout.bottom - m.footerHeight;
    // The +1 is the ruled line under each row.
    layout.rowPitch = std::max(m.rowHeight + 1, 1);
    // One row's room is kept free below the last.
    const int room = layout.footerTop - layout.rowsTop;
    // For example, 1000 pixels of room at pitch 50 gives 20 rows, less one leaves 19 per page, and
    // 40 rows then need (40+18)/19 = 3 pages.
    layout.rowsPerPage = std::max(room / layout.rowPitch - 1, 1);
    layout.pages = std::max((m.rowCount + layout.rowsPerPage - 1) / layout.rowsPerPage, 1);
    return layout;
}
