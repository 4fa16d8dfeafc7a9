#pragma once

#include <string>

class QLocale;
class SettingsStore;

// The stored language choice, "Chinese" or "English" ("" until read or
// written); kept as value "Language" of key "DspMcu".
extern std::string g_strLanguage;

// Chinese (China), the locale that starts the program in Chinese.
bool LocaleIsChinese(const QLocale& locale);

// The language at start-up, after g_bChinese took the system locale's: a
// stored choice wins (only exactly "Chinese" means Chinese); without one, the
// current language is stored at once.
void ChooseLanguage(SettingsStore& settings);

// g_strLanguage follows g_bChinese and is stored.
void StoreLanguage(SettingsStore& settings);

// The one reader of the stored choice: its text, "" when none is stored.
std::string ReadStoredLanguage(const SettingsStore& settings);
// Stores g_strLanguage as it stands.
void StoreLanguageText(SettingsStore& settings);
