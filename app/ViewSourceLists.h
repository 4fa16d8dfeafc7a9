#pragma once

class CComBoxBtn;
class CGainDlg;
class CSendHub;
class CStatusHold;

// The header's two source lists: the current input source (control 2824,
// drop list 2820) and the boot-default source (2822, drop list 1310). A pick
// is stored in the input or option block and sent; the master strip then
// shows the new source's level, and the boot list's face shows whether the
// current source is the boot default (g_nFlags[35]). GUI thread.
class ViewSourceLists {
public:
    static constexpr int kListInputSource = 2820;
    static constexpr int kListBootSource = 1310;

    // None owned; each outlives the lists.
    ViewSourceLists(CComBoxBtn& current, CComBoxBtn& boot, CSendHub& hub, CStatusHold& hold,
                    CGainDlg& master);
    ViewSourceLists(const ViewSourceLists&) = delete;
    ViewSourceLists& operator=(const ViewSourceLists&) = delete;

    // The lists' faces and drop lists, the current list's names.
    void SetUp();
    // The current list's names in the language, its entry the input block's.
    void FillInputSourceNames();
    // The current source shown (and with apply set, stored and sent), the
    // boot-default list refilled.
    void SetInputSource(int code, int apply);
    // The input block's source shown, not sent.
    void ShowInputBlockSource();
    // The boot-default list in the language, its entry chosen from the
    // option block; the arguments are not used.
    void FillInputSourceList(int code, int apply);
    // A pick in either list; the entry is read back from the list, not taken
    // from the message.
    void OnSourceListSelect(int listId, int index);

private:
    void ShowSourceIsBoot();

    CComBoxBtn& m_current;
    CComBoxBtn& m_boot;
    CSendHub& m_hub;
    CStatusHold& m_hold;
    CGainDlg& m_master;
};
