#pragma once

#include <QDialog>

#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ResourceStore.h"

class CBitButton;
class CNumEdit;
class CNumSpin;
class CSendHub;

// The advanced settings: three option bytes of the device (a percentage, a
// selection 1..3 and a time in seconds) and the input noise threshold, each
// in a numeric edit with its spin, and a button that sets the threshold to
// 45 (-75 dBu) unless it is off. A committed edit or a spin step that
// changes a value stores it in its system block and sends the block: the
// option block through the change poller (only while the device is linked
// and in step) or at once, the master block through the change poller. A
// value equal to the stored byte as the field shows it (pulled into the
// field's range) is no change, so a stored byte outside the range stays as
// it is until the user picks another value. Enter and Escape only take the
// focus to the dialog, which commits the edit being typed in.
//
// While it is open g_pInputNoiseDlg points to it, and the view's page
// refresh reloads it (RefreshValues). GUI thread only.
class CInputNoiseDlg : public QDialog {
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdPercentEdit = 3581;
    static constexpr int kIdPercentSpin = 2900;
    static constexpr int kIdSelectorEdit = 444;
    static constexpr int kIdSelectorSpin = 2903;
    static constexpr int kIdTimeEdit = 2818;
    static constexpr int kIdTimeSpin = 2902;
    static constexpr int kIdThresholdEdit = 3582;
    static constexpr int kIdThresholdSpin = 2901;
    static constexpr int kIdThresholdButton = 2858;

    // The backgrounds (Chinese, English) in the dialog's size; the
    // threshold button's faces (normal, under the pointer) in its size.
    static constexpr ArtNeed kArt[] = {{ResKind::Bitmap, 1190, 380, 214},
                                       {ResKind::Bitmap, 1191, 380, 214},
                                       {ResKind::Bitmap, 1261, 54, 24},
                                       {ResKind::Bitmap, 1262, 54, 24}};

    explicit CInputNoiseDlg(CSendHub& hub, QWidget* parent = nullptr);
    ~CInputNoiseDlg() override;

    // Reloads the percentage and the threshold from the blocks.
    void RefreshValues();

    // The edit or spin of a control id; null for another id.
    CNumEdit* Edit(int id) const;
    CNumSpin* Spin(int id) const;
    CBitButton& ThresholdButton() const { return *m_btnThreshold; }

    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        CNumEdit* edit;
        CNumSpin* spin;
    };

    void OnInitDialog();
    void CreateField(Field& field, int editId, int spinId, int row);
    // The four fields from the blocks.
    void LoadFields();
    void ShowPercent();
    void ShowThreshold();
    void ShowTime();
    void ShowSelector();
    void OnCommand(int id);
    void OnPercentChanged();
    void OnSelectorChanged();
    void OnTimeChanged();
    void OnThresholdChanged();
    void OnThresholdButton();
    void Closed();

    CSendHub& m_hub;
    MessageReceiver m_messages;  // the controls' owner
    Field m_percent{};
    Field m_selector{};
    Field m_time{};
    Field m_threshold{};
    CBitButton* m_btnThreshold = nullptr;
};

// The open advanced settings dialog, or null; g_nFlags entry 34 says whether
// one is open.
extern CInputNoiseDlg* g_pInputNoiseDlg;

// The settings menu's Advanced command: the dialog, modal.
int RunAdvancedSettings(CSendHub& hub, QWidget* parent = nullptr);
