#pragma once

#include <QString>

#include "platform/core/TextTable.h"

// A program text in the current language, as the widgets show it.
QString Text(const TextPair& pair);
