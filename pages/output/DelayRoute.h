#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>
#include <cstdint>

#include "platform/qt/MessageReceiver.h"

class CBitButton;
class CBitmapSlider;
class CKTV_OutData;
class CNumEdit;
class CNumSpin;

// The delay adjustment group of each output: 0 none, 1..6 groups A..F. Only
// the delay strips' group buttons and the dialog's reset write it; it is
// neither stored nor sent, and keeps its values while the program runs, also
// from one opening of the delay dialog to the next. GUI thread only.
extern std::array<int, 12> g_nDelayGroup;

// One output's strip in the delay dialog: the delay shown at the same time
// in milliseconds, centimetres and inches (each edit takes a typed value;
// Up and Down step it by one raw step), plus and minus, a fader, the six
// group buttons A..F and the select button. A change of the delay is stored
// in the output; what it means for the other strips (the group's members
// following, the select marks, the walk from strip to strip, the dialog's
// own key handling) the strip reports to its owner by its signals, and a
// strip alone edits its own output and reaches nobody. Laid out from its
// template in dialog units of 1.25 x 1.5 pixels, in a 104 x 201 window. GUI
// thread.
class CDelayRoute : public QWidget {
    Q_OBJECT

public:
    // Control ids.
    static constexpr std::array<int, 6> kGroupIds = {2819, 2820, 2821, 2822, 2824, 2828};
    static constexpr int kSelectId = 2823;
    static constexpr int kMsEditId = 2882;
    static constexpr int kCmEditId = 2886;
    static constexpr int kInchEditId = 2890;
    static constexpr int kMsSpinId = 2894;
    static constexpr int kCmSpinId = 2893;
    static constexpr int kInchSpinId = 2892;
    static constexpr int kFaderId = 2897;
    static constexpr int kPlusId = 2826;
    static constexpr int kMinusId = 2827;
    // The units, in the order the keyboard walks their rows.
    static constexpr int kMs = 0;
    static constexpr int kCm = 1;
    static constexpr int kInch = 2;
    static constexpr int kUnits = 3;
    // Delay steps 0..960 (1/48 ms each).
    static constexpr int kMaxDelay = 960;
    static constexpr int kWidth = 104;
    static constexpr int kHeight = 201;
    static constexpr int kBackground = 1229;

    explicit CDelayRoute(QWidget* parent = nullptr);
    ~CDelayRoute() override;

    void SetIndex(int index) { m_nIndex = index; }
    int Index() const { return m_nIndex; }
    void SetOutData(CKTV_OutData* data) { m_pOutData = data; }
    CKTV_OutData* OutData() const { return m_pOutData; }
    // Select faces: normal, hover, then checked for pressed and every
    // checked state.
    void SetSelectBitmaps(int normal, int hover, int checked);

    // Called right after the window is made: faces, fader, spins and edits,
    // the select mark of the current output, then Refresh.
    void InitStrip();
    // The delay, the group buttons and the select mark from the model,
    // g_nDelayGroup and g_nCurOutput.
    void Refresh();
    // The output's delay into the three edits, their spins and the fader;
    // a delay outside 0..960 shows limited.
    void ShowDelay();
    void SetSelectCheck(int state);
    int SelectCheck() const;
    // The model's delay as the controls show it: limited to 0..960.
    int ShownDelay() const;

    // The signed step difference of this strip's last change.
    int LastDifference() const { return m_nLastDifference; }

    // Handlers (the controls' notices reach them through Receiver()).
    void OnCommand(int id);
    // The strip's own select mark, then selectPressed.
    void OnSelect();
    // group 1..6 (A..F): the strip's buttons and its entry of g_nDelayGroup,
    // its own select mark when it left the current output's group, then
    // groupChanged.
    void OnGroupButton(int group);
    void OnStepUp();
    void OnStepDown();
    // A unit's edit committed or was clicked, or its spin stepped.
    void OnUnitEdit(int unit);

    // The strip's own part of the key and press handling: a unit edit's
    // walk keys post the walk, Escape focuses the strip, a press focuses the
    // strip; then inputSeen hands the event on.
    void PreTranslate(QObject* watched, const QEvent& event);

    MessageReceiver& Receiver() { return m_receiver; }

    // The controls.
    CBitButton& GroupButton(int group) const;  // 1..6
    CBitButton& SelectButton() const { return *m_btnSelect; }
    CBitButton& PlusButton() const { return *m_btnPlus; }
    CBitButton& MinusButton() const { return *m_btnMinus; }
    CNumEdit& Edit(int unit) const;
    CNumSpin& Spin(int unit) const;
    CBitmapSlider& Fader() const { return *m_sliderDelay; }

signals:
    // The select key: the strip's output is to become current.
    void selectPressed(int index);
    // The strip joined another delay group or left its own.
    void groupChanged(int index);
    // The output's delay changed by LastDifference() steps.
    void delayChanged(int index);
    // A unit edit's walk key: the next (forward) or previous unit edit of
    // the dialog is to take the focus.
    void walkRequested(int index, int unit, bool forward);
    // The strip's part of a key or a press is done.
    void inputSeen(const QEvent& event);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void CreateControls();
    void WatchInput();
    std::intptr_t OnSlider(int id);
    // Steps 1 to 5 of every change: v against the shown delay, the output
    // set, this strip's other displays (the spins of every unit but
    // keepUnit, and the fader when withFader), then delayChanged.
    void ChangeDelay(int v, int keepUnit, bool withFader);
    void ShowOnSpins(int v, int keepUnit);
    // A walk key on the edit id: walkRequested for its unit.
    void RequestWalk(int id, bool forward);
    int UnitOfEdit(int id) const;

    CKTV_OutData* m_pOutData = nullptr;  // not owned
    MessageReceiver m_receiver;          // the controls' owner
    int m_nIndex = 0;
    int m_nLastDifference = 0;
    QPixmap m_bmpBackground;

    // Child widgets, owned by the strip.
    std::array<CBitButton*, 6> m_btnGroup{};
    CBitButton* m_btnSelect = nullptr;
    std::array<CNumEdit*, kUnits> m_editUnit{};
    std::array<CNumSpin*, kUnits> m_spinUnit{};
    CBitmapSlider* m_sliderDelay = nullptr;
    CBitButton* m_btnPlus = nullptr;
    CBitButton* m_btnMinus = nullptr;
};
