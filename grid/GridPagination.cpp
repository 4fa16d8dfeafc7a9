#include "grid/GridPagination.h"

// Fills pages greedily in one pass: heights {30, 30, 30} with pageHeight 50 give {0, 1, 2},
// because each row overflows the page of the row before it.
std::vector<int> PageFirstRows(const std::vector<int>& rowHeights, int pageHeight) {
    std::vector<int> firstRows{0};
    int running = 0;
    bool pageHasRows = false;
    for (std::size_t i = 0; i < rowHeights.size(); ++i) {
        running += rowHeights[i];
        if (running > pageHeight && pageHasRows) {
            firstRows.push_back(static_cast<int>(i));
            running = rowHeights[i];
        }
        pageHasRows = true;
    }
    return firstRows;
}
