#pragma once

#include <optional>
#include <string>
#include <string_view>

// Code page 936 (GBK), the encoding of every name the device and the PC files
// carry. Strings inside the program are UTF-8. Conversions never throw and
// never crash on bad input; they report it.
class Cp936Codec {
public:
    // nullopt when the text is not valid UTF-8 or holds a character that
    // code page 936 cannot express.
    static std::optional<std::string> FromUtf8(std::string_view utf8);
    // nullopt when the bytes are not valid code page 936.
    static std::optional<std::string> ToUtf8(std::string_view cp936);
    // As ToUtf8, but each invalid byte becomes U+FFFD so a damaged name still
    // shows; for display only.
    static std::string ToUtf8Lossy(std::string_view cp936);
};
