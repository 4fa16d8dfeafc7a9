// A skinned control shows its disabled face only when it was disabled
// itself: under a disabled ancestor it keeps its face and takes no input.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <functional>
#include <memory>

#include "ControlPageTest.h"
#include "SendMouse.h"
#include "controls/BitButton.h"
#include "controls/ButtonRadio.h"
#include "controls/ComBoxBtn.h"
#include "controls/ControlMessages.h"
#include "controls/DropWnd.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SpinBtn.h"
#include "controls/SxGroupBox.h"

namespace {

using DisabledLook = ControlPageTest;

// A name for SCOPED_TRACE and a factory that builds one configured control under holder, so each
// kind of control is made fresh in the loop.
struct LookCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(PageStub&, QWidget&)> make;
};

// Each factory gives its control text or bitmaps, so the enabled face has content that a disabled
// face can differ from.
const LookCase kCases[] = {
    {"bit button",
     [](PageStub& page, QWidget& holder) {
         auto button = std::make_unique<CBitButton>(&page, 2819, &holder);
         button->SetBitmaps(1220, 1218, 1219, 1219, 1219, 1220);
         button->setText(QStringLiteral("CH"));
         return button;
     }},
    {"list button",
     [](PageStub& page, QWidget& holder) {
         auto combo = std::make_unique<CComBoxBtn>(&page, 2824, &holder);
         combo->SetBitmaps(701, 702);
         combo->setText(QStringLiteral("24dB/Oct"));
         return combo;
     }},
    {"spin button",
     [](PageStub&, QWidget& holder) {
         auto spin = std::make_unique<CSpinBtn>(2830, &holder);
         spin->SetText(QStringLiteral("In"));
         return spin;
     }},
    {"group box",
     [](PageStub&, QWidget& holder) {
         auto box = std::make_unique<CSxGroupBox>(&holder, BS_GROUPBOX);
         box->SetCaption(QStringLiteral("Update File"), false);
         return box;
     }},
    {"spin arrows",
     [](PageStub& page, QWidget& holder) { return std::make_unique<CNumSpin>(&page, 2831, &holder); }},
    {"radio button",
     [](PageStub& page, QWidget& holder) {
         auto radio = std::make_unique<CButtonRadio>(&page, 1798, &holder);
         radio->setText(QStringLiteral("USB"));
         return radio;
     }},
    {"number edit",  // shows its text grey only when disabled itself
     [](PageStub& page, QWidget& holder) {
         auto edit = std::make_unique<CNumEdit>(&page, 2818, &holder);
         edit->setText(QStringLiteral("100"));
         return edit;
     }},
};

}  // namespace

TEST_F(DisabledLook, OnlyAControlDisabledItselfShowsItsDisabledFace) {
    // The holder sits between the window and each control, so disabling it disables the control
    // through an ancestor without touching the control's own flag.
    QWidget holder(&window);
    holder.setGeometry(0, 0, 120, 40);
    ShowPage();
    for (const LookCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The unique_ptr destroys each control at the end of its pass, before the next kind is
        // made under the same holder.
        std::unique_ptr<QWidget> control = c.make(page, holder);
        control->setGeometry(10, 5, 90, 26);
        if (dynamic_cast<SkinButton*>(control.get())) {
            control->resize(control->sizeHint());  // a skin button takes its image's size
        }
        control->show();
        const QImage enabled = control->grab().toImage();

        // In Qt, disabling an ancestor makes isEnabled false for every child.
        holder.setEnabled(false);
        EXPECT_FALSE(control->isEnabled());
        EXPECT_TRUE(control->grab().toImage() == enabled) << "the face stays under a disabled parent";
        // The records are cleared so that any message the clicks produce would show up.
        page.records.clear();
        SendMouse(control.get(), QEvent::MouseButtonPress, QPoint(12, 12));
        SendMouse(control.get(), QEvent::MouseButtonRelease, QPoint(12, 12), Qt::LeftButton,
                  Qt::NoButton);
        EXPECT_TRUE(page.records.empty()) << "no input reaches it";
        holder.setEnabled(true);

        control->setEnabled(false);
        EXPECT_FALSE(control->grab().toImage() == enabled) << "disabled itself: its disabled face";
        // Qt keeps a child that was disabled explicitly still disabled when its parent is enabled
        // again, and this checks that the control follows that rule.
        holder.setEnabled(false);
        holder.setEnabled(true);
        EXPECT_FALSE(control->isEnabled()) << "stays disabled when the parent comes back";
        control->setEnabled(true);
        // Once enabled again, the face must match the first grab pixel for pixel.
        EXPECT_TRUE(control->grab().toImage() == enabled);
    }
}
