#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

#include "grid/ComboGridCtrl.h"
#include "grid/GridPos.h"
#include "platform/qt/MessageReceiver.h"

class ProgramDlgView;
class QPushButton;

// The dialog's own messages, posted to its receiver: act on the remembered
// save-as, load or delete cell.
inline constexpr std::uint32_t WM_PRESET_SAVE_AS_ROW = 0x590;
inline constexpr std::uint32_t WM_PRESET_LOAD_ROW = 0x591;
inline constexpr std::uint32_t WM_PRESET_DELETE_ROW = 0x592;

// The device-preset dialog: the device's six stored presets by number and
// name in a grid, and one action by mode: load a preset into the device's
// live settings, store the live settings as a preset under a new name
// (through CSaveDlg), or delete a preset. The action button, a double click,
// the grid's context menu (load, save as, delete) and the Delete key act on a
// row; the dialog stays open until Quit or its close button.
//
// The grid is a list that is not edited in place; its notifications come to
// the dialog's receiver. Rows 1 to 6 are the stored presets; a heading row,
// no cell or a row past the presets does nothing. Stored and live images are
// read and written under g_ModelMutex, never across a box or a dialog. Sends
// go through the view (ProgramDlgView). g_pProgramDlg points to the dialog
// while it lives, so the transfer window can disable it.
//
// Keys: no default button and no focus chain; Enter and Escape move the focus
// to the dialog and go on to the control that had it. Laid out from its
// template, 243 x 122 units of Arial 9.
class CProgramDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kModeLoad = 0;
    static constexpr int kModeSaveAs = 1;
    static constexpr int kModeDelete = 2;

    // Control ids.
    static constexpr int kIdQuit = 2;
    static constexpr int kIdGrid = 2724;
    static constexpr int kIdAction = 2727;

    // view: where the dialog sends (null: nothing is sent); mode: 0 load,
    // 1 save as, 2 delete; linked: the view's link flag.
    CProgramDlg(ProgramDlgView* view, int mode, int linked, QWidget* parent = nullptr);
    ~CProgramDlg() override;

    CComboGridCtrl& Grid() { return m_Grid; }
    QPushButton& ActionButton() const { return *m_btnOK; }
    QPushButton& QuitButton() const { return *m_btnCancel; }
    // The grid's owner: its notifications, its commands and the dialog's own
    // messages.
    MessageReceiver& Receiver() { return m_receiver; }
    int Mode() const { return m_nMode; }
    // The row the last action worked on.
    int Row() const { return m_nRow; }
    int LinkedCopy() const { return m_bLinkedCopy; }

    // Button 2727: the focus cell's row, by mode.
    void OnActionButton();
    // The three actions on a row; each does nothing for a row other than
    // 1..6.
    void LoadPreset(int row);
    void SaveAsPreset(int row);
    void DeletePreset(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInitDialog();
    void SetUpGrid();
    void FillGrid();
    void SetCaptions();
    void ConnectMessages();
    std::intptr_t OnGridNotify(std::intptr_t lParam);
    void OnCommand(int id);
    // Number and stored name of a preset row, shown again.
    void ShowRow(int row);
    // The save-as steps after the name dialog: checks, store, show, send.
    void StoreName(int row);

    ProgramDlgView* m_pView;
    QPushButton* m_btnCancel;
    QPushButton* m_btnOK;
    int m_nMode;
    MessageReceiver m_receiver;  // outlives the grid, which notifies it
    CComboGridCtrl m_Grid;
    int m_nRow = 1;
    std::string m_strName;  // the name of a save-as
    int m_bLinkedCopy;
    CGridPos m_SaveAsCell;
    CGridPos m_LoadCell;
    CGridPos m_DeleteCell;
};
