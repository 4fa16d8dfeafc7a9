#pragma once

#include <string>

// The runtime folder ($XDG_RUNTIME_DIR) holds what lives only while the
// program runs: the lock files of the HID paths it claims, and Qt's own
// files. A login session sets it; where none did (a root shell, a service),
// Qt makes <temp>/runtime-<user> itself and warns at every start. The
// program makes that same folder first and names it in the variable.

// <tempDir>/runtime-<user>, made when missing: a folder, not a link, owned by
// uid and open to no one else (a folder of uid's with wider rights is
// narrowed). "" when it cannot be had; error then says why.
std::string PrivateRuntimeFolder(const std::string& tempDir, const std::string& user, unsigned uid,
                                 std::string& error);

// Sets XDG_RUNTIME_DIR to PrivateRuntimeFolder of $TMPDIR (else /tmp) and the
// effective user when it is unset or empty. False when no such folder could
// be had: the variable stays unset, and Qt says what it finds wrong.
bool SetRuntimeFolderWhenUnset();
