#pragma once

#include <string>
#include <string_view>

// The names a preset takes from a file's title (its name without the
// extension): the device name, the title's single-byte characters (ASCII),
// and the display name of the preset-name button, the title itself. Both are
// cut to the first 13 bytes of the title's code page 936 form, which is what
// the device and the button hold.
struct PresetFileName {
    std::string ascii;    // "" when the title has no single-byte character
    std::string display;  // UTF-8
};

// title: UTF-8. Characters without a code page 936 form are dropped. The walk
// goes by characters, so a double-byte character is never split: one that
// would cross byte 13 is left out, and its second byte never counts as ASCII
// even when it is below 0x80. A title of 13 bytes or more whose characters at
// bytes 11 and 12 are both single-byte shows only its first 12 bytes.
PresetFileName PresetNamesFromTitle(std::string_view title);
