#pragma once

#include <QDialog>
#include <QString>

#include <memory>

#include "device/TransferWindow.h"
#include "platform/qt/WindowTimers.h"

class CFontStatic;
class CGradientProgressCtrl;
class TransferProgressState;

// The transfer window: floats on top while a batch of packets moves, with a
// blinking label and a progress bar, and hides itself on its 200 ms timer once
// g_bTransferBusy falls to 0. The user cannot close it: Enter, Esc and a close
// request do nothing. One window lives as long as the view that made it, or
// until the preset panel ends it.
//
// The link worker moves the transfer's progress (ProgressState), never the
// bar: the bar follows the progress on the window's timer.
class CDisplayDlg : public QDialog, public TransferWindow {
    Q_OBJECT

public:
    // parent: the view, disabled while a transfer of the current preset shows.
    explicit CDisplayDlg(QWidget* parent);
    ~CDisplayDlg() override;

    // Shows the window for a transfer. disableOther 0 disables the parent;
    // 1 disables the advanced dialog in factory-reset mode, else the
    // device-preset dialog (when one is open).
    void ShowProgress(int disableOther) override;
    // Stops the timer, enables what ShowProgress disabled and hides.
    void HideProgress() override;
    // Factory-reset mode until the next hide: the bar creeps on by itself.
    void BeginFactoryReset(int) override;
    // Ends the window for good.
    void Close();
    int DisableOther() const { return m_disableOther; }

    // What the link worker moves; whoever keeps a copy keeps it beyond the
    // window.
    std::shared_ptr<TransferProgressState> ProgressState() const { return m_state; }
    // The bar, as the last timer tick (or show) left it.
    CGradientProgressCtrl& Progress() { return *m_progress; }
    CFontStatic& Label() { return *m_label; }

    void reject() override {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnTimer(int id);
    // One tick's label and factory-reset steps.
    void Step();
    // The bar shows the progress.
    void FollowProgress();
    QWidget* WindowToDisable() const;

    QWidget* m_pParent;
    std::shared_ptr<TransferProgressState> m_state;
    CGradientProgressCtrl* m_progress;
    CFontStatic* m_label;
    QRect m_progressFrame;
    QString m_strChinese;
    QString m_strEnglish;
    int m_blinkPhase = 0;
    int m_disableOther = 0;
    int m_factoryReset = 0;
    int m_counter = 0;
    WindowTimers m_timers;
};
