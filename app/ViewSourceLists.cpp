/*
 * Drives the header's two source drop lists against the model's input and option blocks. Each list
 * entry maps to a source code through the tables below, so entry order and code order differ.
 * SetInputSource shows a code; with apply, it also stores the code, redraws the master strip and
 * sends kSysInput, then refills the boot list and its highlight. OnSourceListSelect reads the
 * picked entry back, converts it to a code, and stores and sends only on a change. The global
 * blocks are read and written under g_ModelMutex, which is released before any send or repaint.
 */
#include "app/ViewSourceLists.h"

#include <QString>

#include <array>
#include <cstdint>
#include <mutex>
#include <string_view>

#include "controls/ComBoxBtn.h"
#include "controls/DropWnd.h"
#include "device/SendHub.h"
#include "device/StatusHold.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SystemBlocks.h"
#include "image/SystemIndex.h"
#include "model/ModelGlobals.h"
#include "pages/input/GainDlg.h"
#include "platform/core/TextTable.h"
#include "platform/qt/QtText.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

// The current input source list: its texts, and the entry of a source code.
constexpr TextPair kInputSourceNames[] = {
    {"Hi.level", "高电平"}, {"AUX", "低电平"}, {"SPDIF", "数字"}, {"Phone", "蓝牙"}};
// The inverse of kInputSourceCodes. Example: code 0 is entry 2, SPDIF; code 1 is entry 0,
// Hi.level.
constexpr std::array<int, 4> kInputSourceEntry = {2, 0, 3, 1};  // by code 0..3
// The code of each entry of the current-source list.
constexpr std::array<int, 4> kInputSourceCodes = {1, 3, 0, 2};
// The boot-default list: its texts and the code of each entry (255 off).
constexpr TextPair kBootSourceNames[] = {{"Hi.Level", "高电平"},
                                         {"AUX", "低电平"},
                                         {"S/PDIF", "数字"},
                                         {"Phone", "蓝牙"},
                                         {"OFF", "关闭"}};
// Entries 0 to 3 share the current list's codes; the fifth entry, OFF, stores 255.
constexpr std::array<int, 5> kBootSourceCodes = {1, 3, 0, 2, 255};
constexpr int kBootSourceOffEntry = 4;
// g_OptionBlock byte 4: the boot-default source code (255 off).
constexpr std::size_t kOptionBootSource = 4;
// The lists' faces.
constexpr int kListFace = 701;
constexpr int kListFaceHover = 702;

// The boot-default list's entry of a boot byte: codes 0..3 their own,
// anything else "OFF".
int BootEntryOf(int boot) {
    // Example: boot byte 2 gives entry 3, Phone; 255, or any value outside 0 to 3, gives entry 4,
    // OFF.
    return boot >= 0 && boot < static_cast<int>(kInputSourceEntry.size())
               ? kInputSourceEntry[static_cast<std::size_t>(boot)]
               : kBootSourceOffEntry;
}

}  // namespace

ViewSourceLists::ViewSourceLists(CComBoxBtn& current, CComBoxBtn& boot, CSendHub& hub,
                                 CStatusHold& hold, CGainDlg& master)
    : m_current(current), m_boot(boot), m_hub(hub), m_hold(hold), m_master(master) {}

void ViewSourceLists::SetUp() {
    // Only the current list is filled here; the boot list stays empty until FillInputSourceList
    // runs.
    m_current.SetBitmaps(kListFace, kListFaceHover);
    m_current.CreateDropList(kListInputSource);
    FillInputSourceNames();
    m_current.SetMoveNotify(1);
    m_boot.SetBitmaps(kListFace, kListFaceHover);
    m_boot.CreateDropList(kListBootSource);
    m_boot.SetMoveNotify(1);
}

void ViewSourceLists::FillInputSourceNames() {
    m_current.ResetContent();
    for (const TextPair& name : kInputSourceNames) {
        m_current.AddString(Text(name));
    }
    int code = 0;
    {
        ModelLock lock(g_ModelMutex);
        code = g_InputBlock[0];
    }
    // The byte is read under the lock and used after it is released. A code of 4 or more passes -1
    // instead of indexing past the table.
    m_current.SetCurSel(code < static_cast<int>(kInputSourceEntry.size())
                            ? kInputSourceEntry[static_cast<std::size_t>(code)]
                            : -1);
}

