// The input-mode strip: which key each mode and layout marks and unmarks,
// which keys each layout shows, a click, the keys, the Chinese pictures and
// the strip without its panel picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <set>

#include "controls/BtnPng.h"
#include "model/ModelGlobals.h"
#include "pages/input/InMode_Dlg.h"
#include "pages/input/InputMessages.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ResourceStore.h"
#include "tests/controls/PageStub.h"

namespace {

// Checked and Shown look only at these eleven ids, so a key that is not listed never appears in
// their results.
constexpr int kAllKeys[] = {2705, 2704, 2715, 2706, 2707, 2708, 2710, 2711, 2712, 2713, 2714};

// Each test starts in mode 1, layout 0 and English; TearDown puts the globals back to 0. The
// strip's parent is the window, which deletes it; owner records each message the strip sends.
class InputModeStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_bChinese = 0;
        g_nCurInputSource = 1;
        g_nCurInputSubMode = 0;
        window.resize(1000, 200);
        strip = new CInMode_Dlg(&window);
        strip->SetOwner(&owner);
    }
    void TearDown() override {
        g_nCurInputSource = 0;
        g_nCurInputSubMode = 0;
        g_bChinese = 0;
    }
    std::set<int> Checked() const {
        std::set<int> ids;
        for (int id : kAllKeys) {
            if (strip->Key(id)->GetCheck()) {
                ids.insert(id);
            }
        }
        return ids;
    }
    std::set<int> Shown() const {
        std::set<int> ids;
        for (int id : kAllKeys) {
            if (!strip->Key(id)->isHidden()) {
                ids.insert(id);
            }
        }
        return ids;
    }

    QWidget window;
    CInMode_Dlg* strip = nullptr;  // a child of window
    PageStub owner;
};

// The mark and unmark tables, modes 0..7 by layouts 0..3 (0: no key).
TEST_F(InputModeStripTest, MarksAndUnmarksTheTablesKeys) {
    // The key ShowModeCheck marks for each mode and layout. For example, mode 3 in layout 1 marks
    // 2710, and modes 6 and 7 mark none.
    constexpr int kMark[8][4] = {
        {2705, 2705, 2705, 0}, {2704, 2704, 2704, 0}, {2715, 2715, 2715, 0}, {2706, 2710, 2713, 0},
        {2707, 2711, 2713, 0}, {2708, 2710, 0, 0},    {0, 0, 0, 0},          {0, 0, 0, 0}};
    // The key UncheckModeButton clears, which is not always the one ShowModeCheck marks: mode 4 in
    // layout 2 clears 2714, mode 5 in layout 1 clears 2712, and mode 6 in layout 0 clears 2706.
    constexpr int kUnmark[8][4] = {
        {2705, 2705, 2705, 0}, {2704, 2704, 2704, 0}, {2715, 2715, 2715, 0}, {2706, 2710, 2713, 0},
        {2707, 2711, 2714, 0}, {2708, 2712, 0, 0},    {2706, 0, 0, 0},       {0, 0, 0, 0}};
    for (int mode = 0; mode < 8; ++mode) {
        for (int layout = 0; layout < 4; ++layout) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " layout " << layout);
            g_nCurInputSource = mode;
            g_nCurInputSubMode = layout;
            // Every key is checked first, so the result shows which keys ShowModeCheck unchecked.
            for (int id : kAllKeys) {
                strip->Key(id)->SetCheck(1);
            }
            strip->ShowModeCheck();
            const int marked = kMark[mode][layout];
            std::set<int> expected;
            if (marked) {
                expected.insert(marked);
            }
            // Only the layout's own keys and the three shared ones are
            // unchecked first.
            const std::set<int> untouched =
                layout == 0   ? std::set<int>{2710, 2711, 2712, 2713, 2714}
                : layout == 1 ? std::set<int>{2706, 2707, 2708, 2713, 2714}
                : layout == 2 ? std::set<int>{2706, 2707, 2708, 2710, 2711, 2712}
                              : std::set<int>{2706, 2707, 2708, 2710, 2711, 2712, 2713, 2714};
            // Keys outside the layout's group keep their check. In layout 1, for example, 2704,
            // 2705, 2715, 2710, 2711 and 2712 are cleared before 2710 is marked for mode 3.
            expected.insert(untouched.begin(), untouched.end());
            EXPECT_EQ(Checked(), expected);

            for (int id : kAllKeys) {
                strip->Key(id)->SetCheck(1);
            }
            strip->UncheckModeButton();
            // UncheckModeButton clears one key only; where the table holds 0, erasing 0 changes
            // nothing and all eleven keys stay checked.
            std::set<int> stillChecked(std::begin(kAllKeys), std::end(kAllKeys));
            stillChecked.erase(kUnmark[mode][layout]);
            EXPECT_EQ(Checked(), stillChecked);
        }
    }
}

