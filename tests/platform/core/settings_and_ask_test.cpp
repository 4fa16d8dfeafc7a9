/*
 * Checks the core services that need no GUI. MemorySettingsStore reads written values back by
 * section and name, and otherwise gives the default passed in. DefaultAnswer gives the answer each
 * button set times out to. ScriptedAsk answers message boxes from its script and records them for
 * as long as it lives. TextTable finds texts by name in the language g_bChinese selects, and also
 * by id. ManualClock moves only when it is advanced.
 */
#include <gtest/gtest.h>

#include "platform/core/Ask.h"
#include "platform/core/ManualClock.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"

TEST(MemorySettingsStore, ReadsBackWhatWasWrittenAndDefaultsOtherwise) {
    MemorySettingsStore s;
    EXPECT_EQ(s.ReadInt("DspMcu", "Language", 7), 7);
    EXPECT_TRUE(s.WriteInt("DspMcu", "Language", 1));
    EXPECT_TRUE(s.WriteString("PC_File", "Path", "/home/x"));
    EXPECT_EQ(s.ReadInt("DspMcu", "Language", 7), 1);
    EXPECT_EQ(s.ReadString("PC_File", "Path", ""), "/home/x");
    // A value that is not a number reads as the default.
    EXPECT_EQ(s.ReadInt("PC_File", "Path", -1), -1);
    // Names lists the value names in one section. After Remove the section lists none.
    EXPECT_EQ(s.Names("PC_File"), std::vector<std::string>{"Path"});
    s.Remove("PC_File", "Path");
    EXPECT_TRUE(s.Names("PC_File").empty());
}

TEST(Ask, DefaultAnswerIsTheTimeOutAnswerOfEachButtonSet) {
    EXPECT_EQ(DefaultAnswer(MB_OK), IDOK);
    EXPECT_EQ(DefaultAnswer(MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(DefaultAnswer(MB_YESNO), IDNO);
    EXPECT_EQ(DefaultAnswer(MB_QUIT), IDCANCEL);
}

TEST(Ask, ScriptedAskRecordsBoxesAndAnswersInOrder) {
    {
        ScriptedAsk ask;
        ask.Answer(IDYES);
        EXPECT_EQ(AfxMessageBox("Save?", MB_YESNO, -3), IDYES);
        // The script holds one answer and two boxes are asked, so the second box gets IDNO, the
        // MB_YESNO default.
        EXPECT_EQ(AfxMessageBox("Again?", MB_YESNO, -3), IDNO);  // script used up
        ASSERT_EQ(ask.Boxes().size(), 2u);
        EXPECT_EQ(ask.Boxes()[0].code, -3);
        EXPECT_EQ(ask.LastText(), "Again?");
    }
    // Gone: boxes get their default answer again.
    EXPECT_EQ(AfxMessageBox("x", MB_OKCANCEL), IDCANCEL);
}

TEST(TextTable, LooksUpByNameAndIdInTheCurrentLanguage) {
    static const TextTable::Entry entries[] = {
        {"TestPrompting", 90001, {"Prompting", "提示"}},
    };
    TextTable::Instance().Add(entries);
    g_bChinese = 0;
    EXPECT_EQ(TextTable::Instance().Text("TestPrompting"), "Prompting");
    g_bChinese = 1;
    EXPECT_EQ(TextTable::Instance().Text("TestPrompting"), "提示");
    // g_bChinese is put back to 0 so the test does not leave the program-wide value changed.
    g_bChinese = 0;
    ASSERT_NE(TextTable::Instance().FindId(90001), nullptr);
    EXPECT_EQ(TextTable::Instance().FindId(90001)->name, "TestPrompting");
    // A name the table does not hold reads as the name itself.
    EXPECT_EQ(TextTable::Instance().Text("NoSuchText"), "NoSuchText");
}

TEST(ManualClock, MovesOnlyWhenAdvanced) {
    ManualClock clock;
    const auto start = clock.Now();
    clock.Advance(std::chrono::milliseconds(1500));
    EXPECT_EQ(clock.Now() - start, std::chrono::milliseconds(1500));
}
