/*
 * Applies what the device sent to the shared model blocks while holding g_ModelMutex, then, when a
 * view is set, has the LinkView redraw. A preset read loads the live image into the model under
 * g_LinkLock before the device counts as in step. A system read takes the input mode, boot source
 * and speaker positions from the blocks and ends by asking the hub for the preset name. A status
 * reply copies only the parts CStatusGate::Compare reports as changed. Speaker positions flow from
 * g_OutputAssign into g_OutSpkPos and from there into each output's data.
 */
#include "device/DeviceDataHandler.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "device/LinkLock.h"
#include "device/LinkView.h"
#include "device/SendHub.h"
#include "device/StatusGate.h"
#include "device/StatusHold.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SelectionState.h"
#include "image/SettingsLock.h"
#include "image/SourceMenuState.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "image/TextFields.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "platform/core/TransferProgress.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

// g_MasterBlock bytes the handlers touch.
constexpr std::size_t kMasterPageMode = 4;
// g_OptionBlock byte 4: the boot-default source.
constexpr std::size_t kOptionBootSource = 4;
// Output 1's record: the password behind the lock mark.
constexpr std::size_t kPasswordSize = 6;

}  // namespace

void CDeviceDataHandler::RefreshLockFromImage() {
    ModelLock lock(g_ModelMutex);
    SetDataLocked(IsDataLocked());
    if (g_bDataLocked) {
        const auto record = OutRecordOf(g_LiveImage, 0);
        std::array<std::uint8_t, kPasswordSize + 1> field{};  // the text and a 0
        // The six password bytes sit right behind the lock mark in output 1's record. The array's
        // last byte stays 0 from its value-initialization, so the text always ends inside it.
        std::copy_n(record.begin() + OutRecord::kLockMark + 1, kPasswordSize, field.begin());
        SetDataPassword(CharsToString(field));
    }
}

// The pages reload before the device counts as in step, so that nothing
// they set on the way is taken for an edit.
void CDeviceDataHandler::OnDevicePresetRead(int slot) {
    RefreshLockFromImage();
    if (m_view) {
        m_view->ShowLockState(g_bDataLocked.load());
    }
    {
        std::lock_guard link(g_LinkLock);
        m_model.LoadDeviceImage(g_LiveImage, slot);
        // The modified flag is cleared after the load, so the image's own values are not counted
        // as unsaved edits.
        ClearPresetModified();
        m_model.InitOutputLinks();
    }
    if (m_view) {
        m_view->UnlinkAllOutputs();
        m_view->RefreshAllPages();
        m_view->ShowBootSourceList();
        m_view->ShowLivePresetName();
    }
    g_bDeviceSynced = 1;
    g_bTransferBusy = 0;
    g_SelectionState.Reset();
    if (m_view) {
        m_view->EnableWifiResetButton(1);
        m_view->Repaint();
    }
}

void CDeviceDataHandler::OnAllPresetsRead() {
    if (m_view) {
        m_view->SaveAllPresets();
    }
    g_bTransferBusy = 0;
}

void CDeviceDataHandler::OnDeviceSystemRead(int keepPositions) {
    // After ExpectDeviceStateRead the count is 2: the first notice drops it to 1 and returns, and
    // the second drops it to 0 and runs. At 0 nothing is decremented and every notice runs.
    if (m_nStateNoticesLeft > 0 && --m_nStateNoticesLeft > 0) {
        return;
    }
    int source = 0;
    int subMode = 0;
    int bootSource = 0;
    {
        ModelLock lock(g_ModelMutex);
        g_MasterBlock[kMasterPageMode] = 0;
        // The values are copied under the lock and used after it, so the menu and view calls run
        // without holding the model mutex.
        source = g_InputBlock[0];
        subMode = g_InputBlock[1];
        bootSource = g_OptionBlock[kOptionBootSource];
    }
    g_SourceMenuState.SelectMode(source, subMode);
    g_SourceMenuState.SelectBootSource(bootSource);
    Spk_Pos_Reset();
    // With keepPositions nonzero, g_OutSpkPos is pushed as it stands rather than rebuilt from the
    // assignment.
    if (!keepPositions) {
        TakeAssignedPositions();
        if (m_view) {
            m_view->ShowPositionNames();
        }
    }
    PushSpeakerPositions();
    Spk_Pos_Update();
    if (SetOutputMapLocked(0) && m_view) {
        m_view->ApplyMapLock();
    }
    SetCurInputMode(source, subMode);
    if (m_view) {
        m_view->SetInputSource(source);
        m_view->RefreshFromDevice();
    }
    m_hub.SendCommand(kSysPresetName, 0);
}