TEST_F(InputModeStripTest, EachLayoutShowsItsKeys) {
    const std::set<int> shared = {2705, 2704, 2715};
    const struct {
        int layout;
        std::set<int> aux;
    } cases[] = {{0, {2706, 2707, 2708}}, {1, {2710, 2711}}, {2, {2713}}, {9, {2713}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        g_nCurInputSubMode = c.layout;
        strip->ShowLayoutButtons();
        std::set<int> expected = shared;
        expected.insert(c.aux.begin(), c.aux.end());
        EXPECT_EQ(Shown(), expected) << "2712 and 2714 never show";
    }
    // With 0, these calls hide the shared keys 2715 and 2705.
    strip->ShowMode2Button(0);
    strip->ShowMode0Button(0);
    EXPECT_TRUE(strip->Key(2715)->isHidden());
    EXPECT_TRUE(strip->Key(2705)->isHidden());
}

// A click marks the clicked key unless it is the current mode's, and always
// tells the owner; the strip changes no global.
TEST_F(InputModeStripTest, AClickMarksAnotherModeAndAlwaysTellsTheOwner) {
    // The window is shown so that mouse clicks reach the keys; ShowModeCheck marks 2704, mode 1's
    // key.
    window.show();
    strip->ShowModeCheck();
    const auto click = [&](int id) {
        CBtnPng& key = *strip->Key(id);
        QTest::mouseClick(&key, Qt::LeftButton, {}, key.rect().center());
    };
    click(2704);
    EXPECT_EQ(Checked(), std::set<int>{2704}) << "the current mode: no new mark";
    click(2707);
    EXPECT_EQ(Checked(), std::set<int>{2707});
    EXPECT_EQ(g_nCurInputSource, 1);
    ASSERT_EQ(owner.records.size(), 2u);
    // Each click posts rather than sends WM_INPUT_MODE_PICK, with the clicked key's mode in
    // lParam: 2704 gives 1 and 2707 gives 4, as in kMark's layout 0 column.
    for (const auto& [r, mode] : {std::pair{0, 1}, {1, 4}}) {
        const PageStub::Record& record = owner.records[static_cast<std::size_t>(r)];
        EXPECT_FALSE(record.sent);
        EXPECT_EQ(record.message.msg, WM_INPUT_MODE_PICK);
        EXPECT_EQ(record.message.wParam, 0);
        EXPECT_EQ(record.message.lParam, mode);
    }
}

// Enter, Escape and Tab on a key put the focus on the strip; no key moves
// it to another key.
TEST_F(InputModeStripTest, EnterEscapeAndTabFocusTheStrip) {
    window.show();
    window.activateWindow();
    // Focus moves only in an active window, so the test stops here if the platform does not
    // activate it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab}) {
        SCOPED_TRACE(key);
        strip->Key(2704)->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), strip->Key(2704));
        QTest::keyClick(strip->Key(2704), key);
        EXPECT_EQ(QApplication::focusWidget(), strip);
        // Tab on the strip itself also leaves the focus on the strip.
        QTest::keyClick(strip, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), strip);
    }
    EXPECT_TRUE(owner.records.empty()) << "Enter clicks no key";
}

TEST_F(InputModeStripTest, ChineseKeysDrawTheirSetAndTheRestTheirOwn) {
    ResourceStore& art = ResourceStore::Instance();
    const struct {
        int id;
        int english;
        int chinese;
    } cases[] = {{2704, 676, 4451},
                 {2705, 673, 4448},
                 {2713, 670, 4445},
                 {2712, 703, 703},
                 {2714, 710, 710}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        g_bChinese = 0;
        // Nothing is called on the strip between setting g_bChinese and reading ShownImage, so the
        // picture follows the flag as it stands. 2712 and 2714 show the same picture in both
        // languages.
        EXPECT_EQ(strip->Key(c.id)->ShownImage().toImage(), art.Png(c.english).toImage());
        g_bChinese = 1;
        EXPECT_EQ(strip->Key(c.id)->ShownImage().toImage(), art.Png(c.chinese).toImage());
    }
}

// The panel picture sizes the strip (880 wide: from x 221 on the page it
// ends at 1101); without it the strip keeps its template's size.
TEST(InputModeStripPanel, SizedByItsPictureOrElseByItsTemplate) {
    QWidget window;
    auto* strip = new CInMode_Dlg(&window);
    EXPECT_TRUE(strip->HasPanel());
    EXPECT_EQ(strip->size(), QSize(880, 168));
    // The second argument builds the strip without its panel picture, so it keeps the template's
    // 902 by 168 and its keys take their pictures' sizes.
    auto* bare = new CInMode_Dlg(&window, 1);
    EXPECT_FALSE(bare->HasPanel());
    EXPECT_EQ(bare->size(), QSize(902, 168));
    EXPECT_EQ(bare->Key(2704)->geometry(), QRect(93, 38, 75, 21)) << "keys sized to their pictures";
    // The store reports nothing missing from the strip's art list.
    EXPECT_TRUE(ResourceStore::Instance().Check(CInMode_Dlg::Art()).empty());
}

}  // namespace
