#pragma once

#include <string>

// The folder that holds the running program's file, symbolic links resolved,
// as the system reports it (/proc/self/exe); "" when it cannot tell. Never
// the current directory.
std::string ExecutableFolder();
