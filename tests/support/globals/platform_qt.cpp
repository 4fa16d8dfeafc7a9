// The Qt platform's program-wide values.
#include "platform/qt/ProgramStyle.h"
#include "tests/support/GlobalWatchList.h"

namespace {

// The lambda hands each listed font global, under its own name, to the watch list it is given;
// kPart is built during static initialization, before main runs.
const GlobalWatchList::Part kPart([](GlobalWatchList& list) {
    list.Watch("g_fontText16", g_fontText16);
    list.Watch("g_fontHuge108", g_fontHuge108);
    list.Watch("g_fontText14", g_fontText14);
    list.Watch("g_fontText12", g_fontText12);
    list.Watch("g_fontText15", g_fontText15);
    list.Watch("g_fontBold16", g_fontBold16);
    list.Watch("g_fontBold24", g_fontBold24);
    list.Watch("g_fontList16", g_fontList16);
    list.Watch("g_fontHeavy16", g_fontHeavy16);
});

}  // namespace
