#pragma once

#include <optional>

// While a page or the view fills its controls from the model, a value the
// model holds outside a control's range is no mistake of the user's: the
// control shows it limited, without a word, and when the outermost scope
// ends, one "Set Pos Error!" box is queued to the event loop for the whole
// load. Queued, so the box never opens inside the load, under a lock the
// loader holds or inside a link callback. Scopes nest; the first limited
// value is kept until the outermost one ends. GUI thread only.
class LoadScope {
public:
    LoadScope();
    ~LoadScope();
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

    // A load is under way.
    static bool Active();
    // A control limited value during the load.
    static void NoteOutOfRange(int value);
    // The first value limited in the load under way; none outside a load or
    // when nothing was limited.
    static std::optional<int> FirstOutOfRange();
    // The box a limited value gives: shown at once outside a load, else
    // noted for the queued box.
    static void OutOfRange(int value);
};
