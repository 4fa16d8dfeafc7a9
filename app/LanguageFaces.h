#pragma once

#include "platform/core/TextTable.h"

// A key's faces in each language: the first image id of each set.
struct LanguageFaces {
    int english;
    int chinese;

    // The set of the interface language.
    int Current() const { return g_bChinese ? chinese : english; }
};
