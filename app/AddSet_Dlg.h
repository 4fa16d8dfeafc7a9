#pragma once

#include <QDialog>

#include <array>

#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ResourceStore.h"

class AdvancedView;
class CBitButton;

// The preset panel of the compact mode: a window of its own without a
// caption bar, named after the product, dragged by its body. Its compact
// layout (0) offers the lock, the presets layout and the language; the
// presets layout (1) offers the presets 1 to 6 and the way back. Connect,
// minimise and close are always there.
//
// A preset key reads that stored preset from the device into the live
// settings and lights; without a link the user is told so. Keys 7 to 10
// name presets the device does not have: they read and light nothing. The
// lock key asks for the password (CAdd_PW_Dlg); the right one unlocks the
// panel and ends it with OK. Enter and Escape never end it. The close key
// does nothing while the transfer window shows, else it ends the transfer
// window for good, then the panel.
//
// Its receiver takes WM_DEVICE_PRESET_READ (wParam the preset read, which
// lights) and WM_LINK_LOST (nothing lit any more). GUI thread only.
class CAddSet_Dlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kIdConnect = 2819;
    static constexpr int kIdMinimise = 2820;
    static constexpr int kIdClose = 2821;
    static constexpr int kIdPresetFirst = 2822;  // preset n: kIdPresetFirst + n - 1
    static constexpr int kIdLock = 2832;
    static constexpr int kIdPresetsLayout = 2833;
    static constexpr int kIdCompactLayout = 2834;
    static constexpr int kIdLanguage = 2835;
    static constexpr int kPresets = 10;
    // The presets the device keeps.
    static constexpr int kDeviceSlots = 6;

    // The backgrounds in the panel's size: Chinese, English, compact.
    static constexpr ArtNeed kArt[] = {{ResKind::Bitmap, 875, 480, 140},
                                       {ResKind::Bitmap, 876, 480, 140},
                                       {ResKind::Bitmap, 877, 480, 140}};

    // view is not owned and outlives the panel.
    explicit CAddSet_Dlg(AdvancedView& view, QWidget* parent = nullptr);
    ~CAddSet_Dlg() override;

    // The panel, modal (RunModal): QDialog::Accepted once unlocked.
    int DoModal();

    // 0 compact, 1 presets.
    void SetLayout(int mode);
    int Layout() const { return m_nLayout; }
    // The lit preset key 1..10, 0 for none.
    int LitPreset() const { return m_nLitPreset; }
    int IsUnlocked() const { return m_bUnlocked; }

    CBitButton* Button(int id) const;
    MessageReceiver& Receiver() { return m_receiver; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateButtons();
    void OnInitDialog();
    void SkinButtons();
    void OnCommand(int id);
    void OnPreset(int preset);
    void OnConnect();
    void OnClose();
    void OnLock();
    void OnLanguage();
    // Lights preset key n (1..10), the one lit before going out; 0: none.
    void LightPreset(int preset);
    void OnLinkLost();

    AdvancedView& m_view;
    MessageReceiver m_receiver;  // the keys' owner and the link notices
    std::array<CBitButton*, kPresets> m_btnPresets{};  // child widgets from here
    CBitButton* m_btnConnect = nullptr;
    CBitButton* m_btnMinimise = nullptr;
    CBitButton* m_btnClose = nullptr;
    CBitButton* m_btnLock = nullptr;
    CBitButton* m_btnPresetsLayout = nullptr;
    CBitButton* m_btnCompactLayout = nullptr;
    CBitButton* m_btnLanguage = nullptr;
    int m_nLayout = 0;
    int m_nLitPreset = 0;
    int m_bUnlocked = 0;
};
