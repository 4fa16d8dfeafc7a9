/*
 * Builds device packets from the model and queues them on the link worker's command queue in
 * batches. Each public method opens a Batch, and Append and the Numbered helpers collect packets
 * into m_batch. When the outermost Batch ends, Flush hands them to m_command under g_LinkLock, or
 * drops them if the link cannot take packets. Numbered packets carry consecutive progress numbers
 * from m_nPacketNo, which the transfer methods reset and then use as the progress bar's upper end.
 * Model bytes change under the recursive g_ModelMutex so the change poller never sends them a
 * second time, and AppendMasterHold brackets whole-record sends with the master output switched
 * off and on.
 */
#include "device/SendHub.h"

#include <mutex>

#include "device/KTVCommand.h"
#include "device/LinkLock.h"
#include "device/LinkView.h"
#include "device/LinkWorker.h"
#include "device/TransferWindow.h"
#include "device/UsbLink.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "image/Tables.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "model/PacketBuilders.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/core/TransferProgress.h"
#include "res/ProgramTexts.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

// g_MasterBlock byte: the master output on (1) or off.
constexpr std::size_t kMasterOn = 6;
// Self-closing prompt of a failed connection.
constexpr int kPromptCode = 2000;
constexpr TextPair kTextSerialConnectFailed{
    "Connection failure!", "连接失败  请检查串口是否可用或\n该设备已经连接上了另一软件!"};
// Bands whose reset frequency comes from the log grid rather than the ISO
// band table (music inputs).
constexpr int kLogGridBands = 15;

}  // namespace

// Batches nest through a depth count; only the outermost one flushes, so a method that calls
// others with their own Batch still queues everything in one AddPackets call.
CSendHub::Batch::Batch(CSendHub& hub) : m_hub(hub) {
    ++m_hub.m_nBatchDepth;
}

CSendHub::Batch::~Batch() {
    if (--m_hub.m_nBatchDepth == 0) {
        m_hub.Flush();
    }
}

CSendHub::CSendHub(CKTVCommand& command, CKTV_Data& model, CLinkWorker& worker, CUsbLink& usb)
    : m_command(command), m_model(model), m_worker(worker), m_usb(usb) {}

int CSendHub::IsLinked() const {
    return m_worker.IsLinked();
}

void CSendHub::NoteModeRowChanged() {
    // The mode-row flag is only raised while a link is up; with no link it is cleared.
    g_nFlags[kFlagModeRowChanged] = IsLinked();
}

bool CSendHub::CanQueue() const {
    // In firmware mode nothing is queued, even while linked.
    return IsLinked() && !g_nFlags[kFlagFirmwareMode].load();
}

void CSendHub::Append(Packet packet) {
    // Builders that return no packet are skipped here, so callers need not check.
    if (packet) {
        m_batch.push_back(std::move(packet));
    }
}

void CSendHub::Numbered(Packet packet) {
    if (packet) {
        packet->SetBatch(1);
        // Takes the counter and advances it: with the counter at 3, the packet gets 3 and the
        // counter becomes 4.
        packet->SetProgressNo(m_nPacketNo++);
        Append(std::move(packet));
    }
}

void CSendHub::NumberedLast(Packet packet, Last kind, bool raise) {
    if (packet) {
        packet->SetBatch(1);
        // With raise false, the last packet shares the counter's value without advancing it
        // (counter 5: packet 5, range 0..5); with raise true it takes 5 and the counter becomes 6.
        packet->SetProgressNo(raise ? m_nPacketNo++ : m_nPacketNo);
        (kind == Last::Read ? packet->SetLastOfReadBatch(1) : packet->SetLastOfWriteBatch(1));
        Append(std::move(packet));
    }
}

// A batch built while the link closed (a box's event loop can run the close)
// is dropped: the next connect starts from an empty queue.
void CSendHub::Flush() {
    // The moved-from vector is only valid, not guaranteed empty, so clear() makes the next batch
    // start empty.
    std::vector<Packet> batch = std::move(m_batch);
    m_batch.clear();
    if (batch.empty() || !CanQueue()) {
        return;
    }
    // The worker's queue is shared with the link worker thread, hence the link lock around the
    // hand-over.
    std::lock_guard lock(g_LinkLock);
    m_command.AddPackets(std::move(batch));
}

