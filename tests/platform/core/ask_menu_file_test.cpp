/*
 * Checks the menu and file-chooser prompts reached through Ask::Current(): with no scripted
 * prompter alive, a menu yields command 0 and a chooser an empty path. While a ScriptedAsk lives,
 * Ask::Current() answers from its queued picks and paths, one per call in the order they were
 * queued, and records each menu and request it was shown.
 */
#include <gtest/gtest.h>

#include "platform/core/ScriptedAsk.h"

namespace {

// Two commands, the second disabled, then a separator and a submenu holding a checked command, so
// a pick must search nested items and pass over disabled ones.
std::vector<MenuItem> SampleMenu() {
    return {MenuItem::Command(720, "&Load"), MenuItem::Command(721, "Save", false),
            MenuItem::Separator(),
            MenuItem::Submenu("More", {MenuItem::Command(729, "Chinese", true, true)})};
}

}  // namespace

TEST(AskMenu, WithoutAnAskNoCommandIsChosenAndNoFileTaken) {
    EXPECT_EQ(Ask::Current().TrackMenu(SampleMenu(), 10, 20), 0);
    EXPECT_EQ(Ask::Current().ChooseFile({}), "");
}

TEST(AskMenu, ScriptedPicksByIdAndRecordsItemsAndAnchor) {
    ScriptedAsk ask;
    ask.PickMenu(729);  // inside the submenu
    ask.PickMenu(721);  // disabled: nothing
    ask.PickMenu(999);  // not in the menu: nothing
    // Each TrackMenu uses up one queued pick: 729 is found inside the submenu, while 721 is
    // disabled and 999 absent, so those two calls give 0, as does the fourth with the queue empty.
    EXPECT_EQ(Ask::Current().TrackMenu(SampleMenu(), 10, 20), 729);
    EXPECT_EQ(Ask::Current().TrackMenu(SampleMenu(), 11, 21), 0);
    EXPECT_EQ(Ask::Current().TrackMenu(SampleMenu(), 12, 22), 0);
    EXPECT_EQ(Ask::Current().TrackMenu(SampleMenu(), 13, 23), 0);  // no pick left
    // Every call is recorded, whether or not a command came of it, with its items and the x, y
    // anchor it was given.
    const auto menus = ask.Menus();
    ASSERT_EQ(menus.size(), 4u);
    EXPECT_EQ(menus[1].x, 11);
    EXPECT_EQ(menus[1].y, 21);
    ASSERT_EQ(menus[0].items.size(), 4u);
    EXPECT_TRUE(menus[0].items[2].separator);
    EXPECT_EQ(menus[0].items[3].submenu.at(0).id, 729);
    EXPECT_TRUE(menus[0].items[3].submenu.at(0).checked);
}

TEST(FileChooser, ScriptedAnswersInOrderThenCancelsAndRecordsRequests) {
    ScriptedAsk ask;
    ask.AnswerFile("/tmp/a.zqas");
    // An empty answer stands for a cancelled chooser, the same result the third call gets once the
    // queue is empty.
    ask.AnswerFile("");
    FileRequest save;
    save.save = true;
    save.folder = "/home/x";
    save.defaultExt = "zqas";
    save.filter = ".zqas|*.zqas||";
    save.fileName = "show";
    save.title = "导出";
    EXPECT_EQ(Ask::Current().ChooseFile(save), "/tmp/a.zqas");
    EXPECT_EQ(Ask::Current().ChooseFile(save), "");
    EXPECT_EQ(Ask::Current().ChooseFile({}), "");
    const auto requests = ask.FileRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_EQ(requests[0].folder, "/home/x");
    EXPECT_EQ(requests[0].defaultExt, "zqas");
    EXPECT_EQ(requests[0].fileName, "show");
    EXPECT_EQ(requests[0].title, "导出");
}

// Several paths answer one chooser; a one-path chooser takes the first; the
// plain Ask answers several with its one path.
TEST(FileChooser, SeveralPathsAnswerOneChooser) {
    ScriptedAsk ask;
    ask.AnswerFiles({"/a/x", "/a/y"});
    ask.AnswerFiles({"/a/z", "/a/w"});
    ask.AnswerFiles({});
    FileRequest several;
    several.several = true;
    EXPECT_EQ(Ask::Current().ChooseFiles(several), (std::vector<std::string>{"/a/x", "/a/y"}));
    EXPECT_EQ(Ask::Current().ChooseFile({}), "/a/z");
    EXPECT_TRUE(Ask::Current().ChooseFiles(several).empty());
    EXPECT_EQ(ask.FileRequests().size(), 3u);
    EXPECT_TRUE(ask.FileRequests()[0].several);

    // Overrides only MessageBox and ChooseFile, so ChooseFiles here is the base Ask's, which wraps
    // the one path in a vector and gives an empty vector for an empty path.
    class OnePath final : public Ask {
    public:
        int MessageBox(std::string_view, unsigned, int) override { return IDOK; }
        std::string ChooseFile(const FileRequest&) override { return answer; }
        std::string answer;
    } one;
    one.answer = "/b/x";
    EXPECT_EQ(one.ChooseFiles({}), std::vector<std::string>{"/b/x"});
    one.answer.clear();
    EXPECT_TRUE(one.ChooseFiles({}).empty());
}
