#pragma once

#include <vector>

// What a printed list page is made of, in printer pixels unless said
// otherwise: the printable page, its resolution, the margins in millimetres,
// the heights the fonts measured (page header, column-title row, footer,
// one list row), the list's column widths in screen pixels and its rows.
struct ListPrintMetrics {
    int pageWidth = 0;
    int pageHeight = 0;
    int dpiX = 0;
    int dpiY = 0;
    int marginMm = 10;  // on every side
    int headerHeight = 0;
    int titleHeight = 0;
    int footerHeight = 0;
    int rowHeight = 0;
    std::vector<int> columnWidths;
    int rowCount = 0;
};

// Where everything of a page stands. Columns: count + 1 edges from the left
// margin to the right one. Rows follow the title row at rowPitch (a row and
// its line); every page lays out rowsPerPage of them, empty past the list's
// end.
struct ListPrintLayout {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    std::vector<int> columnX;
    int titleTop = 0;
    int rowsTop = 0;
    int rowPitch = 0;
    int rowsPerPage = 1;
    int pages = 1;
    int footerTop = 0;
};

// Lays out the pages: the margins converted and truncated to pixels; the
// column edges scaled so that the last falls on the right margin (each
// truncated; columns all 0 wide share the width equally); the page header,
// then the title row, then the rows; rows per page from the height left
// above the footer, less one row, at least 1; pages enough for every row
// and no more, at least 1. Pure.
ListPrintLayout LayOutListPrint(const ListPrintMetrics& metrics);

// Millimetres to pixels at dpi, truncated.
int MillimetresToPixels(int mm, int dpi);
