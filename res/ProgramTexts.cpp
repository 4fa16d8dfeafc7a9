/*
 * Lists the shared bilingual texts of ProgramTexts.h as TextTable entries and registers them,
 * together with the menu strings, in a single call. These named entries all carry id 0, so only
 * their names tell them apart; the menu entries carry the numeric ids that FindId uses.
 */
#include "res/ProgramTexts.h"

#include "res/MenuTexts.h"

namespace {

// Twenty entries, each named exactly like its constant. The machine-preset pairs are not listed
// here and reach the table only through the menu ids.
constexpr TextTable::Entry kProgramTexts[] = {
    {"g_strUsbConnectFailed", 0, g_strUsbConnectFailed},
    {"g_strNetConnectFailed", 0, g_strNetConnectFailed},
    {"g_strAskRestoreEq", 0, g_strAskRestoreEq},
    {"g_strAskBypassEq", 0, g_strAskBypassEq},
    {"g_strAskResetEq", 0, g_strAskResetEq},
    {"g_strAskPeqToGeq", 0, g_strAskPeqToGeq},
    {"g_strAskGeqToPeq", 0, g_strAskGeqToPeq},
    {"g_strNotConnected", 0, g_strNotConnected},
    {"g_strConnected", 0, g_strConnected},
    {"g_strPrompting", 0, g_strPrompting},
    {"g_strWarning", 0, g_strWarning},
    {"g_strWifiResetOk", 0, g_strWifiResetOk},
    {"g_strWifiResetFailed", 0, g_strWifiResetFailed},
    {"g_strSoftwareVersion", 0, g_strSoftwareVersion},
    {"g_strSavePresetFileError", 0, g_strSavePresetFileError},
    {"g_strReadPresetFileError", 0, g_strReadPresetFileError},
    {"g_strSaveOutputMapError", 0, g_strSaveOutputMapError},
    {"g_strReadOutputMapError", 0, g_strReadOutputMapError},
    {"g_strSaveAllPresetsError", 0, g_strSaveAllPresetsError},
    {"g_strReadAllPresetsError", 0, g_strReadAllPresetsError},
};

}  // namespace

std::span<const TextTable::Entry> ProgramTextEntries() {
    return kProgramTexts;
}

void RegisterProgramTexts() {
    // Both spans point at static arrays, so they outlive any table that keeps them.
    TextTable::Instance().Add(kProgramTexts);
    TextTable::Instance().Add(MenuTextEntries());
}
