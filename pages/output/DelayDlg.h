#pragma once

#include <QWidget>

#include <functional>
#include <span>

#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ResourceStore.h"

class CBitButton;
class MessageTarget;

// The output page's button panel: the unit (ms, cm or inch) in which the
// output strips show and take their delays, exactly one selected, every
// choice told to the page (WM_DELAY_UNIT, posted, even a repeated one). 93 x
// 111 pixels. Its output-map reset, map-lock and left/right link buttons stay
// hidden and disabled; the page keeps their check marks with the flags.
//
// The panel takes its own buttons' commands (their ids recur on the page's
// other children and on the view). Enter and Esc in the panel take the focus
// to the panel and go no further.
class CDelayDlg : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMsId = 2819;
    static constexpr int kCmId = 2820;
    static constexpr int kInchId = 2821;
    static constexpr int kMapLockId = 2823;
    static constexpr int kLinkId = 2824;
    static constexpr int kResetMapId = 2851;

    // What the hidden buttons run on the page: the output-map reset, and the
    // map-lock and link toggles, which return nonzero when the state changed.
    struct MapCommands {
        std::function<void()> resetMap;
        std::function<int()> toggleMapLock;
        std::function<int()> toggleLink;
    };

    // The images, for the start-up check.
    static std::span<const ArtNeed> Art();

    // owner (the page) hears of the units; id is the panel's own control id,
    // the wParam of its posts.
    CDelayDlg(MessageTarget* owner, int id, QWidget* parent = nullptr);
    ~CDelayDlg() override;

    // Each stores its unit's state and gives its button the faces of that
    // state in the current language.
    void SetMsButton(int on);
    void SetCmButton(int on);
    void SetInchButton(int on);
    // The three setters, then the language faces of the hidden buttons.
    void SetUnitsAndLanguage(int ms, int cm, int inch);
    int MsSelected() const { return m_bMs; }
    int CmSelected() const { return m_bCm; }
    int InchSelected() const { return m_bInch; }

    // The unit buttons: select the unit, unselect the others, tell the page.
    void OnMs();
    void OnCm();
    void OnInch();
    // The hidden buttons.
    void OnResetMap();
    void OnMapLock();
    void OnLRLink();
    void SetMapCommands(MapCommands commands) { m_mapCommands = std::move(commands); }

    CBitButton& MsButton() const { return *m_btnMs; }
    CBitButton& CmButton() const { return *m_btnCm; }
    CBitButton& InchButton() const { return *m_btnInch; }
    CBitButton& ResetMapButton() const { return *m_btnResetMap; }
    CBitButton& MapLockButton() const { return *m_btnMapLock; }
    CBitButton& LinkButton() const { return *m_btnLink; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowHiddenFaces();
    void Post(int unit);

    MessageReceiver m_receiver;  // the buttons' commands; before them
    MessageTarget* m_owner;      // not owned
    int m_id;
    CBitButton* m_btnResetMap = nullptr;  // child widgets
    CBitButton* m_btnLink = nullptr;
    CBitButton* m_btnMapLock = nullptr;
    CBitButton* m_btnMs = nullptr;
    CBitButton* m_btnCm = nullptr;
    CBitButton* m_btnInch = nullptr;
    int m_bMs = 0;
    int m_bCm = 0;
    int m_bInch = 0;
    MapCommands m_mapCommands;
};
