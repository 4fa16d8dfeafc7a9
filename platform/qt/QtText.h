#pragma once

#include <QString>

#include <string_view>

#include "platform/core/TextTable.h"

// A program text in the current language, as the widgets show it.
QString Text(const TextPair& pair);
// UTF-8 bytes as a QString.
QString Text(std::string_view utf8);
