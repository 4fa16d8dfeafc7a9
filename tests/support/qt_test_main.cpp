// Test main for suites that need a QApplication; runs on the offscreen
// platform unless a display is asked for. The guard of the program-wide
// values watches every test. What Qt keeps for the user (the file choosers'
// history, written when they close) goes to a folder of the run's own,
// removed at its end: a test run leaves nothing in the user's settings, and
// a test that points HOME elsewhere for a while does not move it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>

#include "tests/support/GlobalGuard.h"

#if defined(__SANITIZE_THREAD__)
// Qt's own locks are futexes that ThreadSanitizer does not see, so the
// memory Qt's threads allocate and free for themselves (its image and paint
// thread pool, and the GLib event loop each of those threads runs, whose
// memory GLib hands between threads under its own futex locks) looks racy to
// it. Those calls from Qt and GLib are not looked at; every access of our
// code still is.
//
// For the same reason an event that MessageReceiver posts from a link thread
// is handed to the GUI thread under a lock ThreadSanitizer does not see: the
// making of the event (its allocation and fields) looks unordered against
// every read of it on the GUI thread, in the relay and in an
// application-wide event filter that looks at each event's type. Only races
// whose one side is the making of a posted event are left out.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n"
           "race:NewPostedMessageEvent\n";
}
#endif

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const QTemporaryDir config;
    if (!config.isValid()) {
        return 1;
    }
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    GlobalGuard::Install();
    return RUN_ALL_TESTS();
}
