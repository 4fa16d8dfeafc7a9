#pragma once

#include <string_view>

// The question before a save replaces a file: "<name> already exists. Do you
// want to replace it?" (in the interface language, with the "Prompting"
// caption); true for Yes.
bool ConfirmReplace(std::string_view path);
