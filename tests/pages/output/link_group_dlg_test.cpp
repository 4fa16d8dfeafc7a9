// The link-group dialog over the output page's records: layout, lists in
// both modes and languages, the moves, the partner question and what OK,
// Enter, Escape and the close box leave behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "controls/BitButton.h"
#include "controls/TransparentStatic.h"
#include "pages/output/JoDeSet_Dlg.h"
#include "pages/output/JodeListCtrl.h"
#include "pages/output/OutputMessages.h"
#include "pages/output/OutputStripLogic.h"
#include "platform/core/Ask.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "recording_owner.h"
#include "tests/support/KeptGlobals.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Each test gets fresh records, a RecordingOwner that collects the messages the dialog posts, and
// a ScriptedAsk that records each question and answers it from the replies queued with Answer.
class LinkGroupDlg : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        CreateProgramFonts();
        g_bChinese = 0;
    }
    void TearDown() override { g_bChinese = 0; }

    // Outputs 1+2 and 4+5 linked (channels 0+1, 3+4).
    void LinkPairs() {
        Group({0, 1});
        Group({3, 4});
    }
    // Every member's record gets the same mask, one bit per channel. For example, Group({3, 4})
    // writes 0b11000 (24) into records 3 and 4. Channels that are not named keep their records as
    // they were.
    void Group(std::vector<int> channels) {
        int mask = 0;
        for (int c : channels) {
            mask |= 1 << c;
        }
        for (int c : channels) {
            records.m_StripRec[static_cast<std::size_t>(c)].mask = mask;
        }
    }
    int Mask(int c) const { return records.m_StripRec[static_cast<std::size_t>(c)].mask; }

    // A dialog of the given mode for current output c, as the strip sets
    // one up.
    void Prepare(CJoDeSet_Dlg& d, bool newGroup, int c) {
        // The two mode flags are always set as opposites, so the dialog is in exactly one mode.
        d.m_bNewGroup = newGroup ? 1 : 0;
        d.m_bJoinGroup = newGroup ? 0 : 1;
        d.m_nCurOutput = c;
        // SetPage gives the dialog the records it reads and changes, and the owner that receives
        // its apply notices.
        d.SetPage(&records, &page);
    }
    // The same, opened (shown).
    void Open(CJoDeSet_Dlg& d, bool newGroup, int c) {
        Prepare(d, newGroup, c);
        d.show();
        // Processing events after show lets the dialog fill its lists before a test reads them.
        QApplication::processEvents();
    }
    // Each row must have items in both columns, since item() is dereferenced without a check.
    // Column 0 is the ID and column 1 is the channel name.
    static Rows RowsOf(const QTableWidget& list) {
        Rows rows;
        for (int r = 0; r < list.rowCount(); ++r) {
            rows.emplace_back(list.item(r, 0)->text().toStdString(),
                              list.item(r, 1)->text().toStdString());
        }
        return rows;
    }
    // Clicks the left rows given (ctrl-click after the first), as a user.
    static void ClickLeft(CJoDeSet_Dlg& d, std::vector<int> rows) {
        QTableWidget& list = d.LeftList();
        bool first = true;
        for (int r : rows) {
            // The click lands in the centre of the row's name cell, in viewport coordinates. With
            // ExtendedSelection, Ctrl adds each later row to the selection instead of replacing
            // it.
            const QPoint at = list.visualRect(list.model()->index(r, 1)).center();
            QTest::mouseClick(list.viewport(), Qt::LeftButton,
                              first ? Qt::NoModifier : Qt::ControlModifier, at);
            first = false;
        }
    }

    OutputStripLogic records;
    RecordingOwner page;
    ScriptedAsk ask;
};

}  // namespace

