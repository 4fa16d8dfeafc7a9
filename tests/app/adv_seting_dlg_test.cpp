// The advanced window over a recording view: what it shows, what each
// control stores and asks the view to send, its keys, and that it can
// always be closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/Adv_ComBox.h"
#include "app/Adv_Seting.h"
#include "app/FolderSettings.h"
#include "app/ShellGlobals.h"
#include "controls/BitButton.h"
#include "controls/ControlMessages.h"
#include "controls/HeaderCtrlCl.h"
#include "controls/IPAddressCtrl.h"
#include "controls/ListCtrlCl.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "device/LinkOptions.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/SourceMenuState.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "image/SystemIndex.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/ModelGlobals.h"
#include "pages/output/COM_EXT_LIMStatic.h"
#include "pages/output/OutputMessages.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "tests/app/advanced_view_fixture.h"
#include "tests/support/KeptGlobals.h"

namespace {

using Dlg = CAdv_Seting;
using Send = RecordingAdvancedView::Send;

// The start port SetUp gives the link; tests compare the device port with it to show that nothing
// was applied.
constexpr std::uint16_t kStartPort = 8899;

class AdvSetingDlg : public ::testing::Test {
protected:
    // Declared first, so it is constructed before every other member and destroyed after all of
    // them, the dialog included.
    KeptGlobals kept;

    // Init_Data runs before the globals are pinned. Every test then starts from the same language,
    // sync and curve switch values, and has a model of its own for the dialog to edit.
    void SetUp() override {
        CreateProgramFonts();
        Init_Data();
        g_bChinese = 0;
        g_bDeviceSynced = 0;
        g_nLineSet = 1;
        TheLinkOptions().SetStartAddress("127.0.0.1");
        TheLinkOptions().SetStartPort(kStartPort);
        model = std::make_unique<CKTV_Data>();
    }
    void TearDown() override {
        // The dialog is destroyed before the event loop turns, so whatever its teardown posts is
        // delivered within this test.
        dialog.reset();
        QApplication::processEvents();  // a load's box goes to this test's ask
        g_bChinese = 0;
        g_bDeviceSynced = 0;
        g_nLineSet = 1;
        // Puts back the start endpoint that SetUp changed, so later tests see it as it was.
        TheLinkOptions().RestoreStartEndpoint();
    }

    // The window shown and active, as its modal run shows it.
    Dlg& Open() {
        // Built over the recording view and the fixture's model, so each send and block request
        // the dialog makes lands in the view's counters.
        dialog = std::make_unique<Dlg>(view, *model);
        dialog->show();
        dialog->activateWindow();
        // Waits for activation so that focus-driven helpers act on this window. A failure is only
        // recorded, and the window is still returned.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return *dialog;
    }

    // These lookups need an open dialog: call Open first.
    CNumEdit& Edit(int id) const { return *dialog->Edit(id); }
    int Pos(int spinId) const { return dialog->Spin(spinId)->GetPos(); }
    // The edit's text exactly as shown, units included, such as "120dB" or "-20.0dBu".
    std::string Shown(int id) const { return Edit(id).text().toStdString(); }
    // Types text into a field and leaves it.
    void Type(int id, const QString& text) {
        CNumEdit& edit = Edit(id);
        edit.setFocus();
        // Selecting all first makes the typed keys replace the old value rather than add to it.
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        // Moving focus to the dialog leaves the edit, and the tests read the stored value only
        // after that.
        dialog->setFocus();
    }
    // Goes to whatever has focus, so each key acts on the field that the previous step left
    // focused.
    void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // The id of the control with the focus, as the window walks them.
    int FocusedId() const {
        QWidget* focused = QApplication::focusWidget();
        // The address control is made of several line edits, so a focused field inside it counts
        // as the whole control.
        if (dialog->Address().Owns(focused)) {
            return Dlg::kIdAddress;
        }
        auto* edit = qobject_cast<CNumEdit*>(focused);
        // Any focused widget that is neither part of the address nor a CNumEdit gives 0.
        return edit ? edit->Id() : 0;
    }
    void TypeAddress(const QString& dotted) {
        for (int i = 0; i < CIPAddressCtrl::kFields; ++i) {
            QLineEdit& field = dialog->Address().Field(i);
            field.setFocus();
            field.selectAll();
            // Each dotted part goes into its own field. An empty part, as in "127.0..2", gives an
            // empty third field, which Backspace clears, so the address stays incomplete.
            const QString part = dotted.section(QLatin1Char('.'), i, i);
            if (part.isEmpty()) {
                QTest::keyClick(&field, Qt::Key_Backspace);
            } else {
                QTest::keyClicks(&field, part);
            }
        }
    }
    bool ApplyEnabled() const { return dialog->Button(Dlg::kIdApply)->isEnabled(); }
    // Counts only the boxes with the "Set Pos Error!" text; other boxes the ask recorded are
    // ignored.
    std::size_t PosErrors() const {
        return static_cast<std::size_t>(std::ranges::count_if(
            ask.Boxes(), [](const ScriptedAsk::Box& b) { return b.text == "Set Pos Error!"; }));
    }
    void ClickRow(int row) {
        CListCtrlCl& list = dialog->List();
        // Clicks the centre of the row's first cell, so the selection goes through the list's own
        // mouse handling.
        const QRect cell = list.visualItemRect(list.item(row, 0));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    }

