// The channel model's program-wide values.
#include "model/ModelGlobals.h"
#include "tests/support/GlobalWatchList.h"

namespace {

// Registers the channel model's globals at start-up.
const GlobalWatchList::Part kPart([](GlobalWatchList& list) {
    list.Watch("g_nCurPage", g_nCurPage);
    list.Watch("g_nCurInputSource", g_nCurInputSource);
    list.Watch("g_nCurInputSubMode", g_nCurInputSubMode);
    list.Watch("g_bShowCurve", g_bShowCurve);
    list.Watch("g_bOutputMapLocked", g_bOutputMapLocked);
    // g_pLinkOut is the only handle here: KeptGlobals does not restore it, so a test that leaves
    // it set fails even under KeptGlobals.
    list.WatchHandle("g_pLinkOut", g_pLinkOut);
    list.Watch("g_bLinkActive", g_bLinkActive);
    list.Watch("g_nLinkMaster", g_nLinkMaster);
    list.Watch("g_nLinkMasterSlot", g_nLinkMasterSlot);
    list.Watch("g_bSendPresetName", g_bSendPresetName);
    list.Watch("g_bSendSystem8", g_bSendSystem8);
});

}  // namespace
