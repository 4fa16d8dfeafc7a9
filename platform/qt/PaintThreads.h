#pragma once

// Qt's raster engine splits every fill taller than about a hundred rows
// across the application's global thread pool and waits for the pieces. The
// program repaints a column, a strip or a page at a time, where waking the
// pool's threads for each fill costs more than the fill: one pool thread
// does the pieces instead. Call once the first frame's background is drawn:
// that first fill of fresh memory is quicker shared by all of them.
void LimitPaintThreads();
