#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>

#include "controls/BitmapSlider.h"
#include "pages/output/PageGainStrip.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ResourceStore.h"

class CBitButton;
class CComBoxBtn;
class CNumEdit;
class CNumSpin;
class MasterStripHost;

// The strip's images: four backgrounds, the mute key, the fader the view
// gives it and the hidden list's faces. (Its hidden page key wears the main
// view's mix-page key faces.)
inline constexpr ArtNeed kMasterStripArt[] = {
    {ResKind::Bitmap, 739, 94, 203},  {ResKind::Bitmap, 1153, 94, 203},
    {ResKind::Bitmap, 1211, 94, 203}, {ResKind::Bitmap, 1212, 94, 203},
    {ResKind::Bitmap, 1006, 25, 15},  {ResKind::Bitmap, 1007, 25, 15},
    {ResKind::Bitmap, 1008, 25, 15},  {ResKind::Bitmap, 1009, 25, 15},
    {ResKind::Bitmap, 357, 80, 116},  {ResKind::Bitmap, 358, 18, 30},
    {ResKind::Bitmap, 282, 18, 30},   {ResKind::Bitmap, 1147, 31, 19},
    {ResKind::Bitmap, 1148, 31, 19},
};

// The master gain strip at the lower left of the main window: a vertical
// fader with its edit for the level of the current input source (0..66 shown
// as "OFF", -59dB .. +6dB; 60 is 0 dB) and the master mute key. A level change
// goes to the view (WM_MASTER_LEVEL_CHANGED, posted), which stores and sends
// it (StoreLevelChange); the mute key writes the master-on byte itself and
// asks for the master block to be sent. A delay-unit list, a spin and a page
// key are made hidden and keep their state.
//
// Everything works whether the strip is shown or not; the output page keeps
// one of its own that is never shown (PageGainStrip). GUI thread only.
class CGainDlg : public QWidget, public PageGainStrip {
    Q_OBJECT

public:
    static constexpr int kWidth = 94;
    static constexpr int kHeight = 203;
    static constexpr int kMaxLevel = 66;
    // The strip's own id, the wParam of its messages.
    static constexpr int kId = 737;
    // Control ids.
    static constexpr int kIdMute = 2819;
    static constexpr int kIdPage = 2823;
    static constexpr int kIdEdit = 2812;
    static constexpr int kIdSpin = 2814;
    static constexpr int kIdFader = 2816;
    static constexpr int kIdCombo = 2815;

    explicit CGainDlg(QWidget* parent = nullptr);
    ~CGainDlg() override;
    CGainDlg(const CGainDlg&) = delete;
    CGainDlg& operator=(const CGainDlg&) = delete;

    // view receives the strip's messages, host serves the mute key and
    // StoreLevelChange (neither owned; null: none).
    void SetMainView(MessageTarget* view, MasterStripHost* host);

    // What the view completes after making the strip: the list's faces and
    // its three units (ms chosen), the fader's images and range, the place
    // (6, 516) and size 94 x 203; shown.
    void CompleteAsMasterStrip();

    // A background id kept beside the four the paint chooses from.
    void SetBackground(int id) { m_nSpareBackground = id; }
    int SpareBackground() const { return m_nSpareBackground; }
    void SetComboBitmaps(int normal, int hover);
    void AddComboString(const QString& text);
    void SetComboSel(int index);
    int GetComboSel() const;
    void ResetComboContent();
    int GetFaderValue() const override;
    // Fader, edit and spin show the level, limited to 0..66; nothing is posted.
    void SetFaderValue(int level);
    bool SetFaderChannelBitmap(int id, int activeId, bool transparent = false,
                               std::uint32_t key = kKeyFromPixel, int keyX = 0, int keyY = 0);
    bool SetFaderThumbBitmap(int id, int activeId, bool transparent = false,
                             std::uint32_t key = kKeyFromPixel, int keyX = 0, int keyY = 0);
    void SetFaderRange(int minimum, int maximum, bool redraw);
    void SetFaderDisabledThumb(int id);
    // The page key's faces in the current language.
    void ApplyLanguage();
    // What the view's language switch does to the strip: the spare
    // background of the language, the edit's "OFF", the page key; repainted.
    void SwitchLanguage();

    // What the view does with WM_MASTER_LEVEL_CHANGED: the busy timer, then
    // the fader's level against the stored level of the current input source
    // (as the strip shows it, limited to 0..66); a different level is stored,
    // un-mutes (master-on byte 1, key unchecked), and the master block and
    // the input block (system index 2) are sent.
    void StoreLevelChange();
    // The stored level of the current input source on the fader and edit, and
    // the mute key checked while the master-on byte is 0.
    void ShowStoredLevel();

    // The master level byte of an input source, limited to 0..66; 0 for a
    // source that keeps none. The caller holds g_ModelMutex.
    static int StoredLevelOf(int source);

    CNumEdit& LevelEdit() const { return *m_edit; }
    CNumSpin& Spin() const { return *m_spin; }
    CBitmapSlider& Fader() const { return *m_fader; }
    CBitButton& MuteButton() const { return *m_mute; }
    CBitButton& PageButton() const { return *m_page; }
    CComBoxBtn& Combo() const { return *m_combo; }
    // Where the strip's controls notify it.
    MessageTarget& Receiver() { return m_events; }
    // The background the paint shows now (language and data lock).
    int BackgroundId() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetUpControls();
    void PlaceControls();
    std::intptr_t OnFader(std::intptr_t id, bool moved);
    void OnCommand(int id);
    void OnLevelTyped();
    void OnMute();
    void OnPageKey();
    void Post(std::uint32_t msg, std::intptr_t lParam);

    MessageTarget* m_view = nullptr;   // not owned
    MasterStripHost* m_host = nullptr;  // not owned
    MessageReceiver m_events;           // the controls' notifications
    // Children of the strip.
    CBitButton* m_mute;
    CBitButton* m_page;
    CNumEdit* m_edit;
    CNumSpin* m_spin;
    CBitmapSlider* m_fader;
    CComBoxBtn* m_combo;
    int m_nSpareBackground = 0;
};
