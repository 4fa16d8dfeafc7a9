#pragma once

#include <QDialog>

#include <array>

#include "pages/output/LinkGroupEditor.h"
#include "platform/qt/MessageReceiver.h"

class CBitButton;
class COutRoute_Dlg;
class CTransparentStatic;
class MessageTarget;
class OutputStripLogic;
class QTableWidget;

// The link-group dialog of outputs 1..8 around the current output: two
// report lists (outputs that can move, the group's members) and the move
// buttons; LinkGroupEditor does the work. OK writes the changed member
// masks into the output page's records and posts WM_LINK_GROUP_APPLY for
// each group to apply; Escape and the close box change nothing. Opened for
// an output outside 1..8 it ends at once with IDCANCEL. Dialog units of
// Arial 10 (548 x 369 pixels).
class CJoDeSet_Dlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kChannels = LinkGroupEditor::kChannels;
    // Control ids.
    static constexpr int kIdLeftList = 2832;
    static constexpr int kIdRightList = 2833;
    static constexpr int kIdLeftHeader = 2835;
    static constexpr int kIdRightHeader = 2836;
    static constexpr int kIdMove = 2819;
    static constexpr int kIdUndo = 2820;
    static constexpr int kIdMoveGroup1 = 2822;
    static constexpr int kIdMoveGroup2 = 2821;
    static constexpr int kIdMoveGroup3 = 2823;
    static constexpr int kIdMoveGroup4 = 2824;
    static constexpr int kIdOk = 1;

    explicit CJoDeSet_Dlg(QWidget* parent = nullptr);
    ~CJoDeSet_Dlg() override;

    // Set by the caller before the dialog runs.
    COutRoute_Dlg* m_pOwnerStrip = nullptr;  // not owned
    int m_bNewGroup = 0;
    int m_bJoinGroup = 0;
    int m_nCurOutput = 0;
    // Handed over by the strip; the dialog reads neither.
    int m_nLinkGroupNumber = 0;
    int m_nMemberMask = 0;
    // The records whose masks the dialog edits and the page the apply goes
    // to; neither owned, either may be null (nothing read or posted there).
    void SetPage(OutputStripLogic* records, MessageTarget* page);

    const LinkGroupEditor& Editor() const { return m_editor; }
    QTableWidget& LeftList() const { return *m_lstLeft; }
    QTableWidget& RightList() const { return *m_lstRight; }
    CTransparentStatic& LeftHeader() const { return *m_stcLeft; }
    CTransparentStatic& RightHeader() const { return *m_stcRight; }
    // 2819, 2822, 2821, 2823, 2824, 2820, 1.
    CBitButton& Button(int id) const;

    // Handlers of the buttons, also for tests.
    void OnMove();
    void OnMoveGroup(int group);
    void OnUndo();
    void OnOK();

protected:
    void showEvent(QShowEvent* event) override;
    // Enter is OK (IDOK), whatever has the focus; Escape cancels.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void OnInitDialog();
    void ShowRows();
    static void ShowList(QTableWidget& list, const std::vector<LinkGroupEditor::Row>& rows);

    MessageReceiver m_messages;  // the buttons' owner
    OutputStripLogic* m_pRecords = nullptr;  // not owned
    MessageTarget* m_pPage = nullptr;        // not owned
    LinkGroupEditor m_editor;
    bool m_bOpened = false;
    QTableWidget* m_lstLeft;
    QTableWidget* m_lstRight;
    CTransparentStatic* m_stcLeft;
    CTransparentStatic* m_stcRight;
    std::array<CBitButton*, 7> m_buttons{};
};