void CSendHub::ShowConnectFailure() const {
    ShowConnectFailureOf(g_nLinkState.load());
}

void CSendHub::ShowConnectFailureOf(int state) const {
    // Only USB, network and serial links have a failure prompt; any other state shows nothing.
    switch (state) {
        case kLinkUsb:
            m_usb.ShowConnectFailure();
            break;
        case kLinkNet:
            AfxMessageBox(Tr(g_strNetConnectFailed), MB_OK, kPromptCode);
            break;
        case kLinkSerial:
            AfxMessageBox(Tr(kTextSerialConnectFailed), MB_OK, kPromptCode);
            break;
        default:
            break;
    }
}

void CSendHub::ShowTransfer(int disableOther) {
    if (m_window) {
        m_window->ShowProgress(disableOther);
    }
}

void CSendHub::SetTransferProgressRange() {
    if (TransferProgress* bar = g_pTransferProgress.load()) {
        // The range ends at the current counter, so it must run after the numbered packets are
        // built; with no bar it does nothing.
        bar->SetRange(0, m_nPacketNo);
    }
}

// Sets the view's range, the bar's range and the busy flag before the window shows; callers build
// their numbered packets first.
void CSendHub::StartTransfer(int disableOther) {
    if (m_view) {
        m_view->SetProgressRange(m_nPacketNo);
    }
    SetTransferProgressRange();
    g_bTransferBusy = 1;
    ShowTransfer(disableOther);
}

void CSendHub::SendCommand(int index, int slot) {
    if (!CanQueue()) {
        return;
    }
    Batch batch(*this);
    Packet packet = Make_System_Packet(index, slot);
    // A Wi-Fi factory reset is flagged as a long command and opens the transfer window in reset
    // mode with the other controls disabled.
    if (packet && index == kSysWifiReset) {
        packet->SetLongCommand(1);
        g_bTransferBusy = 1;
        if (m_window) {
            m_window->BeginFactoryReset(0);
            m_window->ShowProgress(1);
        }
    }
    Append(std::move(packet));
}

void CSendHub::SendCommands(std::initializer_list<int> indexes, int slot) {
    if (!CanQueue()) {
        return;
    }
    Batch batch(*this);
    // One system packet per index, queued in the order listed and flushed together.
    for (const int index : indexes) {
        Append(Make_System_Packet(index, slot));
    }
}

void CSendHub::RequestMasterBlockSend(int flag) {
    // A request is kept only while linked; flag 0 or no link clears it.
    SetMasterBlockRequest(flag && IsLinked() ? 1 : 0);
}

void CSendHub::RequestInputBlockSend(int flag) {
    SetInputBlockRequest(flag && IsLinked() ? 1 : 0);
}

void CSendHub::RequestOptionBlockSend(int flag) {
    if (flag && IsLinked()) {
        // Unlike the two above, this flag is only ever set here, never cleared.
        g_bSendSystem8 = 1;
    }
}

void CSendHub::SuspendMasterOutput(int restore) {
    if (!CanQueue()) {
        return;
    }
    Batch batch(*this);
    AppendMasterHold(restore);
}

// Calls must pair: restore 0 saves the master-on byte and zeroes it, and restore 1 writes the
// saved byte back. Both send the master record. The recursive mutex lets callers that already hold
// g_ModelMutex use it.
void CSendHub::AppendMasterHold(int restore) {
    {
        ModelLock lock(g_ModelMutex);
        if (restore) {
            g_MasterBlock[kMasterOn] = static_cast<std::uint8_t>(m_nSavedMasterOn);
        } else {
            m_nSavedMasterOn = g_MasterBlock[kMasterOn];
            g_MasterBlock[kMasterOn] = 0;
        }
    }
    Append(Make_System_Packet(kSysMaster, 0));
}

