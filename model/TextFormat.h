#pragma once

#include <cstdio>
#include <string>

// printf-style formatting of the short value texts the model shows.
template <typename... Args>
std::string FormatText(const char* format, Args... args) {
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}
