/*
 * Tests how the program picks its starting language: a stored choice under "DspMcu"/"Language"
 * wins over the system locale, and without one the locale's pick is used and then stored. Only the
 * China Chinese locale counts as Chinese.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "app/LanguageChoice.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/TextTable.h"
#include "tests/support/KeptGlobals.h"

TEST(LanguageChoice, StoredChoiceWinsElseTheLocaleIsStored) {
    const KeptGlobals kept;
    struct Case {
        const char* stored;  // nullptr: none
        int locale;          // g_bChinese from the system locale
        int chinese;
        const char* after;
    };
    // Only the exact text "Chinese" picks Chinese; any other stored text, "chinese" included,
    // gives English and is left stored as it was.
    const Case cases[] = {
        {nullptr, 1, 1, "Chinese"},   {nullptr, 0, 0, "English"},   {"", 1, 1, "Chinese"},
        {"Chinese", 0, 1, "Chinese"}, {"English", 1, 0, "English"}, {"chinese", 1, 0, "chinese"},
        {"Deutsch", 1, 0, "Deutsch"},
    };
    for (const Case& c : cases) {
        MemorySettingsStore settings;
        if (c.stored) {
            settings.WriteString("DspMcu", "Language", c.stored);
        }
        // Set before the call, so the cases without a stored choice show the locale's pick kept
        // and written back by name.
        g_bChinese = c.locale;
        ChooseLanguage(settings);
        EXPECT_EQ(g_bChinese, c.chinese) << (c.stored ? c.stored : "(none)");
        EXPECT_EQ(settings.ReadString("DspMcu", "Language", "?"), c.after);
    }
    // Later tests expect English, so the flag is set back.
    g_bChinese = 0;
}

TEST(LanguageChoice, OnlyChinaChineseStartsInChinese) {
    EXPECT_TRUE(LocaleIsChinese(QLocale(QStringLiteral("zh_CN"))));
    EXPECT_FALSE(LocaleIsChinese(QLocale(QStringLiteral("zh_TW"))));
    EXPECT_FALSE(LocaleIsChinese(QLocale(QStringLiteral("en_US"))));
}
