#pragma once

#include <QPixmap>
#include <QString>

#include <cstdint>
#include <span>
#include <string>

#include "pages/output/FieldDialog.h"
#include "pages/output/ShownValue.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ResourceStore.h"

class CBitButton;
class CBitmapSlider;
class CKTV_OutData;
class CNumEdit;
class CNumSpin;

// The phase dialog of one output: its polarity (a key, and an indicator
// whose thumb shows it), its phase angle and its phase frequency (an edit
// and a horizontal fader each). Every change goes straight into the output
// through its setters. Each strip holds one without a window; its controls
// are made when it opens and go when it closes. Nothing in the program
// opens it.
//
// The angle is the output's attack byte (raw 20..200, 0..360 degrees in
// steps of 2), the frequency its release word (20..20000 Hz, to 40000 in the
// 96 kHz mode). A value the output holds outside a control's range is shown
// limited and written back only when the user changes it. The client area
// is 678 x 359 pixels. GUI thread.
class CPhaseSettingDlg : public FieldDialog {
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kPolarityId = 2819;
    static constexpr int kAngleEditId = 2806;
    static constexpr int kFreqEditId = 2807;
    static constexpr int kAngleSpinId = 2848;
    static constexpr int kFreqSpinId = 2849;
    static constexpr int kAngleSliderId = 2850;
    static constexpr int kIndicatorId = 2853;
    static constexpr int kFreqSliderId = 2854;
    static constexpr int kWidth = 678;
    static constexpr int kHeight = 359;
    // Backgrounds: Chinese, English.
    static constexpr int kBackgroundChinese = 1173;
    static constexpr int kBackgroundEnglish = 1174;
    // Where the heading "CHn  name" starts.
    static constexpr int kHeadingX = 280;
    static constexpr int kHeadingY = 40;
    // The frequency fader's travel ends at this many Hz whatever the mode.
    static constexpr int kFaderTopHz = 20000;

    // Every image of the dialog at its size, for the start-up check.
    static std::span<const ArtNeed> Art();

    explicit CPhaseSettingDlg(QWidget* parent = nullptr);
    ~CPhaseSettingDlg() override;

    // One run for output channel (0..11) called name: the opening, the
    // dialog modal (RunModal) until its close box, then its controls go.
    // Returns the dialog's result, which nobody uses. The caller shows the
    // output's angle and polarity again afterwards wherever it shows them.
    int Open(CKTV_OutData& output, int channel, const std::string& name);
    // The output edited, the index and name the heading shows.
    void SetOutput(CKTV_OutData* output, int channel, const std::string& name);
    // The opening: controls made and set up, caption and polarity faces by
    // the language, the output's values shown as one load.
    void OnInitDialog();
    // The controls go (the closing).
    void DestroyControls();
    bool HasControls() const { return m_btnPolarity != nullptr; }

    // Handlers (the controls' notices reach them through the receiver).
    void OnCommand(int id);

    QString HeadingText() const;
    int BackgroundId() const { return m_nBackground; }
    // The controls, while the dialog is open.
    CBitButton& PolarityButton() const { return *m_btnPolarity; }
    CNumEdit& AngleEdit() const { return *m_editAngle; }
    CNumEdit& FreqEdit() const { return *m_editFreq; }
    CNumSpin& AngleSpin() const { return *m_spinAngle; }
    CNumSpin& FreqSpin() const { return *m_spinFreq; }
    CBitmapSlider& AngleSlider() const { return *m_sliderAngle; }
    CBitmapSlider& FreqSlider() const { return *m_sliderFreq; }
    CBitmapSlider& Indicator() const { return *m_sliderPolarity; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateControls();
    void SetUpAngle();
    void SetUpFrequency();
    void SetUpIndicator();
    void LoadValues();
    void ShowPolarity(int inverted);
    void ShowAngle(int v);
    void ShowFrequency(int v);
    std::intptr_t OnSlider(int id);
    void OnPolarity();
    // v read from the angle row's edit or fader (shown there as from).
    void ApplyAngle(int v, const ShownValue& from);
    void ApplyFrequency(int v, const ShownValue& from);

    CKTV_OutData* m_pOutData = nullptr;  // not owned
    int m_nChannel = 0;
    QString m_strName;
    MessageReceiver m_receiver;  // the controls' owner
    QPixmap m_bmpBackground;
    int m_nBackground = 0;
    // What the dialog last put into each row's edit and fader.
    ShownValue m_shownAngleEdit{20, 200};
    ShownValue m_shownAngleSlider{20, 200};
    ShownValue m_shownFreqEdit{20, 20000};
    ShownValue m_shownFreqSlider{20, kFaderTopHz};

    // Child widgets while the dialog is open.
    CBitmapSlider* m_sliderFreq = nullptr;
    CBitmapSlider* m_sliderPolarity = nullptr;
    CBitmapSlider* m_sliderAngle = nullptr;
    CNumSpin* m_spinFreq = nullptr;
    CNumSpin* m_spinAngle = nullptr;
    CNumEdit* m_editFreq = nullptr;
    CNumEdit* m_editAngle = nullptr;
    CBitButton* m_btnPolarity = nullptr;
};