// Each output takes its code from the assignment; a code repeated by a later
// output is dropped there, and the assignment then goes back to the device.
// A byte above 30 names no position: the output has none, and the device's
// byte is left as it is (neither rewritten nor sent for it).
void CDeviceDataHandler::TakeAssignedPositions() {
    const auto known = [](std::uint8_t code) { return code < kSpkCodeCount; };
    {
        ModelLock lock(g_ModelMutex);
        // Only the first kSpkOutputs assignment bytes are read. Any unknown code becomes position
        // 0.
        std::transform(g_OutputAssign.begin(), g_OutputAssign.begin() + kSpkOutputs,
                       g_OutSpkPos.begin(),
                       [&](std::uint8_t code) { return known(code) ? code : std::uint8_t{0}; });
    }
    if (Spk_Pos_RemoveDuplicates()) {
        {
            ModelLock lock(g_ModelMutex);
            for (std::size_t i = 0; i < g_OutSpkPos.size(); ++i) {
                if (known(g_OutputAssign[i])) {
                    g_OutputAssign[i] = g_OutSpkPos[i];
                }
            }
        }
        // Both assignment commands go out only when a repeat was actually dropped.
        m_hub.SendCommands({kSysAssignLow, kSysAssignHigh}, 0);
    }
}

void CDeviceDataHandler::ApplySpeakerPositions(int skipMapLock) {
    Spk_Pos_Reset();
    // This runs the same sequence as OnDeviceSystemRead, but without pushing the positions into
    // the outputs.
    TakeAssignedPositions();
    Spk_Pos_Update();
    if (!skipMapLock && SetOutputMapLocked(0) && m_view) {
        m_view->ApplyMapLock();
    }
}

void CDeviceDataHandler::PushSpeakerPositions() {
    for (int j = 0; j < CKTV_Data::kOutputCount; ++j) {
        m_model.GetOutData(j)->SetSpeakerPosOnly(g_OutSpkPos[static_cast<std::size_t>(j)]);
    }
}

void CDeviceDataHandler::OnDeviceStatus(int /*length*/) {
    // A refused status returns before the gate is marked, so nothing counts as shown.
    if (!m_hold.ShouldApplyStatus(m_hub.IsLinked() != 0)) {
        return;
    }
    CStatusGate::Difference changed;
    int source = 0;
    int link = 0;
    {
        ModelLock lock(g_ModelMutex);
        const auto status = [](std::size_t k) {
            return static_cast<std::uint8_t>(g_nDeviceStatus[k]);
        };
        changed = CStatusGate::Compare();
        if (changed.source) {
            g_InputBlock[0] = status(CStatusGate::kStatusSource);
        }
        source = g_InputBlock[0];
        if (changed.levels) {
            // Bytes 0 and 1 of the input block hold the source and sub mode, so the level copy
            // starts at 2. Status byte k lands on block byte k.
            for (std::size_t k = 2; k < g_InputBlock.size(); ++k) {
                g_InputBlock[k] = status(k);
            }
            g_MasterBlock[CStatusGate::kMasterOn] = status(CStatusGate::kStatusMasterOn);
        }
        link = g_nDeviceStatus[CStatusGate::kStatusLink];
        // The gate is marked inside the lock, even when no view is set.
        m_gate.MarkShown();
    }
    if (!m_view) {
        return;
    }
    if (changed.source) {
        m_view->SetInputSource(source);
        m_view->ShowMasterLevel();
    }
    if (changed.levels) {
        m_view->ShowMasterLevel();
    }
    // The link picture follows every applied status, changed or not.
    m_view->SetLinkPicture(link != 0);
}

void CDeviceDataHandler::OnPresetNameCustom() {
    if (m_view) {
        m_view->ShowCustomPresetName();
    }
    RequestPresetNameSend(1);
}
