/*
 * Checks that a spin position set out of range inside a LoadScope is clamped at once, but its
 * error box is held back. Nested scopes act as one scope. The first offending position is kept,
 * and one box is queued for the event loop once the outermost scope ends. LockProbeAsk takes the
 * place of the installed Ask and records, for each box, whether g_LinkLock was free while it
 * showed. LoadRange shows a page with two edit/spin pairs, each with the range 0 to 100.
 */
#include "controls/LoadScope.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "ControlPageTest.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "platform/core/Ask.h"
#include "platform/core/ScriptedAsk.h"
#include "device/LinkLock.h"

namespace {

// Records each box and whether another thread could take g_LinkLock while
// it showed.
class LockProbeAsk final : public Ask {
public:
    // The probe receives boxes only between its construction and destruction, so it must outlive
    // every box the test expects.
    LockProbeAsk() { Ask::Install(this); }
    ~LockProbeAsk() override { Ask::Install(nullptr); }

    int MessageBox(std::string_view text, unsigned type, int) override {
        // The lock is tried on a second thread, so the result shows whether any holder, this
        // thread included, still had it; get() waits for that thread to finish.
        const bool free = std::async(std::launch::async, [] {
                              const bool taken = g_LinkLock.try_lock();
                              if (taken) {
                                  g_LinkLock.unlock();
                              }
                              return taken;
                          }).get();
        boxes.push_back({std::string(text), free});
        // Answering with the type's default lets the code under test carry on without a user.
        return DefaultAnswer(type);
    }

    struct Box {
        std::string text;
        bool lockFree;
    };
    std::vector<Box> boxes;
};

class LoadRange : public ControlPageTest {
protected:
    void SetUp() override {
        ShowPage();
        Pair(edit1, spin1);
        Pair(edit2, spin2);
    }
    // With the range 0 to 100, positions 150 and -7 fall outside it and are pulled to 100 and 0.
    static void Pair(CNumEdit& edit, CNumSpin& spin) {
        edit.SetKind(ValueKind::kMixLevel, "");
        spin.SetBuddy(&edit);
        spin.SetRange(0, 100);
    }

    CNumEdit edit1{&page, 4010, &window};
    CNumSpin spin1{&page, 4011, &window};
    CNumEdit edit2{&page, 4012, &window};
    CNumSpin spin2{&page, 4013, &window};
};

TEST_F(LoadRange, TwoLimitedLoadsInAScopeGiveOneBoxAfterTheScopeAndTheLock) {
    LockProbeAsk ask;
    {
        // The lock is held across the whole load, so the probe can show that the box appears only
        // after the lock is released.
        std::lock_guard lock(g_LinkLock);
        LoadScope scope;
        spin1.SetPos(150);
        {
            // Closing this inner scope must not show or queue the box; only the outer scope does.
            LoadScope inner;  // a page's load inside the view's
            spin2.SetPos(-7);
        }
        // The first offending position, 150, is kept, not the later -7.
        EXPECT_EQ(LoadScope::FirstOutOfRange(), 150);
        EXPECT_EQ(spin1.GetPos(), 100);
        EXPECT_EQ(edit1.GetValue(), 100);
        EXPECT_EQ(spin2.GetPos(), 0);
        EXPECT_EQ(edit2.GetValue(), 0);
    }
    EXPECT_FALSE(LoadScope::Active());
    EXPECT_FALSE(LoadScope::FirstOutOfRange());
    EXPECT_TRUE(ask.boxes.empty());  // queued, not shown inside the load
    // The first pass of the event loop shows one box for both loads; the second pass shows that
    // nothing more was queued.
    QCoreApplication::processEvents();
    ASSERT_EQ(ask.boxes.size(), 1u);
    EXPECT_EQ(ask.boxes[0].text, "Set Pos Error!");
    EXPECT_TRUE(ask.boxes[0].lockFree);
    QCoreApplication::processEvents();
    EXPECT_EQ(ask.boxes.size(), 1u);
    EXPECT_TRUE(page.records.empty());  // a load tells the page nothing
}

TEST_F(LoadRange, InRangeLoadsQueueNothingAndAUsersValueKeepsItsBox) {
    ScriptedAsk ask;
    {
        LoadScope scope;
        spin1.SetPos(0);
        spin2.SetPos(100);
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(ask.Boxes().empty());

    // With no scope open, the box shows during SetPos itself. Each outermost scope with an
    // out-of-range position queues its own box, which makes three in all.
    spin1.SetPos(101);  // outside a load: the box at once
    EXPECT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(spin1.GetPos(), 100);
    {
        LoadScope scope;
        spin1.SetPos(-1);
    }
    {
        LoadScope scope;  // a second load has a box of its own
        spin2.SetPos(300);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(ask.Boxes().size(), 3u);
}

}  // namespace