    ScriptedAsk ask;
    RecordingAdvancedView view;
    std::unique_ptr<CKTV_Data> model;
    // Declared after the model and the view it refers to, so the language destroys it before them.
    std::unique_ptr<Dlg> dialog;
};

}  // namespace

TEST_F(AdvSetingDlg, NamesItselfWhileOpenOnly) {
    // The handler runs once the modal loop has shown the window. It checks that the global pointer
    // names the window, checks the title and size, then clicks Close to end the loop.
    ModalHandler handler([](QDialog& shown) {
        EXPECT_EQ(g_pAdvSetingDlg, &shown);
        EXPECT_EQ(shown.windowTitle().toStdString(), "Advanced Setting");
        EXPECT_EQ(shown.size(), QSize(888, 311));
        static_cast<Dlg&>(shown).Button(Dlg::kIdClose)->click();
    });
    {
        // Scoped so that this window is destroyed before the second half opens another one.
        Dlg modal(view, *model);
        modal.DoModal();
        EXPECT_EQ(handler.Count(), 1);
        // Checked after DoModal returns but while the window still exists, so the pointer is
        // cleared when the modal run ends, not by the destructor.
        EXPECT_EQ(g_pAdvSetingDlg, nullptr);
    }
    // Gone without its modal run: no pointer to a freed window stays.
    Open();
    EXPECT_EQ(g_pAdvSetingDlg, dialog.get());
    // Destroying a window that never ran modally also clears the pointer.
    dialog.reset();
    EXPECT_EQ(g_pAdvSetingDlg, nullptr);
}

TEST_F(AdvSetingDlg, TheResetKeyNeedsADeviceInStepAndTheFirstFieldMasterByte4) {
    struct Case {
        int synced;
        int masterByte4;
    };
    // Byte 4 values 3 and 1 both enable the field and its spin, so any non-zero byte counts. The
    // reset key follows only the sync flag, and Apply starts disabled in every case.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 3}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << "synced " << c.synced << ", byte 4 " << c.masterByte4);
        g_bDeviceSynced = c.synced;
        g_MasterBlock[4] = static_cast<std::uint8_t>(c.masterByte4);
        Open();
        EXPECT_EQ(dialog->Button(Dlg::kIdWifiReset)->isEnabled(), c.synced != 0);
        EXPECT_EQ(Edit(Dlg::kIdOption5Edit).isEnabled(), c.masterByte4 != 0);
        EXPECT_EQ(dialog->Spin(Dlg::kIdOption5Spin)->isEnabled(), c.masterByte4 != 0);
        EXPECT_FALSE(ApplyEnabled());
        // Called with the opposite of the sync flag, to show that the key follows this call and
        // not only the flag.
        dialog->EnableWifiResetButton(!c.synced);
        EXPECT_EQ(dialog->Button(Dlg::kIdWifiReset)->isEnabled(), c.synced == 0);
    }
}

