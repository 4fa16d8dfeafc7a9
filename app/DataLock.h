#pragma once

#include <string>

class CKTV_Data;
class CSendHub;
class QWidget;

// What the settings lock needs of the main view. GUI thread; nothing here
// may show a modal box.
class LockView {
public:
    virtual ~LockView() = default;

    // Locked: the page area, both pages, the lock picture and the strips
    // hidden; unlocked: page area, the page its button chooses and the strips
    // shown, the lock picture hidden. The lock button's check follows; the
    // view repaints.
    virtual void ShowLockState(int locked) = 0;
    virtual void RefreshAllPages() = 0;
    virtual void Repaint() = 0;
    virtual void UnlinkAllOutputs() = 0;
    // The view works on the document's preset model again.
    virtual void BindModel() = 0;
    // The mix page puts a speaker position's default mix into output's
    // column and model object.
    virtual void ApplyPositionMix(int output, int code) = 0;
    // The output page reloads its crossover controls.
    virtual void RefreshCrossover() = 0;
};

// The settings lock: a password of six characters locks the preset's output
// settings. The lock travels in the live image: byte 289 of every output
// record is 0x21 while locked, 0x20 after an unlock, and output 1's record
// holds the password in bytes 290..295; the change poller sends the twelve
// name groups. While locked the view hides its pages.
//
// The lock button's check equals g_bDataLocked after every outcome. GUI
// thread only; g_ModelMutex is held only over the image and channel writes,
// never over the password dialog or a box.
class DataLock {
public:
    // model: the document's preset model; dialogParent: the dialog's parent.
    DataLock(CKTV_Data& model, CSendHub& hub, LockView& view, QWidget* dialogParent = nullptr);
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;

    // The lock button: locks while unlocked, else unlocks (the button's
    // check before the click is g_bDataLocked).
    void OnLockButton();
    // lock 1: asks for a new password and locks; 0: asks for the password
    // and unlocks, or resets the output settings when the dialog's reset was
    // chosen.
    void ToggleDataLock(int lock);
    // After a preset file was read (WM_APPLY_LOCK_STATE): the pages by
    // g_bDataLocked, the password from the image while locked, every page
    // reloaded.
    void OnApplyLockState();

private:
    void Lock(const std::string& password);
    void Unlock(const std::string& typed);
    // The factory output records, each output keeping its speaker position
    // and taking that position's default mix; the whole live preset is sent.
    void ResetOutputs();
    // Every output record's lock mark (byte 289) set or cleared, then each
    // name group marked changed.
    void MarkOutputs(int locked);
    void ReloadPages();

    CKTV_Data& m_model;
    CSendHub& m_hub;
    LockView& m_view;
    QWidget* m_dialogParent;
};
