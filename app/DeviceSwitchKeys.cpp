/*
 * Ties the header's switch keys to the shared model. Each handler reads or writes g_MasterBlock or
 * g_ModeRows only while holding g_ModelMutex. With the lock released, it then sets the key's check
 * state and has the hub send the block. The current mode row is byte 96 of g_ModeRows and is read
 * again on every call.
 */
#include "app/DeviceSwitchKeys.h"

#include <cstdint>
#include <mutex>

#include "controls/BitButton.h"
#include "controls/XPButton.h"
#include "device/SendHub.h"
#include "image/DataDefine.h"
#include "image/ModelMutex.h"
#include "image/SystemBlocks.h"
#include "image/SystemIndex.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

// g_MasterBlock: the master level word (bytes 0..1), shown at most 66 and
// stored as 60 above; byte 7 the processor-plus-amplifier switch.
constexpr int kMasterLevelMost = 66;
constexpr int kMasterLevelCapped = 60;
constexpr std::size_t kMasterByte7 = 7;
// g_ModeRows byte 96: the current mode row; rows 0..3 have a key, each of
// 24 bytes (12 words) from 24 x row.
constexpr std::size_t kModeRowCurrent = 96;
constexpr int kModeRowBytes = 24;
constexpr int kModeRowWords = kModeRowBytes / 2;

}  // namespace

int DeviceSwitchKeys::CurrentModeRow() {
    ModelLock lock(g_ModelMutex);
    return g_ModeRows[kModeRowCurrent];
}

void DeviceSwitchKeys::Reload() {
    int byte7 = 0;
    {
        ModelLock lock(g_ModelMutex);
        byte7 = g_MasterBlock[kMasterByte7];
        // The level word is little-endian: 70 (bytes 70, 0) is above 66 and becomes 60, while 66
        // stays. Byte 7 was read first, so the cap never changes the key.
        const int level = g_MasterBlock[0] | (g_MasterBlock[1] << 8);
        if (level > kMasterLevelMost) {
            g_MasterBlock[0] = kMasterLevelCapped;
            g_MasterBlock[1] = 0;
        }
    }
    m_byte7.SetCheck(byte7 != 0 ? 1 : 0);
}

void DeviceSwitchKeys::OnByte7Key() {
    // The new state is the opposite of the key's check. It is stored before SendCommand so the
    // sent block carries it.
    const int on = m_byte7.GetCheck() ? 0 : 1;
    {
        ModelLock lock(g_ModelMutex);
        g_MasterBlock[kMasterByte7] = static_cast<std::uint8_t>(on);
    }
    m_byte7.SetCheck(on);
    m_hub.SendCommand(kSysMaster, 0);
}

void DeviceSwitchKeys::OnModeRowKey(int row) {
    // Pressing the key of the row that is already current sends nothing.
    if (CurrentModeRow() == row) {
        return;
    }
    SelectModeRow(row, 1);
    m_hub.SendCommand(kSysModeRows, 0);
}

void DeviceSwitchKeys::SelectModeRow(int row, int select) {
    const int current = CurrentModeRow();
    if (select && row == current) {
        return;
    }
    // A stored row outside 0..3 has no key to uncheck.
    if (current >= 0 && current < kModeRows) {
        m_rows[static_cast<std::size_t>(current)]->SetCheck(0);
    }
    if (select) {
        ModelLock lock(g_ModelMutex);
        g_ModeRows[kModeRowCurrent] = static_cast<std::uint8_t>(row);
    }
}

void DeviceSwitchKeys::ShowModeRow() {
    SelectModeRow(CurrentModeRow(), 0);
}

void DeviceSwitchKeys::SelectAndSendModeRow(int row) {
    if (row < 0 || row >= kModeRows) {
        return;
    }
    // Select 0 only unchecks the old row's key; the row itself is stored below.
    SelectModeRow(row, 0);
    {
        ModelLock lock(g_ModelMutex);
        g_ModeRows[kModeRowCurrent] = static_cast<std::uint8_t>(row);
    }
    m_rows[static_cast<std::size_t>(row)]->SetCheck(1);
    m_hub.NoteModeRowChanged();
    m_hub.SendCommand(kSysModeRows, 0);
}

void DeviceSwitchKeys::SetModeRowWord(int index, int value) {
    if (index < 0 || index >= kModeRowWords) {
        return;
    }
    bool changed = false;
    {
        ModelLock lock(g_ModelMutex);
        const int row = g_ModeRows[kModeRowCurrent];
        if (row >= kModeRows) {
            return;
        }
        // Row 2, word 5 lands at 2 x 24 + 5 x 2 = 58. The word is written even when equal, but
        // only a difference notes the change.
        const std::size_t at = static_cast<std::size_t>(row * kModeRowBytes + index * 2);
        const auto word = static_cast<std::uint16_t>(value);
        changed = GetWord(g_ModeRows, at) != word;
        SetWord(g_ModeRows, at, word);
    }
    if (changed) {
        m_hub.NoteModeRowChanged();
    }
}
