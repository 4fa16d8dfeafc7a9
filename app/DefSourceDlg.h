#pragma once

#include <QDialog>

#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ResourceStore.h"

class CComBoxBtn;
class CSendHub;
class CTransparentStatic;

// The boot-default source: a prompt and a list of the three sources the
// device can select when it powers up (Hi.Level, AUX, S/PDIF). A pick that
// changes byte 1 of the option block stores it and sends the block; the
// dialog stays open until its close box or Escape. The main view's own boot
// source list keeps its choice elsewhere (option byte 4).
class CDefSourceDlg : public QDialog {
    Q_OBJECT

public:
    // Control ids and the list's notification id.
    static constexpr int kIdLabel = 2898;
    static constexpr int kIdSourceList = 2819;
    static constexpr int kListId = 36941;

    // The background in the dialog's size (202 x 76 units of Arial 7), and
    // the list's faces.
    static constexpr ArtNeed kArt[] = {{ResKind::Bitmap, 1260, 253, 95},
                                       {ResKind::Bitmap, 701, 75, 19},
                                       {ResKind::Bitmap, 702, 75, 19}};

    explicit CDefSourceDlg(CSendHub& hub, QWidget* parent = nullptr);

    CTransparentStatic& Label() const { return *m_label; }
    CComBoxBtn& SourceList() const { return *m_list; }

    // A pick in a list: the item's source stored and sent when it changed.
    void OnComboSelect(int listId, int item);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnInitDialog();

    CSendHub& m_hub;
    MessageReceiver m_messages;  // the list's owner
    CTransparentStatic* m_label;
    CComBoxBtn* m_list;
};

// The settings menu's boot-default source command: the dialog, modal.
int RunBootSourceDialog(CSendHub& hub, QWidget* parent = nullptr);