void ViewSourceLists::SetInputSource(int code, int apply) {
    // Only codes 0 to 3 move the shown entry.
    if (code >= 0 && code < static_cast<int>(kInputSourceEntry.size())) {
        m_current.SetCurSel(kInputSourceEntry[static_cast<std::size_t>(code)]);
    }
    if (apply) {
        {
            ModelLock lock(g_ModelMutex);
            // The model byte is written before the master strip redraws and before the input block
            // is sent.
            g_InputBlock[0] = static_cast<std::uint8_t>(code);
        }
        SetCurInputSource(code);
        m_master.ShowStoredLevel();
        m_hub.SendCommand(kSysInput, 0);
    }
    // Runs with or without apply, so showing a source also refreshes the boot list and its
    // highlight.
    FillInputSourceList(code, apply);
    ShowSourceIsBoot();
}

void ViewSourceLists::ShowInputBlockSource() {
    int source = 0;
    {
        ModelLock lock(g_ModelMutex);
        source = g_InputBlock[0];
    }
    // apply 0: the lists only follow the model; nothing is stored or sent.
    SetInputSource(source, 0);
}

void ViewSourceLists::FillInputSourceList(int /*code*/, int /*apply*/) {
    m_boot.ResetContent();
    for (const TextPair& name : kBootSourceNames) {
        m_boot.AddString(Text(name));
    }
    int boot = 0;
    {
        ModelLock lock(g_ModelMutex);
        boot = g_OptionBlock[kOptionBootSource];
    }
    // Example: option byte 0 selects entry 2, the S/PDIF text.
    m_boot.SetCurSel(BootEntryOf(boot));
    m_boot.update();
}

void ViewSourceLists::OnSourceListSelect(int listId, int /*index*/) {
    if (listId == kListBootSource) {
        const int entry = m_boot.GetCurSel();
        // Example: entry 4 gives 255 and entry 1 gives code 3. An entry outside 0 to 4 is used as
        // the code itself.
        const int code = entry >= 0 && entry < static_cast<int>(kBootSourceCodes.size())
                             ? kBootSourceCodes[static_cast<std::size_t>(entry)]
                             : entry;
        bool changed = false;
        {
            ModelLock lock(g_ModelMutex);
            // The compare and the store share one lock, so the test sees the byte being replaced.
            // Picking the same entry again sends nothing.
            changed = g_OptionBlock[kOptionBootSource] != static_cast<std::uint8_t>(code);
            g_OptionBlock[kOptionBootSource] = static_cast<std::uint8_t>(code);
        }
        if (!changed) {
            return;
        }
        m_hub.SendCommand(kSysOption, 0);
        ShowSourceIsBoot();
        m_boot.SetHover(0);
    } else if (listId == kListInputSource) {
        const int entry = m_current.GetCurSel();
        // No valid entry was picked, so nothing changes.
        if (entry < 0 || entry >= static_cast<int>(kInputSourceCodes.size())) {
            return;
        }
        const int code = kInputSourceCodes[static_cast<std::size_t>(entry)];
        int source = 0;
        {
            ModelLock lock(g_ModelMutex);
            source = g_InputBlock[0];
        }
        // Picking the source already in effect does nothing; otherwise the busy timer starts
        // before the store and send.
        if (code != source) {
            m_hold.StartBusyTimer();
            SetInputSource(code, 1);
        }
    }
}

// g_nFlags[35]: the current source is the boot default; the boot list's
// face shows it.
void ViewSourceLists::ShowSourceIsBoot() {
    int isBoot = 0;
    {
        ModelLock lock(g_ModelMutex);
        // UpdateSourceIsBoot runs under the model lock; its result lights the boot list's face
        // after the lock is released.
        isBoot = UpdateSourceIsBoot();
    }
    m_boot.SetHighlight(isBoot);
}