TEST_F(AdvSetingDlg, TheChannelMapListsOutputs1To8WithTheirPositionsInEachLanguage) {
    // One speaker code per output, so row n shows the name of codes[n].
    const std::uint8_t codes[] = {1, 4, 0, 22, 7, 13, 19, 30};
    std::copy(std::begin(codes), std::end(codes), g_OutSpkPos.begin());
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        CListCtrlCl& list = Open().List();
        ASSERT_EQ(list.columnCount(), 4);
        const int widths[] = {45, 90, 30, 30};
        const char* headings[] = {"Channel", "Channel Map", "Edit", ""};
        // Chinese captions use the bold font, English ones the list font.
        const QFont& font = chinese ? g_fontBold16 : g_fontList16;
        for (int c = 0; c < 4; ++c) {
            const QString caption = QString::fromLatin1(headings[c]);
            EXPECT_EQ(list.columnWidth(c), widths[c]);
            EXPECT_EQ(list.Header().Captions().value(c), caption) << c;
            EXPECT_EQ(list.ColumnAlignment(c), Qt::AlignHCenter);
            // Each caption whole in its column, drawn narrower only where it
            // needs to be: "Channel" in its 45 pixels.
            const QFont shown = list.Header().ShownFont(c);
            EXPECT_LE(QFontMetricsF(shown).horizontalAdvance(caption), widths[c]) << c;
            // A caption gets another font exactly when its width in the language's font is larger
            // than its column.
            EXPECT_EQ(shown != font, QFontMetricsF(font).horizontalAdvance(caption) > widths[c])
                << c;
        }
        EXPECT_NE(list.Header().ShownFont(0), font);
        ASSERT_EQ(list.GetItemCount(), 8);
        for (int row = 0; row < 8; ++row) {
            EXPECT_EQ(list.GetItemText(row, 0), QStringLiteral("CH%1").arg(row + 1));
            EXPECT_EQ(list.rowHeight(row), 18);
            // The names are kept as a menu shows them, "&&" for one "&"; a
            // list cell shows its text as it is.
            const std::string_view name = SpeakerPosText(codes[row]);
            // The expected text is SpeakerPosText with each "&&" collapsed to one "&".
            EXPECT_EQ(list.GetItemText(row, 1).toStdString(),
                      QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
                          .replace(QStringLiteral("&&"), QStringLiteral("&"))
                          .toStdString())
                << row;
        }
        // Spot checks of two names in both languages, rows 1 and 7.
        EXPECT_EQ(list.GetItemText(1, 1).toStdString(), chinese ? "前置左中高频" : "FL-M & T");
        EXPECT_EQ(list.GetItemText(7, 1).toStdString(), chinese ? "后置右中低频" : "RR-M & WF");
        EXPECT_EQ(list.GetBkColor(), QColor(128, 128, 128));
        EXPECT_EQ(list.GetTextBkColor(), QColor(247, 247, 255));
        // The first-column cells are drawn in white over the list's grey.
        EXPECT_EQ(list.CellTextColor(1, 0), QColor(Qt::white));
    }
}

