#pragma once

#include <array>

class CBitButton;
class CSendHub;
class CXPButton;

// The header's device switches: the processor-plus-amplifier key (byte 7 of
// the master block) and the four mode-row keys (byte 96 of the mode-row
// block, the current row). A change is stored and its block sent. Also the
// mode table's accessors and a row's one-step choice, which no control
// reaches. GUI thread.
class DeviceSwitchKeys {
public:
    static constexpr int kModeRows = 4;

    // Not owned; each outlives the keys.
    DeviceSwitchKeys(CBitButton& byte7, const std::array<CXPButton*, kModeRows>& rows,
                     CSendHub& hub)
        : m_byte7(byte7), m_rows(rows), m_hub(hub) {}
    DeviceSwitchKeys(const DeviceSwitchKeys&) = delete;
    DeviceSwitchKeys& operator=(const DeviceSwitchKeys&) = delete;

    // The processor-plus-amplifier key from the master block, whose level
    // word is held at 60 when it is above 66 (what the master strip shows).
    void Reload();
    // The key flips, byte 7 follows it and the master block goes out.
    void OnByte7Key();
    // A mode-row key: another row becomes current and the block goes out.
    void OnModeRowKey(int row);
    // Select 1 makes row current (its old key unchecked), 0 only unchecks
    // the current row's key.
    void SelectModeRow(int row, int select);
    // The current row's key unchecked, as at start-up.
    void ShowModeRow();
    // Row (0..3) made current in one step: the old row's key unchecked, the
    // new one checked, the waiting mark (g_nFlags[23]) given the link flag
    // and the block sent. Another row does nothing.
    void SelectAndSendModeRow(int row);

    // The current row (byte 96 of the mode-row block).
    static int CurrentModeRow();
    // Word index (0..11) of the current row (0..3), low byte first; a value
    // that differs from the stored one gives the waiting mark the link flag.
    // Another row or index does nothing.
    void SetModeRowWord(int index, int value);

private:
    CBitButton& m_byte7;
    std::array<CXPButton*, kModeRows> m_rows;
    CSendHub& m_hub;
};
