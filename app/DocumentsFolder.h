#pragma once

#include <string>

// The user's documents folder, where file choosers start when no folder is
// remembered; the home folder when the system names none.
std::string UserDocumentsFolder();