TEST_F(LinkGroupDlg, LaidOutInTheUnitsOfArial10) {
    CJoDeSet_Dlg d;
    EXPECT_EQ(d.size(), QSize(548, 369));
    EXPECT_EQ(d.LeftList().geometry(), QRect(42, 62, 180, 251));
    EXPECT_EQ(d.RightList().geometry(), QRect(332, 62, 180, 251));
    EXPECT_EQ(d.LeftHeader().geometry(), QRect(44, 36, 180, 23));
    EXPECT_EQ(d.RightHeader().geometry(), QRect(336, 36, 180, 23));
    // All six move buttons sit in one column at x 258 with the same 42 by 24 size; only their y
    // positions differ.
    const std::array<std::pair<int, QPoint>, 6> moves = {{
        {CJoDeSet_Dlg::kIdMoveGroup1, {258, 114}},
        {CJoDeSet_Dlg::kIdMoveGroup2, {258, 152}},
        {CJoDeSet_Dlg::kIdMove, {258, 173}},
        {CJoDeSet_Dlg::kIdMoveGroup3, {258, 199}},
        {CJoDeSet_Dlg::kIdMoveGroup4, {258, 234}},
        {CJoDeSet_Dlg::kIdUndo, {258, 272}},
    }};
    for (const auto& [id, at] : moves) {
        EXPECT_EQ(d.Button(id).geometry(), QRect(at, QSize(42, 24))) << id;
    }
    EXPECT_EQ(d.Button(CJoDeSet_Dlg::kIdOk).geometry(), QRect(452, 326, 58, 23));
    EXPECT_EQ(d.LeftList().columnWidth(0), 40);
    EXPECT_EQ(d.LeftList().columnWidth(1), 110);
    EXPECT_EQ(d.LeftList().palette().color(QPalette::Base), QColor(247, 247, 255));
    EXPECT_EQ(d.LeftList().selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(d.LeftList().selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(LinkGroupDlg, TextsInBothLanguages) {
    const struct {
        int chinese;
        const char *caption, *ok, *column, *left, *right, *name;
    } cases[] = {
        {0, "Joint Debug Settings", "OK", "Channel Name:", "Operable channel:",
         "joint debug relations:", "Channel1"},
        {1, "联调设置", "确定", "通道名:", "可操作通道:", "联调关系:", "通道1"},
    };
    for (const auto& c : cases) {
        g_bChinese = c.chinese;
        CJoDeSet_Dlg d;
        Open(d, true, 0);
        EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(d.Button(CJoDeSet_Dlg::kIdOk).text().toStdString(), c.ok);
        // The ID header is the same in both languages; only the name column's header is
        // translated.
        EXPECT_EQ(d.LeftList().horizontalHeaderItem(0)->text().toStdString(), "ID");
        EXPECT_EQ(d.RightList().horizontalHeaderItem(1)->text().toStdString(), c.column);
        EXPECT_EQ(d.LeftHeader().Text().toStdString(), c.left);
        EXPECT_EQ(d.RightHeader().Text().toStdString(), c.right);
        // Output index 0 is the current output here, so the first row on the right shows its
        // translated name.
        EXPECT_EQ(RowsOf(d.RightList()).at(0).second, c.name);
        EXPECT_EQ(d.LeftList().font().bold(), c.chinese == 1);
    }
}

TEST_F(LinkGroupDlg, NewGroupModeLists) {
    LinkPairs();
    {
        CJoDeSet_Dlg d;  // output 3, alone
        // Outputs 1 and 2 are linked to each other but still appear on the left. The left IDs are
        // renumbered 1 to 7 and skip output 3, which is on the right.
        Open(d, true, 2);
        EXPECT_EQ(RowsOf(d.RightList()), (Rows{{"1", "Channel3"}}));
        EXPECT_EQ(RowsOf(d.LeftList()),
                  (Rows{{"1", "Channel1"}, {"2", "Channel2"}, {"3", "Channel4"}, {"4", "Channel5"},
                        {"5", "Channel6"}, {"6", "Channel7"}, {"7", "Channel8"}}));
        // New-group mode shows only the plain move button, never the per-group buttons.
        EXPECT_FALSE(d.Button(CJoDeSet_Dlg::kIdMove).isHidden());
        EXPECT_TRUE(d.Button(CJoDeSet_Dlg::kIdMoveGroup1).isHidden());
    }
    CJoDeSet_Dlg d;  // output 5, in the second group
    Open(d, true, 4);
    // On the right, the ID column holds the group number. Outputs 4 and 5 form the second linked
    // pair, so both rows read 2, and the left keeps the other six of the first eight outputs.
    EXPECT_EQ(RowsOf(d.RightList()), (Rows{{"2", "Channel4"}, {"2", "Channel5"}}));
    EXPECT_EQ(d.LeftList().rowCount(), 6);
}

// Join mode lists the linked outputs and the current one; only the groups
// with rows on the right offer a button; the right list is sorted.
TEST_F(LinkGroupDlg, JoinModeListsAndButtons) {
    // The groups are made in reverse order, yet outputs 1 and 2 come out as group 1.
    Group({5, 7});
    Group({0, 1});
    CJoDeSet_Dlg d;
    Open(d, false, 2);
    EXPECT_EQ(RowsOf(d.LeftList()), (Rows{{"1", "Channel3"}}));
    EXPECT_EQ(RowsOf(d.RightList()), (Rows{{"1", "Channel1"},
                                           {"1", "Channel2"},
                                           {"2", "Channel6"},
                                           {"2", "Channel8"}}));
    EXPECT_TRUE(d.Button(CJoDeSet_Dlg::kIdMove).isHidden());
    // Two groups exist, so only buttons 1 and 2 are shown.
    EXPECT_FALSE(d.Button(CJoDeSet_Dlg::kIdMoveGroup1).isHidden());
    EXPECT_FALSE(d.Button(CJoDeSet_Dlg::kIdMoveGroup2).isHidden());
    EXPECT_TRUE(d.Button(CJoDeSet_Dlg::kIdMoveGroup3).isHidden());
    EXPECT_TRUE(d.Button(CJoDeSet_Dlg::kIdMoveGroup4).isHidden());

    ClickLeft(d, {0});
    // The moved row gets group number 2 and is placed among that group's rows in sorted order.
    d.OnMoveGroup(2);
    EXPECT_EQ(RowsOf(d.RightList()), (Rows{{"1", "Channel1"},
                                           {"1", "Channel2"},
                                           {"2", "Channel3"},
                                           {"2", "Channel6"},
                                           {"2", "Channel8"}}));
    EXPECT_EQ(d.LeftList().rowCount(), 0);
    d.OnOK();
    // 0b10100100 sets bits 2, 5 and 7, so outputs 3, 6 and 8 now share one mask.
    EXPECT_EQ(Mask(2), 0b10100100);
    EXPECT_EQ(Mask(5), 0b10100100);
    // The notice names channel 5, the first member of the group that was joined. Its last value is
    // 1 in both join-mode tests and 0 in both new-group tests.
    EXPECT_EQ(page.posts, (std::vector<Message>{{WM_LINK_GROUP_APPLY, 5, 1}}));
}

TEST_F(LinkGroupDlg, MoveUndoAndOkInNewGroupMode) {
    LinkPairs();
    CJoDeSet_Dlg d;
    Open(d, true, 2);
    // With no row selected, OnMove changes neither list.
    d.OnMove();  // nothing flagged: nothing
    EXPECT_EQ(d.LeftList().rowCount(), 7);
    // The left rows are outputs 1, 2, 4, 5, 6, 7 and 8, so rows 5 and 6 are outputs 7 and 8.
    ClickLeft(d, {5, 6});  // outputs 7 and 8
    d.OnMove();
    EXPECT_EQ(RowsOf(d.RightList()),
              (Rows{{"1", "Channel3"}, {"1", "Channel7"}, {"1", "Channel8"}}));
    // Once the last two rows leave, output 6 is the last row on the left and keeps ID 5.
    EXPECT_EQ(RowsOf(d.LeftList()).back(), (std::pair<std::string, std::string>{"5", "Channel6"}));
    EXPECT_TRUE(ask.Boxes().empty());  // alone before: no question

    // Undo puts both lists back as they were when the dialog opened: seven rows on the left and
    // the current output alone on the right.
    d.OnUndo();
    EXPECT_EQ(d.LeftList().rowCount(), 7);
    EXPECT_EQ(RowsOf(d.RightList()), (Rows{{"1", "Channel3"}}));
    // When nothing has moved, OK posts nothing and leaves the masks as they were, yet the dialog
    // still ends as accepted.
    d.OnOK();  // nothing moved since the undo: nothing changes
    EXPECT_TRUE(page.posts.empty());
    EXPECT_EQ(Mask(0), 0b11);
    EXPECT_EQ(d.result(), QDialog::Accepted);

    CJoDeSet_Dlg again;
    Open(again, true, 2);
    ClickLeft(again, {5, 6});
    again.OnMove();
    again.OnOK();
    // 0b11000100 sets bits 2, 6 and 7, the current output plus outputs 7 and 8. The pair on
    // outputs 1 and 2 keeps its 0b11.
    EXPECT_EQ(Mask(2), 0b11000100);
    EXPECT_EQ(Mask(6), 0b11000100);
    EXPECT_EQ(Mask(7), 0b11000100);
    EXPECT_EQ(Mask(0), 0b11);
    // The notice names the current output, channel 2, as the group's master.
    EXPECT_EQ(page.posts, (std::vector<Message>{{WM_LINK_GROUP_APPLY, 2, 0}}));
}

// Moving a member whose partner stays behind asks; Yes takes the partner
// too, No only the row chosen, and the members left behind lose its bit.
TEST_F(LinkGroupDlg, PartnerQuestion) {
    for (int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        // Each pass starts from fresh records, no posts and no recorded questions, so the second
        // answer is not affected by the first pass.
        records = OutputStripLogic();
        LinkPairs();
        page.posts.clear();
        ask.Clear();
        CJoDeSet_Dlg d;
        Open(d, true, 2);
        ClickLeft(d, {0});  // output 1, partner of output 2
        ask.Answer(answer);
        d.OnMove();
        ASSERT_EQ(ask.Boxes().size(), 1u);
        EXPECT_EQ(ask.Boxes()[0].text,
                  "Channel1与Channel2  joint debugging, whether to add unselected joint "
                  "debugging item?");
        EXPECT_EQ(ask.Boxes()[0].type, MB_YESNO);
        d.OnOK();
        if (answer == IDYES) {
            // Yes brings output 2 along with output 1, so outputs 1, 2 and 3 all carry 0b111.
            EXPECT_EQ(Mask(0), 0b111);
            EXPECT_EQ(Mask(1), 0b111);
        } else {
            // No joins only output 1 to output 3 (bits 0 and 2). Output 2 loses output 1's bit and
            // keeps only its own.
            EXPECT_EQ(Mask(0), 0b101);
            EXPECT_EQ(Mask(1), 0b10);  // output 2 left alone
        }
    }
}

TEST_F(LinkGroupDlg, TwoQuestionsOfOnePressCarryTheEarlierPart) {
    LinkPairs();
    CJoDeSet_Dlg d;
    Open(d, true, 2);
    ClickLeft(d, {0, 2});  // outputs 1 and 4, partners 2 and 5 behind
    // One press raises one question for each selected row whose partner stays behind, so two
    // replies are queued.
    ask.Answer(IDNO);
    ask.Answer(IDNO);
    d.OnMove();
    ASSERT_EQ(ask.Boxes().size(), 2u);
    // The second question lists the new pair first, followed by the pair already asked about in
    // the same press.
    EXPECT_EQ(ask.Boxes()[1].text,
              "Channel4与Channel5 Channel1与Channel2  joint debugging, whether to add "
              "unselected joint debugging item?");
}

// Rows moved into two groups: both groups are applied, the chosen (last)
// one last, each with its master.
TEST_F(LinkGroupDlg, JoinOkAppliesEveryGroupThatReceivedRows) {
    Group({0, 1});
    Group({3, 4});
    Group({6, 7});
    CJoDeSet_Dlg d;
    Open(d, false, 6);
    // In join mode the left shows the current output together with its partner, numbered 1 and 2.
    ASSERT_EQ(RowsOf(d.LeftList()), (Rows{{"1", "Channel7"}, {"2", "Channel8"}}));
    ClickLeft(d, {0});
    // The reply is queued for the question about output 8, the partner left behind when output 7
    // moves alone.
    ask.Answer(IDNO);
    d.OnMoveGroup(2);
    // After the first move, output 8 has become row 0 on the left.
    ClickLeft(d, {0});
    d.OnMoveGroup(1);
    d.OnOK();
    // 0b1011000 sets bits 3, 4 and 6: output 7 has joined outputs 4 and 5.
    EXPECT_EQ(Mask(6), 0b1011000);
    EXPECT_EQ(Mask(3), 0b1011000);
    // 0b10000011 sets bits 0, 1 and 7: output 8 has joined outputs 1 and 2.
    EXPECT_EQ(Mask(7), 0b10000011);
    EXPECT_EQ(Mask(0), 0b10000011);
    EXPECT_EQ(page.posts, (std::vector<Message>{{WM_LINK_GROUP_APPLY, 3, 1},
                                               {WM_LINK_GROUP_APPLY, 0, 1}}));
}

// Masks that describe more than four groups keep four records: output 5,
// whose group would be the fifth, counts as one without partner.
TEST_F(LinkGroupDlg, MasksOfMoreThanFourGroupsKeepFour) {
    for (int c = 0; c < 5; ++c) {
        // Each of outputs 1 to 5 gets its own bit plus bit 7. For output 5 this gives 0b10010000.
        records.m_StripRec[static_cast<std::size_t>(c)].mask = (1 << c) | 0x80;
    }
    CJoDeSet_Dlg d;
    Open(d, true, 4);
    EXPECT_EQ(RowsOf(d.RightList()), (Rows{{"1", "Channel5"}}));
    // Output 5 counts as unlinked, so the other seven outputs stay available on the left.
    EXPECT_EQ(d.LeftList().rowCount(), 7);
}

TEST_F(LinkGroupDlg, KeysAndCloseBox) {
    LinkPairs();
    const std::array<int, 4> before = {Mask(0), Mask(1), Mask(2), Mask(3)};
    for (const auto& close : {std::function<void(QDialog&)>(
                                  [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }),
                              std::function<void(QDialog&)>([](QDialog& d) { d.close(); })}) {
        CJoDeSet_Dlg d;
        // The dialog is only prepared here, because RunModal shows it.
        Prepare(d, true, 2);
        ModalHandler handler([&](QDialog& dialog) {
            ClickLeft(d, {5});
            d.OnMove();
            // Escape and the close box both throw away the move made just before, so no notice is
            // posted and no mask changes.
            close(dialog);
        });
        EXPECT_EQ(RunModal(d), QDialog::Rejected);
    }
    EXPECT_TRUE(page.posts.empty());
    EXPECT_EQ((std::array<int, 4>{Mask(0), Mask(1), Mask(2), Mask(3)}), before);

    CJoDeSet_Dlg d;
    Prepare(d, true, 2);
    ModalHandler handler([&](QDialog& dialog) {
        ClickLeft(d, {5});
        d.OnMove();
        // Return pressed while the left list has focus still reaches the default OK and applies
        // the move.
        d.LeftList().setFocus();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog,
                        Qt::Key_Return);
    });
    EXPECT_EQ(RunModal(d), QDialog::Accepted);
    EXPECT_EQ(page.posts, (std::vector<Message>{{WM_LINK_GROUP_APPLY, 2, 0}}));
}

TEST_F(LinkGroupDlg, OutputsNineToTwelveEndAtOnce) {
    CJoDeSet_Dlg d;
    Prepare(d, true, 9);
    // The handler only processes events; the dialog ends by itself, rejected and with an empty
    // left list, for channel 9.
    ModalHandler handler([](QDialog& dialog) { QApplication::processEvents(); (void)dialog; });
    EXPECT_EQ(RunModal(d), QDialog::Rejected);
    EXPECT_EQ(d.LeftList().rowCount(), 0);
}

TEST(JodeListCtrl, AClickSelectsNothing) {
    CJodeListCtrl list;
    list.setColumnCount(1);
    list.setRowCount(3);
    for (int r = 0; r < 3; ++r) {
        list.setItem(r, 0, new QTableWidgetItem(QString::number(r)));
    }
    list.resize(200, 150);
    list.show();
    const QPoint at = list.visualRect(list.model()->index(1, 0)).center();
    // Both a single click and a double click on row 1 are tried; neither selects anything.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(list.selectedItems().isEmpty());
    // These values are checked as the control's starting state.
    EXPECT_EQ(list.m_colour1, QColor(0, 0, 0, 255));
    EXPECT_EQ(list.m_nValue, 0);
}