void CSendHub::SendSpeakerAssignment(int output, int all) {
    Batch batch(*this);
    // A single output's position is stored even without a link; only the packets depend on
    // CanQueue.
    if (!all) {
        CKTV_OutData* out = m_model.GetOutData(output);
        if (!out) {
            return;
        }
        // The position's crossover is set and taken for sending under one
        // lock, so the change poller never sends it a second time between.
        ModelLock lock(g_ModelMutex);
        out->SetSpeakerPos(g_OutSpkPos[static_cast<std::size_t>(output)]);
        if (CanQueue()) {
            Append(Make_System_Packet(kSysAssignLow, 0));
            Append(Make_System_Packet(kSysAssignHigh, 0));
            Append(out->SendCrossoverNow());
        }
        return;
    }
    // All outputs: both assignment records and then every output's crossover.
    if (CanQueue()) {
        Append(Make_System_Packet(kSysAssignLow, 0));
        Append(Make_System_Packet(kSysAssignHigh, 0));
        for (int j = 0; j < CKTV_Data::kOutputCount; ++j) {
            Append(m_model.GetOutData(j)->SendCrossoverNow());
        }
    }
}

void CSendHub::SendPackets(std::vector<Packet> packets) {
    if (!CanQueue()) {
        return;
    }
    Batch batch(*this);
    for (Packet& packet : packets) {
        Append(std::move(packet));
    }
}

void CSendHub::SendDeletedCurrentPreset(int slot) {
    if (!CanQueue()) {
        return;
    }
    Batch batch(*this);
    // The deleted slot's name record goes first, then the current preset is set to 0 and that
    // record follows.
    Append(Make_System_Packet(kSysPresetName, slot));
    {
        ModelLock lock(g_ModelMutex);
        g_nCurPreset = 0;
    }
    Append(Make_System_Packet(kSysCurPreset, 0));
}

// The channel is switched off with its level group (the flag cleared under
// the model mutex, so the poller never sends it too), its record goes out,
// then it is switched on again with the on byte it had.
template <class Channel>
void CSendHub::AppendBetweenOffAndOn(Channel& channel, int type, int index) {
    int on = 0;
    {
        ModelLock lock(g_ModelMutex);
        // The on byte is saved so the same value can be switched back on after the record.
        on = channel.GetOn();
        channel.SetOn(0);
        channel.SetLevelChanged(0);
        // Sent with the channel off, so the device holds the output off while its whole record is
        // replaced.
        Append(channel.WriteLevelGroup(true));
    }
    channel.WriteDeviceImage();
    Append(Make_Block_Packet(0, type, index, 1, 0));
    // Held to the end of the function so the restored on byte and its level group are queued
    // together.
    ModelLock lock(g_ModelMutex);
    channel.SetOn(on);
    channel.SetLevelChanged(0);
    Append(channel.WriteLevelGroup(true));
}

void CSendHub::AppendOutputRecord(int output) {
    // An unknown output queues nothing.
    if (CKTV_OutData* out = m_model.GetOutData(output)) {
        out->WriteDeviceImage();
        Append(Make_Block_Packet(0, kDataTypeOutput, output, 1, 0));
    }
}

void CSendHub::SendWholeInputChannel(int input) {
    CMusic_InData* in = m_model.GetMusicData(input);
    if (!CanQueue() || !in) {
        return;
    }
    Batch batch(*this);
    // Unlike output channels, an input channel is sent with the master output held off around it.
    AppendMasterHold(0);
    AppendBetweenOffAndOn(*in, kDataTypeMusic, input);
    AppendMasterHold(1);
}

void CSendHub::SendWholeOutputChannel(int output) {
    CKTV_OutData* out = m_model.GetOutData(output);
    if (!CanQueue() || !out) {
        return;
    }
    Batch batch(*this);
    AppendBetweenOffAndOn(*out, kDataTypeOutput, output);
}

void CSendHub::SendWholeOutputChannelNoLock(int output) {
    // Forwards unchanged, so it queues the same packets as SendWholeOutputChannel.
    SendWholeOutputChannel(output);
}

void CSendHub::SendOutputOff(int output) {
    CKTV_OutData* out = m_model.GetOutData(output);
    if (!CanQueue() || !out) {
        return;
    }
    Batch batch(*this);
    ModelLock lock(g_ModelMutex);
    const int on = out->GetOn();
    out->SetOn(0);
    out->SetLevelChanged(0);
    // Only the off state goes to the device; the model gets its on byte back unsent, and the
    // cleared change flag keeps the poller from sending it.
    Append(out->WriteLevelGroup(true));
    out->SetOn(on);
    out->SetLevelChanged(0);
}

