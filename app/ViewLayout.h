#pragma once

#include <QRect>

#include <optional>

// The main view's own controls (form 101) in client pixels of the view,
// whose (0, 0) is the window's. The window shows x 2..1279, y 2..729; the
// header band is y 2..61, the page area below it, the strips from y 516.
// Skinned buttons take their image's size, which the art table gives equal
// to these.
struct ViewControlPlace {
    int id;
    int x, y, width, height;
    bool shown;  // as the form has it; the language switch hides 2562, 2563, 2776
};

inline constexpr ViewControlPlace kViewLayout[] = {
    // Header band, left to right after the logo.
    {8801, 298, 16, 74, 30, true},   // preset menu
    {8803, 298, 16, 74, 30, false},  // "System"
    {8804, 298, 16, 74, 30, false},  // "Report"
    {8802, 376, 16, 74, 30, true},   // settings menu
    {1413, 454, 16, 92, 30, true},   // connect
    {2776, 454, 47, 92, 12, true},   // link-status text
    {2905, 550, 20, 22, 22, true},   // link picture
    {2770, 578, 17, 200, 28, true},  // preset name
    {1002, 578, 17, 200, 28, false}, // hidden edit
    {1414, 578, 47, 200, 8, false},  // progress bar
    {2824, 826, 12, 75, 19, true},   // current input source
    {2822, 826, 35, 75, 19, true},   // boot-default source
    {2561, 906, 16, 52, 30, true},   // processor plus amplifier
    {2562, 906, 16, 52, 30, true},   // page 0
    {2855, 961, 16, 52, 30, true},   // mixer: output page / input-mix page
    {2563, 961, 16, 52, 30, true},   // page 2
    {2819, 961, 16, 52, 30, false},  // output page (disabled)
    {1417, 1016, 16, 52, 30, true},  // left/right link
    {2821, 1071, 16, 52, 30, true},  // output-map reset
    {2823, 1126, 16, 52, 30, true},  // delay
    {1415, 1181, 16, 52, 30, true},  // lock
    {2772, 1238, 6, 18, 18, true},   // minimise
    {2773, 1258, 6, 18, 18, true},   // close
    {2066, 298, 48, 16, 12, false},  // mode rows 0..3
    {2067, 316, 48, 16, 12, false},
    {2068, 334, 48, 16, 12, false},
    {2069, 352, 48, 16, 12, false},
    // The page area: the pages are its children at (0, 0) in its size (the
    // output page's 665 pixels are cut to 449).
    {1368, 1, 62, 1280, 449, true},
};

inline std::optional<ViewControlPlace> ViewPlaceOf(int id) {
    for (const ViewControlPlace& place : kViewLayout) {
        if (place.id == id) {
            return place;
        }
    }
    return std::nullopt;
}

inline QRect ViewRectOf(int id) {
    const auto place = ViewPlaceOf(id);
    return place ? QRect(place->x, place->y, place->width, place->height) : QRect();
}