TEST_F(AdvSetingDlg, TheSourceMenuOpensUnderTheSourceKeyWithTheItemsTheModeOffers) {
    g_SourceMenuState.currentRow = {0, 1, 1, 0, 1, 0, 1};
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        Open();
        // Cleared so that only the menus this open makes are counted.
        ask.Clear();
        QTest::mouseClick(&dialog->SourceBox(), Qt::LeftButton);
        // The source key's command is sent straight to the receiver, because the key itself is
        // hidden and cannot be clicked.
        dialog->Receiver().SendMessage(WM_COMMAND, Dlg::kIdSourceButton, 0);
        const auto menus = ask.Menus();
        ASSERT_EQ(menus.size(), 2u) << "the box and the key each open it";
        const std::vector<std::string> texts =
            chinese ? std::vector<std::string>{"数字", "高电平", "蓝牙", "AUX1", "AUX2", "AUX3", "关闭"}
                    : std::vector<std::string>{"S/PDIF", "Hi.Level", "Phone", "AUX1",
                                               "AUX2",   "AUX3",     "OFF"};
        ASSERT_EQ(menus[0].items.size(), 7u);
        for (int i = 0; i < 7; ++i) {
            const MenuItem& item = menus[0].items[static_cast<std::size_t>(i)];
            // The item ids run on from 174, one per source, in the order of the texts.
            EXPECT_EQ(item.id, 174 + i);
            EXPECT_EQ(item.text, texts[static_cast<std::size_t>(i)]);
            // An item is enabled exactly when its currentRow entry is non-zero, so items 0, 3 and
            // 5 are greyed here.
            EXPECT_EQ(item.enabled, g_SourceMenuState.currentRow[static_cast<std::size_t>(i)] != 0);
        }
        const QWidget* key = dialog->Button(Dlg::kIdSourceButton);
        EXPECT_FALSE(key->isVisible());
        const QPoint below = key->mapToGlobal(QPoint(0, key->height()));
        // Although the key is hidden, the menu opens at its bottom-left corner in global
        // coordinates.
        EXPECT_EQ(QPoint(menus[0].x, menus[0].y), below);
    }
}

TEST_F(AdvSetingDlg, APickedSourceIsTheBootSourceSentWithTheOptionBlock) {
    g_SourceMenuState.currentSource = 1;
    g_OptionBlock[4] = 1;
    Open();
    // Picking the source that is already current changes and sends nothing.
    ask.PickMenu(175);  // the source already chosen
    dialog->Receiver().SendMessage(WM_COMMAND, Dlg::kIdSourceButton, 0);
    EXPECT_TRUE(view.sends.empty());

    struct Case {
        int source;
        std::uint8_t byte;
    };
    // Source 6 is stored in option byte 4 as 0xFF, while sources 2 and 3 are stored as their own
    // number. Each real change sends the input and option indexes as one batch in slot 0.
    for (const Case c : {Case{2, 2}, Case{6, 0xFF}, Case{3, 3}}) {
        SCOPED_TRACE(c.source);
        view.sends.clear();
        ask.PickMenu(174 + c.source);
        dialog->Receiver().SendMessage(WM_COMMAND, Dlg::kIdSourceButton, 0);
        EXPECT_EQ(g_OptionBlock[4], c.byte);
        EXPECT_EQ(g_SourceMenuState.currentSource, c.source);
        EXPECT_EQ(view.sends, (std::vector<Send>{{{kSysInput, kSysOption}, 0}}));
        // The key's picture id is 3220 plus the source in English. Reopened in Chinese with source
        // 3 it is 3203, and under hover it is 3213.
        EXPECT_EQ(dialog->Button(Dlg::kIdSourceButton)->ChosenId(), 3220 + c.source);
        EXPECT_EQ(dialog->SourceBox().currentIndex(), c.source);
    }
    // Reopened so that the key picks its picture again from the stored source 3 and the Chinese
    // flag.
    dialog.reset();
    g_bChinese = 1;
    Open();
    EXPECT_EQ(dialog->Button(Dlg::kIdSourceButton)->ChosenId(), 3200 + 3);
    dialog->Button(Dlg::kIdSourceButton)->SetHover(1);
    EXPECT_EQ(dialog->Button(Dlg::kIdSourceButton)->ChosenId(), 3210 + 3);
}

