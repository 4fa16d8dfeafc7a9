#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "wire/SendData.h"

class CKTVCommand;
class CKTV_Data;
class CLinkWorker;
class CUsbLink;
class LinkView;
class TransferWindow;

// The main view's send functions: one system command, whole-channel writes,
// the speaker assignment, EQ resets, channel copies and the bulk transfers of
// one preset or all six stored presets between the program and the device.
// Single parameter edits do not come here: the change poller sends them.
//
// Every function builds its packets into one batch and appends the batch to
// the pending queue in one call under g_LinkLock, so no other sender's packet
// (the change poller's included) lands inside it. Building happens before the
// lock is taken, because packing a channel may show a name box. Nothing is
// queued while the view is not linked, nor while a firmware update holds the
// link (its packets would join the firmware stream).
//
// Bulk transfers number their packets so that the replies move the transfer
// bar (g_pTransferProgress); the reply to the batch's last packet posts
// WM_TRANSFER_DONE. GUI thread only; nothing here waits for the link worker.
class CSendHub {
public:
    CSendHub(CKTVCommand& command, CKTV_Data& model, CLinkWorker& worker, CUsbLink& usb);
    CSendHub(const CSendHub&) = delete;
    CSendHub& operator=(const CSendHub&) = delete;

    // Collects what the send functions append while it lives; the outermost
    // one queues it all in one call under g_LinkLock when it ends. A caller
    // that sends several things as one batch holds one around them.
    class Batch {
    public:
        explicit Batch(CSendHub& hub);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        CSendHub& m_hub;
    };

    // Not owned; nullptr: none.
    void SetView(LinkView* view) { m_view = view; }
    void SetTransferWindow(TransferWindow* window) { m_window = window; }
    TransferWindow* Window() const { return m_window; }

    // m_bLinked, the view's link flag.
    int IsLinked() const;
    // Linked, and no firmware update holds the link.
    bool CanQueue() const;
    // g_nFlags[23] (a mode row waits to be sent) takes the link flag.
    void NoteModeRowChanged();

    // One system write (indexes 0, 2, 5, 6, 7, 8, 64, 65, 96) of slot; index
    // 65, the Wi-Fi module's factory reset, runs as a long command with the
    // transfer window in its factory-reset mode.
    void SendCommand(int index, int slot);
    // Several system writes of slot as one batch (never index 65).
    void SendCommands(std::initializer_list<int> indexes, int slot);
    // The change poller sends the master (input) block once when flag is set
    // while linked.
    void RequestMasterBlockSend(int flag);
    void RequestInputBlockSend(int flag);
    // The change poller sends the option block once when flag is set while
    // linked; a request already made stays.
    void RequestOptionBlockSend(int flag);
    // restore 0 mutes the master output (saving its byte), 1 restores it;
    // each call queues the master block.
    void SuspendMasterOutput(int restore);
    // all 0: output takes its position from g_OutSpkPos, and the assignment
    // and its crossover go out; all 1: the assignment and every crossover.
    void SendSpeakerAssignment(int output, int all);
    // The slot's name, then the current preset 0.
    void SendDeletedCurrentPreset(int slot);

    // Whole records, each between switching the channel off and back on.
    void SendWholeInputChannel(int input);
    void SendWholeOutputChannel(int output);
    void SendWholeOutputChannelNoLock(int output);
    // The device's output off until its next level group; the model keeps
    // its on byte.
    void SendOutputOff(int output);
    // Packets a caller built (a page's level groups), in their order, as
    // one batch or as part of the batch running.
    void SendPackets(std::vector<std::unique_ptr<CSendData>> packets);
    // target takes source's EQ, gain, mode and limiter; linked: its record.
    void CopyOutputChannel(int source, int target);
    // The same, then the tweeter guard, then the record with the master held off.
    void CopyOutputForPosition(int source, int target);
    // Bands to their reset frequencies; linked: the whole record.
    void ResetOutputEq(int output);
    // The current output and its link group, the master held off.
    void ResetLinkedEq();
    void ResetCurrentOutputEq() { ResetLinkedEq(); }
    void ResetInputEq(int input);

    // Bulk transfers.
    void WritePresetToDevice(int slot, int pack);
    void WriteAllPresetsToDevice();
    void ReadPresetFromDevice(int slot, int flag);
    void ReadAllPresetsFromDevice();
    // The transfer bar gets the range 0..m_nPacketNo, position 0.
    void SetTransferProgressRange();

    // full 0: the connect handshake and the version label; 1: the device's
    // state (system blocks and every preset's name).
    void RequestDeviceState(int full);
    // After a passed version check: the device's state and its live preset,
    // one batch.
    void ReadDeviceStateAndPreset();

    // The failed-connection text of the current link state (of state); none
    // without one.
    void ShowConnectFailure() const;
    void ShowConnectFailureOf(int state) const;
    int GetPacketNo() const { return m_nPacketNo; }
    // Every connect starts numbering again.
    void ResetPacketNo() { m_nPacketNo = 0; }

private:
    using Packet = std::unique_ptr<CSendData>;
    enum class Last { Read, Write };

    void Append(Packet packet);
    // A batch packet with the next progress number.
    void Numbered(Packet packet);
    // The last packet of a transfer, marked; raise: numbered like the rest,
    // else it takes the current number without raising it (the bar ends full).
    void NumberedLast(Packet packet, Last kind, bool raise);
    void Flush();
    // The hold-off packets around a whole-record write (linked only).
    void AppendMasterHold(int restore);
    // Off, the channel's whole record, on again.
    template <class Channel>
    void AppendBetweenOffAndOn(Channel& channel, int type, int index);
    void AppendOutputRecord(int output);
    void ApplyTweeterGuard(int output);
    // The packets of the bulk writes; the caller holds g_ModelMutex.
    void AppendPresetWrite(int slot, int pack);
    void AppendAllPresetsWrite();
    void ShowTransfer(int disableOther);
    // Both bars get the range 0..m_nPacketNo, the transfer counts as running
    // and its window shows.
    void StartTransfer(int disableOther);

    CKTVCommand& m_command;
    CKTV_Data& m_model;
    CLinkWorker& m_worker;
    CUsbLink& m_usb;
    LinkView* m_view = nullptr;
    TransferWindow* m_window = nullptr;

    int m_nPacketNo = 0;
    int m_nSavedMasterOn = 1;
    int m_nBatchDepth = 0;
    std::vector<Packet> m_batch;
};
