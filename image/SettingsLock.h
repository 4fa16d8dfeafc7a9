#pragma once

#include <string>

// The password of the settings lock (six digits). It travels inside output
// 1's name group whenever that record is written while the data are locked.
// Guarded by g_ModelMutex.
extern std::string g_strDataPassword;

// The lock's state is the password and three entries of g_nFlags: the lock
// button has run (g_bLockCommandUsed), the data are locked (g_bDataLocked),
// output 1 carries the unlock mark (g_bJustUnlocked). The lock button, the
// device's state and the PC files change them only through these.
void NoteLockCommandUsed();
void SetDataLocked(int locked);
void SetJustUnlocked(int unlocked);
// Caller holds g_ModelMutex.
void SetDataPassword(std::string password);