TEST_F(AdvSetingDlg, EachFieldStoresItsValueAndAsksForItsBlock) {
    // A non-zero master byte 4 enables the option 5 field, the first case.
    g_MasterBlock[4] = 1;
    Open();
    struct Case {
        int edit;
        const char* typed;
        std::function<int()> stored;
        int value;
        int option;  // input and option block requests
        int master;
    };
    // Option fields ask for the input and option blocks once each, and master fields ask for the
    // master block once. For example, typing "90" stores 90 in option byte 6 with one input and
    // one option request.
    const Case cases[] = {
        {Dlg::kIdOption5Edit, "7", [] { return g_OptionBlock[5]; }, 7, 1, 0},
        {Dlg::kIdOption6Edit, "90", [] { return g_OptionBlock[6]; }, 90, 1, 0},
        {Dlg::kIdOption7Edit, "12", [] { return g_OptionBlock[7]; }, 12, 1, 0},
        {Dlg::kIdMaster2Edit, "40", [] { return g_MasterBlock[2]; }, 40, 0, 1},
        {Dlg::kIdMaster3Edit, "70", [] { return g_MasterBlock[3]; }, 70, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        view.inputRequests = view.optionRequests = view.masterRequests = 0;
        Type(c.edit, c.typed);
        EXPECT_EQ(c.stored(), c.value);
        EXPECT_EQ(view.inputRequests, c.option);
        EXPECT_EQ(view.optionRequests, c.option);
        EXPECT_EQ(view.masterRequests, c.master);
        // The same value again and a click ask for nothing more.
        Type(c.edit, c.typed);
        QTest::mouseClick(&Edit(c.edit), Qt::LeftButton);
        EXPECT_EQ(view.inputRequests + view.masterRequests, c.option + c.master);
    }
    // Master byte 3 changes only when the value does.
    view.masterRequests = 0;
    Type(Dlg::kIdMaster3Edit, "70");
    // The up key steps the field from 70 to 71, which stores 71 and asks for one master block. No
    // field makes a direct send.
    QTest::keyClick(&Edit(Dlg::kIdMaster3Edit), Qt::Key_Up);
    EXPECT_EQ(g_MasterBlock[3], 71);
    EXPECT_EQ(view.masterRequests, 1);
    EXPECT_TRUE(view.sends.empty());
}

TEST_F(AdvSetingDlg, TheLimiterFieldsEditTheSelectedOutputAndTheThresholdsFollowEachOther) {
    // A threshold position of 100 on output 3, which the field shows as -20.0dBu.
    model->GetOutData(3)->SetLimitThreshold(100);
    Open();
    ClickRow(3);
    ASSERT_EQ(dialog->SelectedOutput(), 3);
    EXPECT_EQ(dialog->Curve().Channel(), 3);
    EXPECT_EQ(Pos(Dlg::kIdThresholdSpin), 100);
    EXPECT_EQ(Shown(Dlg::kIdThresholdEdit), "-20.0dBu");

    // From these cases the position counts tenths of a dB above -30 dBu: -20 gives 100, 6 gives
    // 360 and -30 gives 0. Both threshold fields write the same value, so each one's spin follows
    // the other.
    Type(Dlg::kIdThresholdEdit, "6");
    CKTV_OutData& out = *model->GetOutData(3);
    EXPECT_EQ(out.GetLimitThreshold(), 360);
    EXPECT_EQ(Pos(Dlg::kIdThreshold2Spin), 360);
    Type(Dlg::kIdThreshold2Edit, "-30");
    EXPECT_EQ(out.GetLimitThreshold(), 0);
    EXPECT_EQ(Pos(Dlg::kIdThresholdSpin), 0);
    Type(Dlg::kIdAttackEdit, "20ms");
    // Typing 20ms stores 26 as the attack value.
    EXPECT_EQ(out.GetAttack(), 26);
    // The release shows the word plus 50 ms, as the dynamics dialog does.
    EXPECT_EQ(Shown(Dlg::kIdReleaseEdit), "70ms");
    // The stored release is the shown value less 50 ms: 800 stores 750, and a stored 20 shows as
    // 70ms.
    Type(Dlg::kIdReleaseEdit, "800");
    EXPECT_EQ(out.GetRelease(), 750);
    // Only the output selected on the list is edited.
    EXPECT_EQ(model->GetOutData(0)->GetRelease(), 20) << "the first output untouched";
}

TEST_F(AdvSetingDlg, ThePortIsKeptInRangeAndApplyOnlyOffersADifference) {
    Open();
    CNumEdit& port = dialog->Port();
    EXPECT_EQ(port.text().toStdString(), "8899");
    EXPECT_EQ(dialog->Address().Text().toStdString(), "127.0.0.1");
    port.setFocus();
    port.selectAll();
    // A value above the top is limited to 65535 while typing, and Apply is enabled because the
    // port now differs.
    QTest::keyClicks(&port, "70000");
    EXPECT_EQ(port.text().toStdString(), "65535");
    EXPECT_TRUE(ApplyEnabled());
    port.selectAll();
    QTest::keyClicks(&port, "8899");
    // Typing 8899 again matches the current endpoint, so Apply is disabled again.
    EXPECT_FALSE(ApplyEnabled());
    port.selectAll();
    // A 0 is kept while typing and already enables Apply. Leaving the field raises it to 1.
    QTest::keyClicks(&port, "0");
    EXPECT_TRUE(ApplyEnabled());
    dialog->setFocus();
    EXPECT_EQ(port.text().toStdString(), "1");
    EXPECT_EQ(TheLinkOptions().DevicePort(), kStartPort) << "nothing applied yet";

    // Retyped so that the following checks start from an address equal to the current one.
    TypeAddress("127.0.0.1");
    port.setFocus();
    port.selectAll();
    QTest::keyClicks(&port, "8899");
    EXPECT_FALSE(ApplyEnabled());
    dialog->Address().Field(3).setFocus();
    QTest::keyClicks(&dialog->Address().Field(3), "2");
    EXPECT_EQ(dialog->Address().Text().toStdString(), "127.0.0.12");
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(AdvSetingDlg, ApplyTakesAWholeAddressWithThePortAndNothingElse) {
    Open();
    // The empty third field makes the address incomplete, so Apply changes neither the address nor
    // the port, even though the port differs.
    TypeAddress("127.0..2");
    dialog->Port().setFocus();
    dialog->Port().selectAll();
    QTest::keyClicks(&dialog->Port(), "9100");
    dialog->Button(Dlg::kIdApply)->click();
    EXPECT_EQ(TheLinkOptions().DeviceAddress(), "127.0.0.1");
    EXPECT_EQ(TheLinkOptions().DevicePort(), kStartPort);

    // Applied before the port's edit commits: the port as it will be limited.
    TypeAddress("127.0.0.2");
    dialog->Port().setFocus();
    dialog->Port().selectAll();
    // Apply is clicked with "0" still in the edit, and the port applied is 1, the value the edit
    // takes when it is left.
    QTest::keyClicks(&dialog->Port(), "0");
    dialog->Button(Dlg::kIdApply)->click();
    EXPECT_EQ(TheLinkOptions().DeviceAddress(), "127.0.0.2");
    EXPECT_EQ(TheLinkOptions().DevicePort(), 1);
    // Once applied, the fields match the device endpoint, so Apply is disabled. The start endpoint
    // stays as SetUp set it.
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(TheLinkOptions().StartEndpoint().address, "127.0.0.1");
}

TEST_F(AdvSetingDlg, EnterAndTabWalkTheFieldsAndNoKeyEndsTheWindow) {
    g_MasterBlock[4] = 1;
    Open();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(key);
        Edit(Dlg::kIdMaster3Edit).setFocus();
        // The walk order from the master 3 field: the address, the port, then these field ids.
        // Return and Tab give the same order.
        const int expected[] = {Dlg::kIdAddress, Dlg::kIdPort, 2759, 2760, 2758, 2778, 2731, 2791};
        for (const int id : expected) {
            Key(key);
            EXPECT_EQ(FocusedId(), id);
        }
    }
    // Anything but an edit goes to the first field.
    dialog->List().setFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(FocusedId(), 2731);
    // The first field cannot be focused while master byte 4 is 0: the next one is.
    dialog.reset();
    g_MasterBlock[4] = 0;
    Open();
    Edit(2778).setFocus();
    Key(Qt::Key_Tab);
    EXPECT_EQ(FocusedId(), 2791);

    // Return, Escape and Enter sent to the dialog each leave it open.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Enter}) {
        Key(key);
        EXPECT_TRUE(dialog->isVisible());
    }
    Edit(2734).setFocus();
    Key(Qt::Key_Escape);
    // Escape in a field moves focus to the dialog itself, and the result stays 0, so Escape does
    // not end the window.
    EXPECT_EQ(QApplication::focusWidget(), dialog.get());
    EXPECT_EQ(dialog->result(), 0);
}

