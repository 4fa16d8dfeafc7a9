#pragma once

#include <string>

// The password of the settings lock (six digits). It travels inside output
// 1's name group whenever that record is written while the data are locked.
// Guarded by g_ModelMutex.
extern std::string g_strDataPassword;
