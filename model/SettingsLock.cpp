/*
 * Defines the one program-wide string that holds the data password.
 */
#include "model/SettingsLock.h"

std::string g_strDataPassword;