void CSendHub::CopyOutputChannel(int source, int target) {
    CKTV_OutData* from = m_model.GetOutData(source);
    CKTV_OutData* to = m_model.GetOutData(target);
    // The same output as source and target is ignored.
    if (!from || !to || from == to) {
        return;
    }
    // The model is copied even without a link; only the record send depends on CanQueue.
    to->CopySettingsFrom(*from);
    if (CanQueue()) {
        Batch batch(*this);
        AppendOutputRecord(target);
    }
}

void CSendHub::CopyOutputForPosition(int source, int target) {
    CKTV_OutData* from = m_model.GetOutData(source);
    CKTV_OutData* to = m_model.GetOutData(target);
    if (!from || !to || from == to) {
        return;
    }
    to->CopySettingsFrom(*from);
    // The tweeter guard is applied to the copy before it is sent.
    ApplyTweeterGuard(target);
    if (CanQueue()) {
        Batch batch(*this);
        AppendMasterHold(0);
        AppendOutputRecord(target);
        AppendMasterHold(1);
    }
}

void CSendHub::ApplyTweeterGuard(int output) {
    // Only outputs at tweeter positions are changed; their crossover is read, guarded and written
    // back under the model lock.
    if (!IsTweeterPosition(g_OutSpkPos[static_cast<std::size_t>(output)])) {
        return;
    }
    CKTV_OutData* out = m_model.GetOutData(output);
    ModelLock lock(g_ModelMutex);
    XoverBytes xover = out->GetCrossover();
    GuardTweeterCrossover(xover);
    out->SetCrossover(xover);
}

void CSendHub::ResetOutputEq(int output) {
    CKTV_OutData* out = m_model.GetOutData(output);
    if (!out) {
        return;
    }
    {
        ModelLock lock(g_ModelMutex);
        for (int i = 0; i < CKTV_OutData::kBands; ++i) {
            // Each band returns to its ISO table frequency; the curve is rebuilt before the record
            // is built.
            out->GetBand(i)->ResetBand(g_nIsoBandFreq[static_cast<std::size_t>(i)]);
        }
        out->UpdateCurve();
    }
    if (CanQueue()) {
        Batch batch(*this);
        AppendOutputRecord(output);
    }
}

void CSendHub::ResetLinkedEq() {
    const int current = g_nCurOutput.load();
    if (!m_model.GetOutData(current)) {
        return;
    }
    {
        // The inner Batches of each ResetOutputEq nest in this one, so all reset records flush
        // together between the master hold and release, before the view refreshes.
        Batch batch(*this);
        const bool hold = CanQueue();
        if (hold) {
            AppendMasterHold(0);
        }
        // Resets the current output and every output in its link group: current 2 in group 1, with
        // outputs 0 and 5 also in group 1, gives three resets.
        const int group = g_nLinkGroup[static_cast<std::size_t>(current)].load();
        ResetOutputEq(current);
        for (int j = 0; j < CKTV_Data::kOutputCount; ++j) {
            if (j != current && g_nLinkGroup[static_cast<std::size_t>(j)].load() == group) {
                ResetOutputEq(j);
            }
        }
        if (hold) {
            AppendMasterHold(1);
        }
    }
    if (m_view) {
        m_view->RefreshEqBands();
    }
}

void CSendHub::ResetInputEq(int input) {
    CMusic_InData* in = m_model.GetMusicData(input);
    if (!in) {
        return;
    }
    {
        ModelLock lock(g_ModelMutex);
        for (int i = 0; i < CMusic_InData::kBands; ++i) {
            // Bands below kLogGridBands take the log grid: band 14 uses g_nLogGridFreq and band 15
            // uses g_nIsoBandFreq.
            const int hz = i < kLogGridBands ? g_nLogGridFreq[static_cast<std::size_t>(i)]
                                             : g_nIsoBandFreq[static_cast<std::size_t>(i)];
            in->GetBand(i)->ResetBand(hz);
        }
        in->UpdateCurve();
    }
    if (CanQueue()) {
        Batch batch(*this);
        AppendMasterHold(0);
        in->WriteDeviceImage();
        Append(Make_Block_Packet(0, kDataTypeMusic, input, 1, 0));
        AppendMasterHold(1);
    }
}

