/*
 * Tests the main view built over a fresh model with no device to link to, driving it through its
 * methods, posted messages and synthetic Qt input events. Its fixture passes a CountingSettings to
 * the view, and Start stores a language choice and then clears the write counts, so each count a
 * test checks covers only writes the view made. Many checks read and set program globals
 * (language, lock flag, link groups, mode rows, blocks). PrepareProgram and TearDown reset some of
 * them, and several tests restore the rest themselves before ending. Posted messages take effect
 * only after QCoreApplication::processEvents.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/LanguageChoice.h"
#include "app/LockDataDlg.h"
#include "app/ShellArt.h"
#include "app/ShellGlobals.h"
#include "app/DeviceSwitchKeys.h"
#include "app/PresetNameCaption.h"
#include "app/VeltroView.h"
#include "app/ViewLayout.h"
#include "controls/BitButton.h"
#include "controls/ControlMessages.h"
#include "controls/ComBoxBtn.h"
#include "controls/DropWnd.h"
#include "controls/EnTabCtrl.h"
#include "controls/NumEdit.h"
#include "controls/Show_Link.h"
#include "controls/XPButton.h"
#include "device/LinkMessages.h"
#include "device/LinkOptions.h"
#include "device/ReplyMessages.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/SourceMenuState.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "image/TextFields.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "model/ModelMessages.h"
#include "pages/input/MixMessages.h"
#include "pages/output/ViewMessages.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "platform/core/TransferProgress.h"
#include "platform/qt/ResourceStore.h"
#include "res/ProgramTexts.h"
#include "view_fixture.h"

namespace {

// Settings in memory that count the writes of each value.
class CountingSettings final : public SettingsStore {
public:
    // Reads go straight to the memory store and are not counted.
    std::string ReadString(std::string_view key, std::string_view name,
                           std::string_view fallback) const override {
        return m_store.ReadString(key, name, fallback);
    }
    int ReadInt(std::string_view key, std::string_view name, int fallback) const override {
        return m_store.ReadInt(key, name, fallback);
    }
    bool WriteString(std::string_view key, std::string_view name,
                     std::string_view value) override {
        // The count is keyed by value name only, so the same name written under two keys shares
        // one count.
        ++writes[std::string(name)];
        return m_store.WriteString(key, name, value);
    }
    bool WriteInt(std::string_view key, std::string_view name, int value) override {
        ++writes[std::string(name)];
        return m_store.WriteInt(key, name, value);
    }
    void Remove(std::string_view key, std::string_view name) override {
        m_store.Remove(key, name);
    }
    std::vector<std::string> Names(std::string_view key) const override {
        return m_store.Names(key);
    }

    // Tests read this with operator[], so a name never written reads as 0 and gains an entry.
    std::map<std::string, int> writes;

private:
    // Holds the values; this class only counts writes on the way through to it.
    MemorySettingsStore m_store;
};

// An owner of controls that counts their commands.
class PageStubOwner final : public MessageTarget {
public:
    // Posted messages are dropped; only synchronous sends are seen.
    void PostMessage(std::uint32_t, std::intptr_t, std::intptr_t) override {}
    std::intptr_t SendMessage(std::uint32_t msg, std::intptr_t, std::intptr_t) override {
        // Only WM_COMMAND is counted; every message returns 0.
        commands += msg == WM_COMMAND ? 1 : 0;
        return 0;
    }
    int commands = 0;
};

// Uses the explicit length, so the view need not end in a null, and the bytes are read as UTF-8.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Writes the preset name field of the live image, which the view's preset-name methods then show.
void SetLiveName(const std::string& name) {
    StringToChars(PresetNameOf(g_LiveImage), name);
}

// A main view over a fresh model, with no device to link to, its settings
// counting their writes.
class ViewTest : public QuietViewTest<CountingSettings> {
protected:
    // Zeroing the whole live image also empties its preset name, so nothing from an earlier test
    // shows.
    void PrepareProgram() override {
        g_strLanguage.clear();  // as a fresh start has it
        g_nFlags[kFlagDataLocked] = 0;
        g_LiveImage.fill(0);
    }
    // The lock flag is cleared again after the base teardown, so a test that fails while locked
    // does not leave later tests locked.
    void TearDown() override {
        QuietViewTest::TearDown();
        g_nFlags[kFlagDataLocked] = 0;
    }
    // A null language stores no choice, so the view falls back on g_bChinese; clearing the counts
    // makes a test's write count start from the view's own writes.
    CVeltroView& Start(const char* language = "English") {
        if (language) {
            settings.WriteString("DspMcu", "Language", language);
            settings.writes.clear();
        }
        return MakeView();
    }
    template <class T>
    T* Ctl(int id) {
        return qobject_cast<T*>(view->Control(id));
    }
};

using MainView = ViewTest;
using ViewLanguage = ViewTest;
using ViewHandler = ViewTest;

// --- Start-up ---

// Records what start-up has done by the time the first page (a child of
// the view) is made.
class ChildWatch : public QObject {
public:
    // Only the first ChildAdded is recorded; later children leave the flags as they were. The
    // event is passed on unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded && !seen) {
            seen = true;
            notifySet = g_pNotifyView != nullptr;
            mainSet = g_pMainView != nullptr;
        }
        return QObject::eventFilter(watched, event);
    }
    bool seen = false;
    bool notifySet = false;
    bool mainSet = false;
};

// The view is built by hand instead of through Start, so no language is stored and the filter is
// in place before OnInitialUpdate makes its first page.
TEST_F(MainView, StartUpStoresTheLanguageSetsThePointersFirstAndConnectsLast) {
    g_bChinese = 1;  // the system's locale
    view = std::make_unique<CVeltroView>(*doc, settings, &window, links.Parts());
    EXPECT_EQ(g_pNotifyView, nullptr);
    ChildWatch watch;
    view->installEventFilter(&watch);
    bool connected = false;
    bool readyAtConnect = false;
    // The handler samples state at the moment of connecting, which shows the display dialog, the
    // transfer progress and the stored language all exist before the connect runs.
    view->Receiver().OnMessage(WM_CONNECT_USB, [&](std::intptr_t, std::intptr_t) {
            connected = true;
            readyAtConnect = g_pDisplayDlg != nullptr && g_pTransferProgress.load() != nullptr &&
                             settings.ReadString("DspMcu", "Language", "") == "Chinese";
        });
    view->OnInitialUpdate();
    view->removeEventFilter(&watch);

    EXPECT_TRUE(watch.seen);
    EXPECT_TRUE(watch.notifySet);  // set before any page that posts to it
    EXPECT_TRUE(watch.mainSet);
    EXPECT_EQ(g_pNotifyView, &view->Receiver());
    EXPECT_EQ(g_pMainView, view.get());
    EXPECT_EQ(settings.ReadString("DspMcu", "Language", ""), "Chinese");
    EXPECT_EQ(g_strLanguage, "Chinese");
    EXPECT_EQ(view->Model(), &doc->m_KTVData);
    // A fresh start puts each of the 12 outputs in a group of its own, output i in group i.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(g_nLinkGroup[static_cast<std::size_t>(i)], i);
    }
    EXPECT_FALSE(view->DocumentsFolder().empty());
    EXPECT_FALSE(connected);  // posted, so it runs once the event loop does
    QCoreApplication::processEvents();
    EXPECT_TRUE(connected);
    EXPECT_TRUE(readyAtConnect);

    // Destroying the view clears the globals that pointed at it and its dialog.
    view.reset();
    EXPECT_EQ(g_pNotifyView, nullptr);
    EXPECT_EQ(g_pMainView, nullptr);
    EXPECT_EQ(g_pDisplayDlg, nullptr);
}

// The stored English beats a Chinese locale: g_bChinese becomes 0, the background matches the
// English unlocked case, and the switch writes the choice once.
TEST_F(MainView, AStoredChoiceWinsOverTheLocale) {
    g_bChinese = 1;
    Start("English");
    EXPECT_EQ(g_bChinese, 0);
    EXPECT_EQ(view->BackgroundId(), 284);
    EXPECT_EQ(settings.writes["Language"], 1);  // the language switch stores it
}

// Each control in kViewLayout must exist and sit at its listed rectangle; the resource check lists
// every shell art id that cannot be loaded.
TEST_F(MainView, TheFormsControlsSitWhereTheLayoutSaysInTheirImagesSize) {
    Start();
    for (const ViewControlPlace& place : kViewLayout) {
        QWidget* control = view->Control(place.id);
        ASSERT_NE(control, nullptr) << place.id;
        EXPECT_EQ(control->geometry(), QRect(place.x, place.y, place.width, place.height))
            << place.id;
    }
    // The page area, id 1368, stays shown; the loop below checks the controls that must start
    // hidden.
    const QRect area = view->Control(1368)->geometry();
    EXPECT_EQ(area, QRect(1, 62, 1280, 449));
    EXPECT_TRUE(view->Control(1368)->isVisible());
    // The language switch hides these; the form hides the others.
    for (const int hidden : {2562, 2563, 2776, 2819, 2066, 2067, 2068, 2069, 1002, 8803, 8804,
                             1414}) {
        EXPECT_FALSE(view->Control(hidden)->isVisible()) << hidden;
    }
    EXPECT_FALSE(view->Control(2770)->isEnabled());
    EXPECT_FALSE(view->Control(2819)->isEnabled());
    const std::vector<std::string> missing = ResourceStore::Instance().Check(kShellArt);
    EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
}

TEST_F(MainView, TheBackgroundFollowsLanguageAndLock) {
    struct Case {
        int chinese, locked, id;
    };
    // Each case is language flag, lock flag and expected background id; e.g. {1, 1, 1208} is
    // Chinese and locked.
    const Case cases[] = {{0, 0, 284}, {1, 0, 285}, {1, 1, 1208}, {0, 1, 1209}};
    Start();
    for (const Case& c : cases) {
        g_bChinese = c.chinese;
        g_nFlags[kFlagDataLocked] = c.locked;
        EXPECT_EQ(view->BackgroundId(), c.id);
        // Below the preset name, where no control stands (the output page
        // fills the page area).
        const QImage shot = view->grab(QRect(700, 56, 1, 1)).toImage();
        const QImage art = ResourceStore::Instance().Bitmap(c.id).toImage();
        EXPECT_EQ(shot.pixelColor(0, 0), art.pixelColor(700, 56)) << c.id;
    }
}

TEST_F(MainView, DraggingTheBackgroundMovesTheWindowAPressOnAControlDoesNot) {
    Start();
    window.move(100, 100);
    const auto send = [&](QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButtons held) {
        QMouseEvent event(type, local, target->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    // The press goes to the page area in its own coordinates, found by subtracting the area's
    // position from the view point.
    const QPoint start(640, 300);  // the empty page area shows the background
    QWidget* area = view->Control(1368);
    send(area, QEvent::MouseButtonPress, start - area->pos(), Qt::LeftButton);
    const QPoint global = view->mapToGlobal(start);
    {
        // A move of (30, 20) with the button held shifts the window by the same global delta, from
        // (100, 100) to (130, 120).
        QMouseEvent move(QEvent::MouseMove, start + QPoint(30, 20), global + QPoint(30, 20),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
    }
    EXPECT_EQ(window.pos(), QPoint(130, 120));
    send(view.get(), QEvent::MouseButtonRelease, start + QPoint(30, 20), Qt::NoButton);
    {
        // After the release, even a large move with no button held must leave the window where it
        // is.
        QMouseEvent move(QEvent::MouseMove, start, global + QPoint(90, 90), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
    }
    EXPECT_EQ(window.pos(), QPoint(130, 120));  // released: no more moving

    // A press that starts on the connect button must not begin a drag, even when the mouse then
    // moves with the button held.
    QWidget* connect = view->Control(1413);
    send(connect, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    {
        QMouseEvent move(QEvent::MouseMove, QPoint(300, 300), connect->mapToGlobal(QPoint(60, 60)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
    }
    EXPECT_EQ(window.pos(), QPoint(130, 120));
    send(connect, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
}

TEST_F(MainView, EnterAndEscFocusTheViewSoAnEditCommitsAndTabWalksNowhere) {
    Start();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    PageStubOwner owner;
    // The edit reports its commits to the stub owner, so the command count shows whether a value
    // was committed.
    auto* edit = new CNumEdit(&owner, 4010, view.get());
    auto* other = new QLineEdit(view.get());
    edit->setGeometry(600, 200, 80, 20);
    other->setGeometry(600, 240, 80, 20);
    edit->SetKind(ValueKind::kMixLevel, "");
    edit->SetRange(0, 100);
    edit->show();
    other->show();
    // For both keys the typed 42 must be committed as the focus moves to the view; only Return
    // also emits returnPressed, showing the key still reached the edit.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        owner.commands = 0;
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("42"));
        int returns = 0;
        const auto c = QObject::connect(edit, &QLineEdit::returnPressed, [&] { ++returns; });
        QTest::keyClick(edit, key);
        QObject::disconnect(c);
        EXPECT_TRUE(view->hasFocus()) << key;
        EXPECT_EQ(edit->GetValue(), 42);
        EXPECT_GE(owner.commands, 1) << key;  // committed as the focus left
        EXPECT_EQ(returns, key == Qt::Key_Return ? 1 : 0);  // and the key went on
    }
    // With a second line edit on the view, Tab and Backtab still leave the focus on the edit, so
    // focus never walks between controls.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Backtab);
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(MainView, RefreshCapsAMasterLevelAbove66At60AndShowsByte7) {
    Start();
    struct Case {
        int stored, after;
    };
    // The level is stored little-endian in bytes 0 and 1; e.g. 300 is bytes 0x2C and 0x01, above
    // 66, so it becomes 60, while 66 and 0 stay.
    for (const Case c : {Case{67, 60}, Case{66, 66}, Case{300, 60}, Case{0, 0}}) {
        g_MasterBlock[0] = static_cast<std::uint8_t>(c.stored & 0xFF);
        g_MasterBlock[1] = static_cast<std::uint8_t>(c.stored >> 8);
        // Byte 7 is set just in the capped cases, and button 2561 must follow it.
        g_MasterBlock[7] = static_cast<std::uint8_t>(c.after == 60);
        view->RefreshAllPages();
        EXPECT_EQ(g_MasterBlock[0] | (g_MasterBlock[1] << 8), c.after) << c.stored;
        EXPECT_EQ(Ctl<CBitButton>(2561)->GetCheck(), c.after == 60 ? 1 : 0);
    }
}

TEST_F(MainView, LeftRightLinkCopiesEachPairAndLinksTheTargetToItsSource) {
    Start();
    // Outputs 0/1 front tweeters, 4/5 front woofers: two left/right pairs.
    const std::array<int, 6> codes = {1, 7, 0, 0, 3, 9};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        g_OutSpkPos[i] = static_cast<std::uint8_t>(codes[i]);
    }
    // The pair search must report 1 before any link is tried.
    ASSERT_EQ(Spk_Pos_FindLRPairs(), 1);
    CKTV_Data& model = doc->m_KTVData;
    model.GetOutData(0)->SetGain(321);
    model.GetOutData(5)->SetGain(432);
    // Direction 0 copies output 0's gain 321 into output 1 and puts each right output in its left
    // one's group (1 into 0, 5 into 4).
    EXPECT_EQ(view->ApplyLeftRightLink(0), 1);
    EXPECT_EQ(g_nLinkGroup[1], 0);
    EXPECT_EQ(g_nLinkGroup[5], 4);
    EXPECT_EQ(model.GetOutData(1)->GetGain(), 321);
    // Direction 1 copies the other way, so output 4 ends with output 5's gain; each pair shares a
    // group and the two pairs stay in different groups.
    EXPECT_EQ(view->ApplyLeftRightLink(1), 1);  // right to left: each pair stays linked
    EXPECT_EQ(g_nLinkGroup[0], g_nLinkGroup[1]);
    EXPECT_EQ(g_nLinkGroup[4], g_nLinkGroup[5]);
    EXPECT_NE(g_nLinkGroup[0], g_nLinkGroup[4]);
    EXPECT_EQ(model.GetOutData(4)->GetGain(), model.GetOutData(5)->GetGain());
    // With every position cleared and the pairs searched again, no pair exists and 0 is returned.
    g_OutSpkPos.fill(0);
    Spk_Pos_FindLRPairs();
    EXPECT_EQ(view->ApplyLeftRightLink(0), 0);  // no pair: nothing copied
}

TEST_F(MainView, UnlinkAllOutputsDissolvesEveryGroup) {
    Start();
    // Two outputs are put in other groups and the link button is checked, so the reset below has
    // something to undo.
    g_nLinkGroup[3] = 2;
    g_nLinkGroup[7] = 6;
    g_bLinkActive = 1;
    Ctl<CBitButton>(1417)->SetCheck(1);
    view->UnlinkAllOutputs();
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(g_nLinkGroup[static_cast<std::size_t>(i)], i);
    }
    EXPECT_EQ(g_bLinkActive, 0);
    EXPECT_EQ(Ctl<CBitButton>(1417)->GetCheck(), 0);
}

// Locking hides the page area, checks the lock button and shows the English locked background;
// unlocking undoes the first two.
TEST_F(MainView, ALockedStateHidesThePageAreaAndChecksTheLockButton) {
    Start();
    g_nFlags[kFlagDataLocked] = 1;
    view->ShowLockState(1);
    EXPECT_FALSE(view->Control(1368)->isVisible());
    EXPECT_EQ(Ctl<CBitButton>(1415)->GetCheck(), 1);
    EXPECT_EQ(view->BackgroundId(), 1209);
    g_nFlags[kFlagDataLocked] = 0;
    view->ShowLockState(0);
    EXPECT_TRUE(view->Control(1368)->isVisible());
    EXPECT_EQ(Ctl<CBitButton>(1415)->GetCheck(), 0);
}

TEST_F(MainView, PagesZeroAndTwoCheckTheirButtonsAndAModeRowOutsideZeroToThreeHasNone) {
    Start();
    // Page 0 checks button 2562; page 2 unchecks it and checks 2563.
    view->SelectPage(0, 1);
    EXPECT_EQ(g_nCurPage, 0);
    EXPECT_EQ(Ctl<CBitButton>(2562)->GetCheck(), 1);
    view->SelectPage(2, 1);
    EXPECT_EQ(g_nCurPage, 2);
    EXPECT_EQ(Ctl<CBitButton>(2562)->GetCheck(), 0);
    EXPECT_EQ(Ctl<CBitButton>(2563)->GetCheck(), 1);

    // All four mode row buttons, 2066 to 2069, start checked so unchecks can be seen.
    for (int row = 0; row < 4; ++row) {
        Ctl<CXPButton>(2066 + row)->SetCheck(1);
    }
    // Element 96 of g_ModeRows holds the current row, and row n has button 2066 + n.
    g_ModeRows[96] = 2;
    view->Switches().SelectModeRow(2, 1);  // already current: nothing
    EXPECT_EQ(Ctl<CXPButton>(2068)->GetCheck(), 1);
    // Choosing row 3 stores it and unchecks the old row's button, 2068; it does not check the new
    // row's button.
    view->Switches().SelectModeRow(3, 1);
    EXPECT_EQ(g_ModeRows[96], 3);
    EXPECT_EQ(Ctl<CXPButton>(2068)->GetCheck(), 0);
    EXPECT_EQ(Ctl<CXPButton>(2069)->GetCheck(), 1);  // not checked here either way
    // A second argument of 0 leaves the stored row at 3 and unchecks the current row's button,
    // 2069.
    view->Switches().SelectModeRow(0, 0);                          // only unchecks the current one
    EXPECT_EQ(g_ModeRows[96], 3);
    EXPECT_EQ(Ctl<CXPButton>(2069)->GetCheck(), 0);
    // Row 7 has no button, so choosing row 1 stores 1 and unchecks nothing: 2066 and 2067 stay
    // checked.
    g_ModeRows[96] = 7;  // a row without a button
    view->Switches().SelectModeRow(1, 1);
    EXPECT_EQ(g_ModeRows[96], 1);
    EXPECT_EQ(Ctl<CXPButton>(2066)->GetCheck(), 1);
    EXPECT_EQ(Ctl<CXPButton>(2067)->GetCheck(), 1);
}

// The lock data dialog is made as a hidden child of the view, and the global pointing at it is
// cleared when the view goes.
TEST_F(MainView, TheMonitorWindowIsMadeHiddenAndGoesWithTheView) {
    Start();
    ASSERT_NE(g_pLockDataDlg, nullptr);
    EXPECT_FALSE(g_pLockDataDlg->isVisible());
    EXPECT_EQ(g_pLockDataDlg->parentWidget(), view.get());
    view.reset();
    EXPECT_EQ(g_pLockDataDlg, nullptr);
}

TEST_F(MainView, AChangedWorkAreaAppliesTheDeviceModeAgain) {
    Start();
    // The title is emptied so any title the view sets can be seen.
    window.setWindowTitle(QString());
    g_nDeviceMode = 3;  // no device mode: the title stays
    QScreen* screen = QGuiApplication::primaryScreen();
    // Emitting the screen's signal directly stands in for a change of work area; with mode 3 the
    // title must stay empty and with mode 2 it becomes the product name.
    emit screen->availableGeometryChanged(screen->availableGeometry());
    EXPECT_TRUE(window.windowTitle().isEmpty());
    g_nDeviceMode = 2;
    emit screen->availableGeometryChanged(screen->availableGeometry());
    EXPECT_EQ(window.windowTitle(), Q(g_strProductName));
    // The device mode is left at 1 afterwards.
    g_nDeviceMode = 1;
}

// --- Language ---

// Every image and text the language switch touches.
struct LanguageFace {
    std::map<int, int> images;
    std::map<int, QString> texts;
    std::vector<QString> sources;
    int source = -1;

    // Defaulted equality compares all four members, so two faces match only when every image id,
    // text and source entry does.
    bool operator==(const LanguageFace&) const = default;
};

// Records each skin button's chosen image and text, the link status text, and every entry of the
// source list.
LanguageFace FaceOf(CVeltroView& view) {
    LanguageFace face;
    for (const ViewControlPlace& place : kViewLayout) {
        QWidget* control = view.Control(place.id);
        if (auto* button = qobject_cast<SkinButton*>(control)) {
            face.images[place.id] = button->ChosenId();
            face.texts[place.id] = button->text();
        }
    }
    face.texts[2776] = qobject_cast<CShow_Link*>(view.Control(2776))->text();
    auto* list = qobject_cast<CComBoxBtn*>(view.Control(2824));
    // Reading each entry selects it, so this leaves the list on its last entry and callers must
    // restore the selection.
    for (int i = 0; i < list->GetCount(); ++i) {
        list->SetCurSel(i);
        face.sources.push_back(list->text());
    }
    return face;
}

TEST_F(ViewLanguage, TwoSwitchesBringBackEveryImageAndTextAndStoreTwice) {
    g_InputBlock[0] = 3;  // AUX: entry 1
    Start();
    auto* list = Ctl<CComBoxBtn>(2824);
    EXPECT_EQ(list->GetCurSel(), 1);
    const LanguageFace english = FaceOf(*view);
    EXPECT_EQ(english.sources, (std::vector<QString>{"Hi.level", "AUX", "SPDIF", "Phone"}));
    // Puts back the selection FaceOf moved.
    list->SetCurSel(1);

    // The first switch turns Chinese on, keeps entry 1 selected and changes the face; the second
    // must bring back every image and text of the English face.
    view->ToggleLanguage(1);
    EXPECT_EQ(g_bChinese, 1);
    EXPECT_EQ(list->GetCurSel(), 1);
    const LanguageFace chinese = FaceOf(*view);
    EXPECT_EQ(chinese.sources, (std::vector<QString>{"高电平", "低电平", "数字", "蓝牙"}));
    EXPECT_EQ(chinese.images.at(2823), 1252);
    EXPECT_EQ(chinese.images.at(1413), 8751);
    EXPECT_EQ(chinese.images.at(8801), 8701);
    EXPECT_EQ(chinese.texts.at(2776), Q(g_strNotConnected.zh));
    EXPECT_NE(chinese, english);
    EXPECT_EQ(view->BackgroundId(), 285);
    list->SetCurSel(1);

    view->ToggleLanguage(1);
    EXPECT_EQ(g_bChinese, 0);
    EXPECT_EQ(FaceOf(*view), english);
    // Three writes: the one the view makes at start-up and one for each switch.
    EXPECT_EQ(settings.writes["Language"], 3);  // at start-up and at each switch
    EXPECT_EQ(settings.ReadString("DspMcu", "Language", ""), "English");
    EXPECT_FALSE(view->Control(2562)->isVisible());
    EXPECT_FALSE(view->Control(2563)->isVisible());
    EXPECT_FALSE(view->Control(2776)->isVisible());
}

TEST_F(ViewLanguage, TheConnectFaceFollowsTheLinksLastStateNotTheSyncFlag) {
    Start();
    // The link is marked as connected while g_bDeviceSynced says the state is not read yet.
    view->SetConnectButton(1);
    g_bDeviceSynced = 0;  // linked, the state not read yet
    view->ToggleLanguage(1);
    // After the switch the connect button shows 8741 and the link status does not blink, following
    // the link's last state alone.
    EXPECT_EQ(Ctl<CXPButton>(1413)->ChosenId(), 8741);
    EXPECT_FALSE(qobject_cast<CShow_Link*>(view->Control(2776))->IsBlinking());
    // Marked unlinked while synced, the next switch gives 8753 and a blinking status.
    view->SetConnectButton(0);
    g_bDeviceSynced = 1;
    view->ToggleLanguage(1);
    EXPECT_EQ(Ctl<CXPButton>(1413)->ChosenId(), 8753);
    EXPECT_TRUE(qobject_cast<CShow_Link*>(view->Control(2776))->IsBlinking());
}

TEST_F(ViewLanguage, CustomBecomesItsChineseNameOnlyInStepWithPresetZero) {
    struct Case {
        const char* name;
        int synced, preset;
        const char* chinese;
    };
    // Each case is a name, the sync flag, the preset number and the name expected in Chinese; only
    // a synced preset 0 named Custom gets the Chinese name.
    const Case cases[] = {
        {"Custom", 1, 0, "自定义"},
        {"Custom", 1, 2, "Custom"},
        {"Custom", 0, 0, "Custom"},
        {"Dinner", 1, 0, "Dinner"},
    };
    Start();
    auto* name = Ctl<CBitButton>(2770);
    // Each case starts in English, switches to Chinese and back, and the English name must return.
    for (const Case& c : cases) {
        g_bChinese = 0;
        g_bDeviceSynced = c.synced;
        g_nCurPreset = static_cast<std::uint8_t>(c.preset);
        SetLiveName(c.name);
        view->ShowLivePresetName();
        EXPECT_EQ(name->text(), QString::fromUtf8(c.name));
        view->ToggleLanguage(1);
        EXPECT_EQ(name->text(), QString::fromUtf8(c.chinese)) << c.name << c.synced << c.preset;
        view->ToggleLanguage(1);
        EXPECT_EQ(name->text(), QString::fromUtf8(c.name));
    }
    g_nCurPreset = 0;
}

// --- Handlers ---

TEST_F(ViewHandler, PresetNameCaptions) {
    Start();
    auto* name = Ctl<CBitButton>(2770);
    auto* hidden = qobject_cast<QLineEdit*>(view->Control(1002));
    SetLiveName("Club");
    // Argument 0 with the name Club shows it in the name button and the hidden edit 1002, checks
    // the button with image 716 and does not set the send flag.
    view->Caption().ShowPresetName(0);
    EXPECT_EQ(name->text(), QStringLiteral("Club"));
    EXPECT_EQ(hidden->text(), QStringLiteral("Club"));
    EXPECT_EQ(name->GetCheck(), 1);
    EXPECT_EQ(name->ChosenId(), 716);
    EXPECT_EQ(g_bSendPresetName, 0);
    SetLiveName("");
    // An empty name with argument 1 unchecks the button, shows image 718 and sets
    // g_bSendPresetName.
    view->Caption().ShowPresetName(1);
    EXPECT_EQ(name->GetCheck(), 0);
    EXPECT_EQ(name->ChosenId(), 718);
    EXPECT_EQ(g_bSendPresetName, 1);

    g_bChinese = 1;
    g_bSendPresetName = 0;
    SetLiveName("Custom");
    g_nCurPreset = 3;
    // After a read from file, Custom is shown in Chinese even for preset 3, and the name is marked
    // for sending.
    view->ShowPresetNameAfterRead();  // a file's name: no preset number asked
    EXPECT_EQ(name->text(), QStringLiteral("自定义"));
    EXPECT_EQ(g_bSendPresetName, 1);
    view->ShowLivePresetName();  // the device's: only for preset 0
    EXPECT_EQ(name->text(), QStringLiteral("Custom"));
    g_nCurPreset = 0;

    g_bSendPresetName = 0;
    // The posted message shows Custom in Chinese, checks the name button and marks the name for
    // sending.
    view->Receiver().PostMessage(WM_PRESET_NAME_CUSTOM);
    QCoreApplication::processEvents();
    EXPECT_EQ(name->text(), QStringLiteral("自定义"));
    EXPECT_EQ(name->GetCheck(), 1);
    EXPECT_EQ(g_bSendPresetName, 1);

    // Clearing the link display empties both the name button and the hidden edit.
    view->ResetLinkDisplay();
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(hidden->text().isEmpty());
}

TEST_F(ViewHandler, StripSelectionLevelAndPositionTakeOnlyWhatTheyName) {
    Start();
    g_nCurOutput = 0;
    CKTV_Data& model = doc->m_KTVData;
    // Each post runs the event loop, so the handler has run before the next check.
    const auto post = [&](std::uint32_t msg, std::intptr_t w, std::intptr_t l) {
        view->Receiver().PostMessage(msg, w, l);
        QCoreApplication::processEvents();
    };
    post(WM_STRIP_SELECT, 0, 0);
    EXPECT_EQ(g_nCurOutput, 0);
    post(WM_MIX_SELECT_CHANNEL, 4, 0);
    EXPECT_EQ(g_nCurOutput, 4);
    // Indices below 0 or at 12 and above are ignored by the select, level and position handlers,
    // so the current output stays 4.
    for (const int bad : {-1, 12, 1000}) {
        post(WM_STRIP_SELECT, bad, 0);
        post(WM_STRIP_LEVEL, bad, 100);
        post(WM_STRIP_POSITION, bad, 5);
    }
    EXPECT_EQ(g_nCurOutput, 4);

    model.GetOutData(2)->SetOn(0);
    // A level of 250 on output 2 sets its gain and turns the output on.
    post(WM_STRIP_LEVEL, 2, 250);
    EXPECT_EQ(model.GetOutData(2)->GetGain(), 250);
    EXPECT_EQ(model.GetOutData(2)->GetOn(), 1);
    // A gain above the range shows limited on the strip; that value posted
    // back is no change.
    model.GetOutData(6)->SetGain(650);
    model.GetOutData(6)->SetOn(0);
    post(WM_STRIP_LEVEL, 6, 600);
    EXPECT_EQ(model.GetOutData(6)->GetGain(), 650);
    EXPECT_EQ(model.GetOutData(6)->GetOn(), 0);

    const auto positions = g_OutSpkPos;
    const auto assign = g_OutputAssign;
    // Positions -1, 31 and 255 are rejected, so neither the position nor the assignment arrays
    // change.
    for (const int bad : {-1, 31, 255}) {
        post(WM_STRIP_POSITION, 3, bad);
    }
    EXPECT_EQ(g_OutSpkPos, positions);
    EXPECT_EQ(g_OutputAssign, assign);
    // Position 24 on output 3 goes into both arrays and the model, and marks position 24 as taken.
    post(WM_STRIP_POSITION, 3, 24);  // the subwoofer
    EXPECT_EQ(g_OutSpkPos[3], 24);
    EXPECT_EQ(g_OutputAssign[3], 24);
    EXPECT_EQ(model.GetOutData(3)->GetSpeakerPos(), 24);
    EXPECT_EQ(g_SpkPosState[24], kSpkTaken);
}

TEST_F(ViewHandler, AnOptionByteAboveSixMeansTheSourceMenuIsOff) {
    Start();
    // A value of 6 or below is taken as the current source and anything above turns the source
    // menu off; the last case, 3, shows the off state is left again.
    for (const int byte : {7, 200, 255, 3}) {
        g_OptionBlock[4] = static_cast<std::uint8_t>(byte);
        view->Receiver().PostMessage(WM_DEVICE_SYSTEM_READ, 0, 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(g_SourceMenuState.currentSource, byte <= 6 ? byte : SourceMenuState::kOff)
            << byte;
    }
}

TEST_F(ViewHandler, TheLinkMenuOpensUnderTheConnectButtonAndHandsOnTheChoice) {
    Start();
    // The scripted answer picks the network command when the menu opens.
    ask.PickMenu(kCmdConnectNet);
    const std::vector<LinkMenuItem> items = {{kCmdConnectUsb, "USB"}, {kCmdConnectNet, "WIFI"}};
    view->ShowLinkMenu(items);
    EXPECT_TRUE(ask.Menus().empty());  // not inside the controller's call
    QCoreApplication::processEvents();
    ASSERT_EQ(ask.Menus().size(), 1u);
    const ScriptedAsk::Menu menu = ask.Menus()[0];
    ASSERT_EQ(menu.items.size(), 2u);
    EXPECT_EQ(menu.items[0].id, kCmdConnectUsb);
    EXPECT_EQ(menu.items[1].text, "WIFI");
    QWidget* connect = view->Control(1413);
    // The menu opens at the connect button's left edge, 2 pixels below its bottom, in global
    // coordinates.
    const QPoint anchor = connect->mapToGlobal(QPoint(0, connect->height() + 2));
    EXPECT_EQ(menu.x, anchor.x());
    EXPECT_EQ(menu.y, anchor.y());
    // The network was chosen; with no module on the subnet it fails and says so.
    EXPECT_EQ(ask.LastText(), std::string(g_strNetConnectFailed.en));
    EXPECT_EQ(g_nLinkState, kLinkNone);

    // Clearing drops the scripted pick, so the second menu returns no choice and no message box
    // follows.
    ask.Clear();
    view->ShowLinkMenu(items);  // Escape: nothing is chosen
    QCoreApplication::processEvents();
    EXPECT_EQ(ask.Menus().size(), 1u);
    EXPECT_TRUE(ask.Boxes().empty());
}

TEST_F(ViewHandler, TheConnectButtonWithNothingToLinkToSaysSo) {
    Start();
    // The command is sent, so it runs at once: with nothing to link to, the view shows the message
    // and opens no menu.
    view->Receiver().SendMessage(WM_COMMAND, 1413, 0);
    EXPECT_EQ(ask.LastText(), "No connection can be opened");
    EXPECT_TRUE(ask.Menus().empty());
}

}  // namespace
