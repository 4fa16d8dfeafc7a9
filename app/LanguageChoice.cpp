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

void ChooseLanguage(SettingsStore& settings) {
    g_strLanguage = settings.ReadString(kKey, kName, "");
    if (g_strLanguage.empty()) {
        StoreLanguage(settings);
    } else {
        g_bChinese = g_strLanguage == "Chinese" ? 1 : 0;
    }
}

void StoreLanguage(SettingsStore& settings) {
    g_strLanguage = g_bChinese ? "Chinese" : "English";
    settings.WriteString(kKey, kName, g_strLanguage);
}
