#pragma once

#include <string>

// The user's documents folder, where file choosers start when no folder is
// remembered; the home folder when the system names none or it does not
// exist (a fresh account may have no documents folder yet).
std::string UserDocumentsFolder();
