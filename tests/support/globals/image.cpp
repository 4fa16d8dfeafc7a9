// The program-wide values of the tables and images.
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/SelectionState.h"
#include "image/SettingsLock.h"
#include "image/SourceMenuState.h"
#include "image/SpeakerGroups.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "image/TextFields.h"
#include "tests/support/GlobalWatchList.h"

namespace {

// The named flags (g_bDataLocked ...) and g_nCurPreset are parts of the
// arrays below, and g_SpkPosState and g_OutSpkPos of g_SpkPosTable.
const GlobalWatchList::Part kPart([](GlobalWatchList& list) {
    // Registers the table and image globals once at start-up; a failing test names each one by the
    // string given here, such as "g_nFlags".
    list.Watch("g_nFlags", g_nFlags);
    list.Watch("g_bDeviceSynced", g_bDeviceSynced);
    list.Watch("g_bPresetModified", g_bPresetModified);
    list.Watch("g_nLinkState", g_nLinkState);
    list.Watch("g_nCurOutput", g_nCurOutput);
    list.Watch("g_nLinkGroup", g_nLinkGroup);
    // g_LiveImage is watched whole, and WatchObject's choice for its type decides whether a report
    // names elements.
    list.Watch("g_LiveImage", g_LiveImage);
    // Each stored image is its own entry, named with its index such as "g_StoredImage[2]", so a
    // report points at the image that changed rather than the whole set.
    for (std::size_t k = 0; k < g_StoredImage.size(); ++k) {
        list.Watch("g_StoredImage[" + std::to_string(k) + "]", g_StoredImage[k]);
    }
    list.Watch("g_XoverMap", g_XoverMap);
    list.Watch("g_strLastPresetName", g_strLastPresetName);
    list.Watch("g_strSerialPort", g_strSerialPort);
    list.Watch("g_InputBlock", g_InputBlock);
    list.Watch("g_MasterBlock", g_MasterBlock);
    list.Watch("g_OutputAssign", g_OutputAssign);
    list.Watch("g_CurPresetBlock", g_CurPresetBlock);
    list.Watch("g_OptionBlock", g_OptionBlock);
    list.Watch("g_DeviceInfoBlock", g_DeviceInfoBlock);
    list.Watch("g_VersionBlock", g_VersionBlock);
    list.Watch("g_ModeRows", g_ModeRows);
    list.Watch("g_nDeviceStatus", g_nDeviceStatus);
    // Only the table is registered, so a change to a value inside it shows once, as a change to
    // the table.
    list.Watch("g_SpkPosTable", g_SpkPosTable);
    list.Watch("g_SpkPosDefault", g_SpkPosDefault);
    list.Watch("g_SpkMirrorPairs", g_SpkMirrorPairs);
    list.Watch("g_SpkLRPairs", g_SpkLRPairs);
    list.Watch("g_SpeakerGroups", g_SpeakerGroups);
    list.Watch("g_SourceMenuState", g_SourceMenuState);
    list.Watch("g_SelectionState", g_SelectionState);
    // A changed string is reported with its new and old text in quotes.
    list.Watch("g_strDataPassword", g_strDataPassword);
    list.Watch("g_bNetOpen", g_bNetOpen);
    list.Watch("g_nNetLinkWords", g_nNetLinkWords);
    list.Watch("g_nUsbLinkWords", g_nUsbLinkWords);
});

}  // namespace
