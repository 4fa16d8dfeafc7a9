/*
 * Keeps the interface language in the settings store. ChooseLanguage reads the stored text at
 * start-up and either applies it to g_bChinese or, when nothing is stored, writes the current
 * g_bChinese back as text.
 */
#include "app/LanguageChoice.h"

#include <QLocale>

#include "platform/core/SettingsStore.h"
#include "platform/core/TextTable.h"

std::string g_strLanguage;

namespace {

constexpr std::string_view kKey = "DspMcu";
constexpr std::string_view kName = "Language";

}  // namespace

bool LocaleIsChinese(const QLocale& locale) {
    return locale.language() == QLocale::Chinese && locale.territory() == QLocale::China;
}

std::string ReadStoredLanguage(const SettingsStore& settings) {
    return settings.ReadString(kKey, kName, "");
}

void StoreLanguageText(SettingsStore& settings) {
    settings.WriteString(kKey, kName, g_strLanguage);
}

void ChooseLanguage(SettingsStore& settings) {
    g_strLanguage = ReadStoredLanguage(settings);
    if (g_strLanguage.empty()) {
        StoreLanguage(settings);
    } else {
        // Any other stored text, such as "chinese" or "English ", selects English.
        g_bChinese = g_strLanguage == "Chinese" ? 1 : 0;
    }
}

void StoreLanguage(SettingsStore& settings) {
    g_strLanguage = g_bChinese ? "Chinese" : "English";
    StoreLanguageText(settings);
}