// The records are built under the model mutex so that the change poller
// never sees the live settings marked modified (the builders mark them)
// before the transfer clears the mark again: it would rename the preset.
void CSendHub::WritePresetToDevice(int slot, int pack) {
    // An unknown slot does nothing.
    if (!ImageOfSlot(slot)) {
        return;
    }
    if (!CanQueue()) {
        // The failure prompt is only shown when there is no link and the slot is not 0; firmware
        // mode returns silently.
        if (!IsLinked() && slot != 0) {
            ShowConnectFailure();
        }
        return;
    }
    m_nPacketNo = 0;
    if (pack) {
        m_model.WriteDeviceImage();  // may show a name box: before anything is held
    }
    Batch batch(*this);
    {
        ModelLock lock(g_ModelMutex);
        AppendPresetWrite(slot, pack);
    }
    // Runs inside the Batch, so the progress range is set before the records flush.
    StartTransfer(1);
}

void CSendHub::AppendPresetWrite(int slot, int pack) {
    if (!pack) {
        AppendMasterHold(0);
    }
    // The current preset is set to the slot before its records are built.
    g_nCurPreset = static_cast<std::uint8_t>(slot);
    Numbered(Make_System_Packet(kSysPresetName, slot));
    if (pack) {
        Numbered(Make_System_Packet(kSysPresetName, 0));
        Numbered(Make_System_Packet(kSysCurPreset, 0));
    }
    for (int i = 0; i < CKTV_Data::kMusicCount; ++i) {
        Numbered(Make_Block_Packet(slot, kDataTypeMusic, i, 1, 0));
    }
    for (int j = 0; j < CKTV_Data::kOutputCount - 1; ++j) {
        Numbered(Make_Block_Packet(slot, kDataTypeOutput, j, 1, 0));
    }
    // Not raised, so the final write record's number equals the range's upper end.
    NumberedLast(Make_Block_Packet(slot, kDataTypeOutput, CKTV_Data::kOutputCount - 1, 1, 0),
                 Last::Write, false);
    if (!pack) {
        AppendMasterHold(1);
    }
    // Cleared after the builders have marked the settings modified, still under the caller's lock.
    ClearPresetModified();
}

void CSendHub::WriteAllPresetsToDevice() {
    if (!CanQueue()) {
        return;
    }
    m_nPacketNo = 0;
    Batch batch(*this);
    {
        ModelLock lock(g_ModelMutex);
        AppendAllPresetsWrite();
    }
    StartTransfer(1);
}

void CSendHub::AppendAllPresetsWrite() {
    // Saved in a local rather than through AppendMasterHold; the caller already holds the model
    // lock.
    const std::uint8_t masterOn = g_MasterBlock[kMasterOn];
    g_MasterBlock[kMasterOn] = 0;
    Append(Make_System_Packet(kSysMaster, 0));
    Append(Make_System_Packet(kSysAssignLow, 0));
    Append(Make_System_Packet(kSysAssignHigh, 0));
    for (int i = 0; i < CKTV_Data::kMusicCount; ++i) {
        // The live image goes first with flag 1; stored slots 1 to kStoredPresets follow with flag
        // 0 and their slot number.
        Numbered(Make_Block_Packet(0, kDataTypeMusic, i, 1, 0));
    }
    for (int j = 0; j < CKTV_Data::kOutputCount; ++j) {
        Numbered(Make_Block_Packet(0, kDataTypeOutput, j, 1, 0));
    }
    for (int slot = 1; slot <= kStoredPresets; ++slot) {
        Numbered(Make_System_Packet(kSysPresetName, slot));
        for (int i = 0; i < CKTV_Data::kMusicCount; ++i) {
            Numbered(Make_Block_Packet(slot, kDataTypeMusic, i, 0, slot));
        }
        for (int j = 0; j < CKTV_Data::kOutputCount; ++j) {
            Packet record = Make_Block_Packet(slot, kDataTypeOutput, j, 0, slot);
            if (slot == kStoredPresets && j == CKTV_Data::kOutputCount - 1) {
                NumberedLast(std::move(record), Last::Write, true);
            } else {
                Numbered(std::move(record));
            }
        }
    }
    g_MasterBlock[kMasterOn] = masterOn;
    // The input and master records sent after the numbered ones do not count toward the progress
    // range.
    Append(Make_System_Packet(kSysInput, 0));
    Append(Make_System_Packet(kSysMaster, 0));
    ClearPresetModified();
}

