#pragma once

#include <QDialog>
#include <QPixmap>
#include <QRect>

#include <array>
#include <span>

#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ResourceStore.h"

class CBitButton;
class CDelayRoute;
class CKTV_Data;
class DelayDialogView;

// The delay dialog: the twelve outputs' delays on one screen, one strip per
// output (CDelayRoute), with the reset of the delay groups. The view keeps
// one for the whole run and, before each run, hands it itself and the
// preset model; every opening makes, sets up and loads the twelve strips,
// which go again when it closes. The strips report; the dialog decides what
// a report means for the others: a group's members follow a delay change
// by the same steps, the select marks show the current output's group, the
// walk goes from strip to strip, and each new delay shows on the view.
// Enter and Escape never close it, nor does Tab walk Qt's focus chain (the
// strips walk their own): only the close box closes it. Every change takes
// effect as it is made; closing undoes nothing. The client area is 954 x 531
// pixels. GUI thread.
class CNewDelayDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kResetId = 2819;
    static constexpr int kWidth = 954;
    static constexpr int kHeight = 531;
    static constexpr int kBackground = 1230;
    static constexpr int kStrips = 12;
    // Strip i's place: (50 + 149 (i mod 6), 90 or 300), 104 x 201.
    static QRect StripPlace(int index);
    // Every image of the dialog and its strips at its size, for the start-up
    // check.
    static std::span<const ArtNeed> Art();

    explicit CNewDelayDlg(QWidget* parent = nullptr);
    ~CNewDelayDlg() override;

    // Set by the view before each run (not owned).
    void SetView(DelayDialogView* view) { m_pView = view; }
    DelayDialogView* View() const { return m_pView; }
    void SetData(CKTV_Data* data) { m_pKTVData = data; }
    CKTV_Data* Data() const { return m_pKTVData; }

    // One run: the opening, the dialog modal (RunModal) until its close box,
    // then the strips go. Returns the dialog's result, which nobody uses.
    int DoModal();
    // The opening: font, caption and reset faces by the language, then the
    // twelve strips made, set up, placed and shown, as one load (a delay
    // outside the range gives one "Set Pos Error!" box for the opening).
    // The focus rests on the dialog.
    void OnInitDialog();
    // The strips' windows go (the closing).
    void DestroyStrips();
    // The reset button: asks, then on Yes every output leaves its group.
    // No delay changes.
    void OnResetGroups();
    // The dialog's part of the key and press handling: a left press, Enter,
    // Escape and Tab take the focus to the dialog (a unit edit that had it
    // commits); nothing is consumed.
    void PreTranslate(const QEvent& event);

    bool HasStrips() const { return m_strips[0] != nullptr; }
    // index 0..11; the strips exist while the dialog is open.
    CDelayRoute& Strip(int index) const;
    CDelayRoute* StripOrNull(int index) const;
    CBitButton& ResetButton() const { return *m_btnReset; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void CreateStrips();
    // The strips' reports.
    void OnStripSelect(int index);
    void OnStripGroupChanged(int index);
    // Shows output's new delay on the view and moves every other member of
    // its group by output's last difference, limited to 0..960.
    void ApplyToGroup(int output);
    // Checks the select mark of every other member of output's group
    // (-1: the current output's); unchecks nothing.
    void MarkGroupMembers(int output);
    // The keyboard walk over the 36 unit edits: the same unit in the next
    // (previous) strip, from the last (first) strip on to the next
    // (previous) unit's row.
    void Walk(int index, int unit, bool forward);

    DelayDialogView* m_pView = nullptr;  // not owned
    CKTV_Data* m_pKTVData = nullptr;     // not owned
    MessageReceiver m_receiver;          // the reset button's owner
    CBitButton* m_btnReset;              // child widget
    QPixmap m_bmpBackground;
    std::array<CDelayRoute*, kStrips> m_strips{};  // child widgets while open
};
