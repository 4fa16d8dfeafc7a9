#pragma once

#include <vector>

// Splits rows of the given heights into pages of pageHeight: a row whose
// running height on its page exceeds pageHeight starts the next page, unless
// it is the first row of its page (a row taller than a page is printed alone,
// cut at the page's bottom). Returns the index of each page's first row;
// there is always one page, even with no rows.
std::vector<int> PageFirstRows(const std::vector<int>& rowHeights, int pageHeight);
