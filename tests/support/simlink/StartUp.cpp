/*
 * Puts the program-wide link, exchange and model state back to a fresh start between tests.
 * StartUpModel resets the link globals, zeroes the live image and runs Init_Data before making the
 * model.
 */
#include "tests/support/simlink/StartUp.h"

#include "device/LinkFlags.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/TextFields.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "platform/core/TextTable.h"
#include "platform/core/TransferProgress.h"

void ClearExchangeFlags() {
    for (auto& f : g_nFlags) {
        f = 0;
    }
    ClearLinkFlags();
    g_bEmptyReply = 0;
    g_bUpdateFinished = 0;
    g_bUpdateCancel = 0;
}

void ResetLinkGlobals() {
    ClearExchangeFlags();
    g_bLinkRunning = 0;
    g_nLinkState = kLinkNone;
    g_nFirmwareStep = 0;
    ResetLinkState();
    g_bDeviceSynced = 0;
    g_bPresetModified = 0;
    g_bTransferBusy = 0;
    g_bChinese = 0;
}

std::unique_ptr<CKTV_Data> StartUpModel() {
    ResetLinkGlobals();
    g_LiveImage.fill(0);
    Init_Data();
    // Cleared again after Init_Data has run, so the new model starts with both at zero.
    g_bDeviceSynced = 0;
    g_bPresetModified = 0;
    return std::make_unique<CKTV_Data>();
}
