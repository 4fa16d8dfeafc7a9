#include "image/SettingsLock.h"

std::string g_strDataPassword;
