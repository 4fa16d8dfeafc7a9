#pragma once

#include <QRect>

// The state of one print job that the grid's printing steps share: the
// rectangle the current step draws in (the whole page in printer pixels at
// the start; the header, the headings or the footer in the grid's units
// later), the pages and the page being printed.
struct GridPrintInfo {
    QRect rectDraw;
    int minPage = 1;
    int maxPage = 0;
    int currentPage = 1;
};
