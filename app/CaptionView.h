#pragma once

#include <QPixmap>
#include <QWidget>

#include "platform/qt/MessageReceiver.h"

class CxSkinButton;
class MessageTarget;

// The start page: it fills the child frame and shows two buttons, "Mode 1"
// and "Mode 2", that switch the main frame into device mode 1 or 2 (each
// makes a fresh main view). The buttons keep the plain look (button face,
// black caption, red under the pointer); the page paints its picture, which
// nothing loads, so the buttons are all it shows. GUI thread only.
class CCaptionView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kIdMode2 = 1837;
    static constexpr int kIdMode1 = 1781;

    // frame: the main frame's receiver, which the buttons' commands are
    // sent to.
    explicit CCaptionView(MessageTarget& frame, QWidget* parent = nullptr);

    CxSkinButton& Button(int id) const;
    // A button's click: the frame's device-mode command, handled at once.
    void OnCommand(int id);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MessageTarget& m_frame;
    MessageReceiver m_receiver;  // the buttons' owner
    CxSkinButton* m_btnMode2;
    CxSkinButton* m_btnMode1;
    QPixmap m_bitmap;
};
