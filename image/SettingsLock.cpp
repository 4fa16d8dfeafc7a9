/*
 * Holds the lock password, and maps each lock setter's argument to 0 or 1 in its flag entry.
 */
#include "image/SettingsLock.h"

#include "image/Flags.h"

std::string g_strDataPassword;

void NoteLockCommandUsed() {
    g_bLockCommandUsed = 1;
}

void SetDataLocked(int locked) {
    g_bDataLocked = locked ? 1 : 0;
}

void SetJustUnlocked(int unlocked) {
    g_bJustUnlocked = unlocked ? 1 : 0;
}

void SetDataPassword(std::string password) {
    g_strDataPassword = std::move(password);
}
