#pragma once

#include <string>
#include <string_view>

// A user's or a device's text for a widget that takes "&" as the mark of a
// shortcut key (a menu item, a push button's caption): every "&" doubled, so
// that the text shows as it was typed, "&" and all.
inline std::string TypedText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        shown += c;
        if (c == '&') {
            shown += '&';
        }
    }
    return shown;
}