TEST_F(AdvSetingDlg, FieldStepsGoBackAndOnRound) {
    g_MasterBlock[4] = 1;
    Open();
    struct Case {
        int from;
        int key;
        int to;
    };
    // Each case names a field and a key code, and the step wraps round. From 2731 with 37 focus
    // goes to 2778, and from 2778 with 39 it goes to 2731.
    const Case cases[] = {{2731, 37, 2778}, {2731, 39, 2791}, {2778, 39, 2731},
                          {2765, 39, 2741}, {2741, 37, 2765}, {2760, 38, 2734}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        // Focus starts on another field each time, so the target comes from the message and not
        // from the focused field.
        Edit(2734).setFocus();
        dialog->Receiver().SendMessage(WM_FIELD_STEP, c.from, c.key);
        EXPECT_EQ(FocusedId(), c.to);
    }
}

TEST_F(AdvSetingDlg, AGroupMarksItsOtherOutputsOnTheList) {
    // Index 9 is past the eight rows, so only rows 1 and 4 can be marked.
    for (const std::size_t j : {1u, 4u, 9u}) {
        g_nLinkGroup[j] = 20;  // no output's own group
    }
    g_bLinkActive = 1;
    Open();
    CListCtrlCl& list = dialog->List();
    // A marked row shows "Edit" and "Link" and has red behind column 3. CellBackground takes the
    // column first.
    const auto marked = [&](int row) {
        return list.GetItemText(row, 2) == "Edit" && list.GetItemText(row, 3) == "Link" &&
               list.CellBackground(3, row) == QColor(255, 0, 0);
    };
    // Selecting output 1 marks its group partner 4 but not itself. Selecting 4 marks 1, and
    // selecting 0, which is in no group, clears every mark and turns column 3 grey again.
    ClickRow(1);
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(marked(row), row == 4) << row;
    }
    ClickRow(4);
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(4));
    ClickRow(0);
    for (int row = 0; row < 8; ++row) {
        EXPECT_FALSE(marked(row)) << row;
        EXPECT_TRUE(list.GetItemText(row, 3).isEmpty());
    }
    EXPECT_EQ(list.CellBackground(3, 1), QColor(128, 128, 128));

    // A click under the last row selects nothing.
    ClickRow(5);
    const QRect last = list.visualItemRect(list.item(7, 0));
    // A click four pixels below the last row leaves output 5 selected and the only selected row.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 4));
    EXPECT_EQ(dialog->SelectedOutput(), 5);
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(list.selectionModel()->isRowSelected(row), row == 5) << row;
    }
}

