#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>
#include <span>

#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ResourceStore.h"

class CBtnPng;

// The input-mode strip: a picture of the device's input panel (PNG 654) with
// one picture key per input mode. Which keys show follows the layout of the
// auxiliary inputs; the key of the current mode is marked. A click marks the
// clicked key (when it is not the current mode's) and tells the owner
// (WM_INPUT_MODE_PICK, posted, lParam the mode); the owner changes the mode
// and has the strip show the globals again (ShowLayoutButtons,
// ShowModeCheck). Mode and layout are those of g_nCurInputSource and
// g_nCurInputSubMode.
//
// The strip draws only the panel picture: where it is transparent, the page
// under the strip shows through as it is painted. GUI thread only.
class CInMode_Dlg : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPanelPng = 654;
    // Key ids.
    static constexpr int kSpdif = 2705;
    static constexpr int kHiLevel = 2704;
    static constexpr int kPhone = 2715;
    static constexpr int kAux1 = 2706;
    static constexpr int kAux2 = 2707;
    static constexpr int kAux3 = 2708;
    static constexpr int kAux1Of4 = 2710;
    static constexpr int kAux2Of4 = 2711;
    static constexpr int kAux3Of4 = 2712;
    static constexpr int kAux1Of6 = 2713;
    static constexpr int kAux2Of6 = 2714;
    static constexpr int kKeys = 11;

    // The strip's images and their sizes.
    static std::span<const ArtNeed> Art();

    // Made and set up at once (its dialog initialisation): the panel picture
    // (panelPng) sizes it, or, without that picture, the template's size and
    // nothing drawn; no owner.
    explicit CInMode_Dlg(QWidget* parent, int panelPng = kPanelPng);
    ~CInMode_Dlg() override;

    // Receives WM_INPUT_MODE_PICK; not owned, null for none.
    void SetOwner(MessageTarget* owner) { m_owner = owner; }
    MessageTarget* Owner() const { return m_owner; }

    void SetupButtons();
    // The keys of the current layout shown, the others hidden. A layout
    // outside 0..2 offers what layout 2 offers.
    void ShowLayoutButtons();
    void UncheckAllButtons();
    // Every key unchecked, then the current mode's marked.
    void ShowModeCheck();
    void UncheckModeButton();
    void RedrawButtons();
    void ShowMode2Button(int show);
    void ShowMode0Button(int show);
    // A click on key id.
    void OnModeButton(int id);

    // The key a mode is marked on, and unmarked from, in a layout; 0 for
    // none (modes above 6, layouts above 2 and the table's gaps).
    static int MarkedKey(int mode, int layout);
    static int UnmarkedKey(int mode, int layout);
    // The mode a key chooses, or -1.
    static int ModeOfKey(int id);

    CBtnPng* Key(int id) const;
    bool HasPanel() const { return !m_panel.isNull(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetCheckOf(int id, int check);

    MessageReceiver m_receiver;            // the keys' clicks; before the keys
    MessageTarget* m_owner = nullptr;      // not owned
    std::array<CBtnPng*, kKeys> m_keys{};  // children, in the table's order
    QPixmap m_panel;
};
