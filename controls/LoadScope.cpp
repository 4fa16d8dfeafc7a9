/*
 * Counts nested load scopes in a static depth and keeps the first out-of-range value reported
 * during them. When the outermost scope ends, it clears that value and queues one error box.
 */
#include "controls/LoadScope.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"

namespace {

constexpr TextPair kSetPosError{"Set Pos Error!", "设定Pos错误!"};

// GUI thread only, so plain statics: how deep the loads nest and the first
// value they limited.
int g_depth = 0;
std::optional<int> g_first;

void ShowSetPosError() {
    AfxMessageBox(Tr(kSetPosError), MB_OK, g_bChinese ? -2 : -3);
}

}  // namespace

LoadScope::LoadScope() {
    ++g_depth;
}

LoadScope::~LoadScope() {
    if (--g_depth > 0 || !g_first) {
        return;
    }
    // The value is cleared before the box is queued so the next load starts fresh; without an
    // application instance, nothing is shown.
    g_first.reset();
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, &ShowSetPosError, Qt::QueuedConnection);
    }
}

bool LoadScope::Active() {
    return g_depth > 0;
}

void LoadScope::NoteOutOfRange(int value) {
    if (Active() && !g_first) {
        g_first = value;
    }
}

std::optional<int> LoadScope::FirstOutOfRange() {
    return g_first;
}

void LoadScope::OutOfRange(int value) {
    if (Active()) {
        NoteOutOfRange(value);
    } else {
        ShowSetPosError();
    }
}