TEST_F(AdvSetingDlg, AByteOutsideItsRangeShowsLimitedOnceAndIsNotWrittenBack) {
    // 250 is above the field's top of 120, so the spin and the text show 120.
    g_OptionBlock[6] = 250;
    Open();
    EXPECT_EQ(Pos(Dlg::kIdOption6Spin), 120);
    EXPECT_EQ(Shown(Dlg::kIdOption6Edit), "120dB");
    // The error box is handled only when the event loop turns, and the ask records it once.
    QApplication::processEvents();
    EXPECT_EQ(PosErrors(), 1u);
    Edit(Dlg::kIdOption6Edit).setFocus();
    dialog->setFocus();
    QTest::mouseClick(&Edit(Dlg::kIdOption6Edit), Qt::LeftButton);
    Type(Dlg::kIdOption6Edit, "120");
    // Focus changes, a click and retyping the shown 120 neither write 120 over the stored 250 nor
    // ask for any block.
    EXPECT_EQ(g_OptionBlock[6], 250);
    EXPECT_EQ(view.inputRequests + view.optionRequests, 0);
}

TEST_F(AdvSetingDlg, TheCurveSwitchFlipsAndIsStored) {
    // A value of 3 shows the switch checked. The first click stores 0 and the next stores 1, so 3
    // does not come back.
    g_nLineSet = 3;
    Open();
    CBitButton& key = *dialog->Button(Dlg::kIdLineSet);
    EXPECT_EQ(key.GetCheck(), 1);
    key.click();
    EXPECT_EQ(g_nLineSet, 0);
    EXPECT_EQ(key.GetCheck(), 0);
    // Read back as text from the view's settings store.
    EXPECT_EQ(view.StoredLineSet(), "0");
    key.click();
    EXPECT_EQ(g_nLineSet, 1);
    EXPECT_EQ(view.StoredLineSet(), "1");
}

