#pragma once

#include <QObject>
#include <QRect>

#include <array>
#include <string_view>

#include "pages/output/OutputPageIds.h"

class CBitButton;
class CBtnPng;
class CDelayDlg;
class OutputCrossoverEditor;
class StripDisplay;
struct OutputPageShared;

// The output page's position map: the speaker-position keys on the car
// picture that choose an output, the output map's reset, lock and file
// keys, the left/right link and its indicators, and the position copy. It
// owns those controls (children of the page, notifying the page's receiver,
// which routes their ids here) and their handlers; the crossover editor
// shows a position's crossover. What a change of the current output means
// for the rest of the page it reports (outputChosen), and the page reloads.
// GUI thread.
class OutputPositionMap : public QObject, private OutputPageIds {
    Q_OBJECT

public:
    // Makes the keys on shared.page; shared and crossover outlive the map.
    OutputPositionMap(const OutputPageShared& shared, OutputCrossoverEditor& crossover);

    // The button panel whose map-lock and link keys mirror the map's (not
    // owned; made after the map).
    void SetButtonPanel(CDelayDlg* panel) { m_pPanel = panel; }
    // The keys' faces in the language of g_bChinese.
    void SetLanguage();

    // The notices of the position and map-file keys: true when id was one.
    bool OnCommand(int id);

    // Speaker-position keys. Codes without a key (0, 25..30) and codes
    // outside 0..30 do nothing.
    void ClearPositionButtons();
    void CheckPositionButton(int code, int checked);
    void ShowPositionButton(int code, int checked, int output);
    // The key of code shown (show 1) or hidden, its check and tag kept.
    void ShowPositionButtonByCode(int code, int show);
    void HidePositionButton(int code) { ShowPositionButtonByCode(code, 0); }
    // Output (0..11) takes position code (0..30) on its own: the old code
    // released and its key hidden, the new key shown (checked for the
    // current output) and the code taken, the assignment stored and sent for
    // output, the crossover shown again for the current output, the graph
    // redrawn. No control of the program reaches it.
    void AssignPosition(int output, int code);
    // The key 4600 + n: the output it stands for becomes current.
    void OnPositionButton(int id);
    // Output n (0..11) becomes current; outputs 1..8 of the records' masks
    // carry the select marks and position-key checks.
    void SelectOutput(int n);

    // The reset dialog: every position emptied or the start-up map back.
    void ResetOutputMap();
    // Asks and flips the lock: 1 after Yes, else 0.
    int ToggleOutputMapLock();
    // After a file was read: the lock stays while some output has a position.
    void CheckMapLockAfterLoad();
    // The strips' position keys by the lock (unlocked: every link undone).
    void ApplyMapLock();
    // Links or unlinks the left/right pairs: 1 when the state changed.
    int ToggleLRLink();
    // Marks output's link group on the strips and the position keys.
    void ShowLinkedSelection(int output);
    // The map-lock (4700) and link (4701) indicators, the panel's with them.
    void SetMapLockButtons(int checked);
    void SetLinkButtons(int checked);
    // The hidden map-file keys and the position copy of message 0x4CD.
    void OnMapRead();
    void OnMapSave();
    void OnPositionCopy(int source, int target);

    // The program's box with caption code -3/-2 of the language.
    static int AskBox(std::string_view text, unsigned type);

    CBtnPng& PositionButton(int i) const { return *m_position.at(static_cast<std::size_t>(i)); }
    CBitButton& MapLockButton() const { return *m_btnMapLock; }
    CBitButton& LinkButton() const { return *m_btnLink; }

signals:
    // Another output became current: the page shows it.
    void outputChosen();
    // The map was reset: the page's hidden delay edits take their mode again.
    void mapReset();

private:
    void CreateKeys();
    void CreatePositionButtons();
    CBtnPng* PositionButtonOf(int code) const;
    StripDisplay* StripOf(int output) const;
    void ReleaseAllPositions();
    // The lock flag, its indicators and the strips' position keys.
    void SetMapLock(int locked);
    // The first output with a position, or -1.
    static int FirstPositionedOutput();

    const OutputPageShared& m_shared;
    OutputCrossoverEditor& m_crossover;
    CDelayDlg* m_pPanel = nullptr;  // not owned
    // Child widgets of the page.
    std::array<CBtnPng*, kPositionKeys> m_position{};
    std::array<QRect, 4> m_rcPosHome{};
    CBitButton* m_btnMapLock = nullptr;
    CBitButton* m_btnLink = nullptr;
    CBitButton* m_btnMapRead = nullptr;
    CBitButton* m_btnMapSave = nullptr;
    // The output the last position-key click chose.
    int m_nPosTarget = 0;
};