void CSendHub::ReadPresetFromDevice(int slot, int /*flag*/) {
    if (!ImageOfSlot(slot)) {
        return;
    }
    // Marked unsynced and the reset button disabled even when no read follows.
    g_bDeviceSynced = 0;
    if (m_view) {
        m_view->EnableWifiResetButton(0);
    }
    if (!CanQueue()) {
        if (!IsLinked()) {
            ShowConnectFailure();
        }
        return;
    }
    ClearPresetModified();
    Batch batch(*this);
    {
        ModelLock lock(g_ModelMutex);
        // Set under the model lock, as the poller reads it.
        g_nCurPreset = static_cast<std::uint8_t>(slot);
    }
    // Slot 0 goes on numbering where the device-state read queued just
    // before it stopped.
    if (slot != 0) {
        m_nPacketNo = 0;
        AppendMasterHold(0);
    }
    for (int i = 0; i < CKTV_Data::kMusicCount; ++i) {
        Numbered(Make_Request_Packet(slot, kDataTypeMusic, i, 1, 0));
    }
    for (int j = 0; j < CKTV_Data::kOutputCount - 1; ++j) {
        Numbered(Make_Request_Packet(slot, kDataTypeOutput, j, 1, 0));
    }
    NumberedLast(Make_Request_Packet(slot, kDataTypeOutput, CKTV_Data::kOutputCount - 1, 1, 0),
                 Last::Read, false);
    // The range is set from the counter as it stands after the last record request.
    SetTransferProgressRange();
    g_bTransferBusy = 1;
    if (slot != 0) {
        Numbered(Make_System_Packet(kSysPresetName, 0));
        AppendMasterHold(1);
        ShowTransfer(1);
    } else {
        // A slot-0 read leaves the other controls enabled.
        ShowTransfer(0);
    }
    // Cleared again after queuing, besides the clear before.
    ClearPresetModified();
}

void CSendHub::ReadAllPresetsFromDevice() {
    if (!CanQueue()) {
        if (!IsLinked()) {
            ShowConnectFailure();
        }
        return;
    }
    // The file dialog runs its own event loop: the link may close under it.
    if (!m_view || !m_view->ChooseAllPresetsFile() || !CanQueue()) {
        return;
    }
    // Built only after the dialog and the second CanQueue check, so a link closed under the dialog
    // queues nothing.
    Batch batch(*this);
    m_nPacketNo = 0;
    for (int slot = 1; slot <= kStoredPresets; ++slot) {
        for (int i = 0; i < CKTV_Data::kMusicCount; ++i) {
            Numbered(Make_Request_Packet(slot, kDataTypeMusic, i, 0, 0));
        }
        for (int j = 0; j < CKTV_Data::kOutputCount; ++j) {
            Packet request = Make_Request_Packet(slot, kDataTypeOutput, j, 0, 0);
            if (slot == kStoredPresets && j == CKTV_Data::kOutputCount - 1) {
                NumberedLast(std::move(request), Last::Read, false);
            } else {
                Numbered(std::move(request));
            }
        }
    }
    StartTransfer(1);
}

void CSendHub::RequestDeviceState(int full) {
    if (!CanQueue()) {
        return;
    }
    Batch batch(*this);
    // A short request raises the handshake wait flag and asks only for the handshake and version,
    // unnumbered.
    if (!full) {
        g_nFlags[kFlagHandshakeWait] = 1;
        Append(Make_System_Request_Packet(kSysHandshake, 0));
        Append(Make_System_Request_Packet(kSysVersion, 0));
        return;
    }
    Append(Make_System_Request_Packet(kSysDeviceInfo, 0));
    // Numbering continues from the current counter; it is not reset here.
    for (int slot = 1; slot <= kStoredPresets; ++slot) {
        Numbered(Make_System_Request_Packet(kSysPresetName, slot));
    }
    for (const int index :
         {kSysPresetName, kSysCurPreset, kSysInput, kSysMaster, kSysAssignLow, kSysAssignHigh}) {
        Numbered(Make_System_Request_Packet(index, 0));
    }
    Numbered(Make_System_Request_Packet(kSysOption, 0));
}

void CSendHub::ReadDeviceStateAndPreset() {
    // A single Batch queues the state requests and the slot-0 preset read together, and the preset
    // read goes on numbering from the state requests.
    Batch batch(*this);
    RequestDeviceState(1);
    ReadPresetFromDevice(0, 0);
}