TEST_F(AdvSetingDlg, AfterTheLinkStopsOnlyTheCloseKeyAndTheCloseBoxAct) {
    g_bDeviceSynced = 1;
    g_MasterBlock[4] = 1;
    Open();
    // With the link stopped, every direct child is disabled except Close. The dialog itself stays
    // enabled, so Close can still be clicked.
    dialog->EnableLinkControls(0);
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_EQ(child->isEnabled(), child == dialog->Button(Dlg::kIdClose))
            << child->metaObject()->className();
    }
    EXPECT_TRUE(dialog->isEnabled());
    // Turning the link controls back on restores the reset key and the fields, but not Apply,
    // which still needs a difference.
    dialog->EnableLinkControls(1);
    EXPECT_TRUE(dialog->Button(Dlg::kIdWifiReset)->isEnabled());
    EXPECT_TRUE(Edit(Dlg::kIdOption5Edit).isEnabled());
    EXPECT_FALSE(ApplyEnabled());

    dialog->EnableLinkControls(0);
    // Close works while the link is stopped: it hides the window and clears the global pointer.
    dialog->Button(Dlg::kIdClose)->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(g_pAdvSetingDlg, nullptr);
    Open();
    dialog->EnableLinkControls(0);
    // The close box is accepted as well while the link is stopped.
    EXPECT_TRUE(dialog->close());
}

TEST_F(AdvSetingDlg, TheWifiResetKeySendsTheResetCommand) {
    g_bDeviceSynced = 1;
    Open();
    dialog->Button(Dlg::kIdWifiReset)->click();
    // One send of the reset index alone, in slot 0.
    EXPECT_EQ(view.sends, (std::vector<Send>{{{kSysWifiReset}, 0}}));
}

TEST_F(AdvSetingDlg, ARefreshFromTheDeviceShowsItsBytesAndStartsAgainAtTheFirstOutput) {
    g_MasterBlock[4] = 1;
    Open();
    // Rows 0 and 2 share group 30, so selecting row 2 marks row 0.
    for (const std::size_t j : {0u, 2u}) {
        g_nLinkGroup[j] = 30;
    }
    g_bLinkActive = 1;
    ClickRow(2);
    ASSERT_EQ(dialog->List().GetItemText(0, 3), "Link");
    g_OptionBlock[5] = 9;
    g_MasterBlock[5] = 77;
    g_OptionBlock[7] = 25;
    g_OutSpkPos[6] = 24;
    // The device endpoint is changed behind the dialog's back, and the refresh must show it.
    TheLinkOptions().SetDeviceEndpoint("127.0.0.9", 9000);
    // The refresh rereads the bytes, the speaker names and the endpoint, and selects output 0,
    // which moves the mark to row 2. It asks the view for nothing, and Apply stays disabled.
    dialog->RefreshFromDevice();
    EXPECT_EQ(Pos(Dlg::kIdOption5Spin), 9) << "option byte 5, which its edits write";
    EXPECT_EQ(Pos(Dlg::kIdOption7Spin), 25);
    EXPECT_EQ(dialog->SelectedOutput(), 0);
    EXPECT_TRUE(dialog->List().GetItemText(0, 3).isEmpty());
    EXPECT_EQ(dialog->List().GetItemText(2, 3), "Link");
    EXPECT_EQ(dialog->List().GetItemText(6, 1).toStdString(), SpeakerPosText(24));
    EXPECT_EQ(dialog->Address().Text().toStdString(), "127.0.0.9");
    EXPECT_EQ(dialog->Port().text().toStdString(), "9000");
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(view.inputRequests + view.masterRequests + view.optionRequests, 0);
}
