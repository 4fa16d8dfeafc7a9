// A setter given the value a control already holds repaints nothing and
// tells nobody; the same setter given another value repaints (which also
// shows that the paints are seen at all).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PageStub.h"
#include "controls/BaseTabCtrl.h"
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/ButtonRadio.h"
#include "controls/ColorListCtrl.h"
#include "controls/ComBoxBtn.h"
#include "controls/DropListBox.h"
#include "controls/DropWnd.h"
#include "controls/FontStatic.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/HyLink.h"
#include "controls/ListCtrlCl.h"
#include "controls/MuteStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SpinBtn.h"
#include "controls/SxGroupBox.h"
#include "controls/TransparentStatic.h"
#include "controls/XPButton.h"
#include "controls/xSkinButton.h"
#include "tests/support/PaintCounter.h"

namespace {

// One control as a page has set it up, and a setter called with what it
// holds and with something else.
struct Probe {
    // Item views paint into their viewport, so the list cases point this at the viewport rather
    // than the control.
    QWidget* painted;  // where the repaint would land
    // Passes values make has already put in place, so neither a paint nor an owner message may
    // follow.
    std::function<void()> repeat;
    // Must alter something visible; the test fails unless at least one paint follows.
    std::function<void()> change;
};

struct Case {
    // Shown through SCOPED_TRACE, so a failure names the case it came from.
    std::string name;
    // Builds the control under page, with owner receiving its messages, and returns what to probe.
    std::function<Probe(QWidget* page, PageStub* owner)> make;
};

// A control of type W built by make, probed by two calls on it.
template <typename W>
Case Setter(std::string name, std::function<W*(QWidget*, PageStub*)> make,
            std::function<void(W&)> repeat, std::function<void(W&)> change) {
    // make, repeat and change are captured by value, so the Case stays usable after Setter
    // returns; each call of the outer lambda builds a fresh control.
    return {std::move(name), [=](QWidget* page, PageStub* owner) {
                W* w = make(page, owner);
                // Binds the typed setters to this one control, giving the untyped calls that Probe
                // holds.
                return Probe{w, [=] { repeat(*w); }, [=] { change(*w); }};
            }};
}

template <typename W>
W* Placed(W* w) {
    // The same 120x60 box at (10, 10) inside the 200x120 page keeps every control fully on screen,
    // where it can be painted.
    w->setGeometry(10, 10, 120, 60);
    return w;
}

CBaseTabCtrl* Tabs(QWidget* page, PageStub*) {
    // Two tabs and a dark blue background; the background case repeats dark blue and changes to
    // dark red.
    auto* tabs = Placed(new CBaseTabCtrl(0, page));
    tabs->InsertItem(0, QStringLiteral("one"));
    tabs->InsertItem(1, QStringLiteral("two"));
    tabs->SetBkgndColor(Qt::darkBlue);
    return tabs;
}

CBitButton* BitButton(QWidget* page, PageStub* owner) {
    auto* button = Placed(new CBitButton(owner, 2819, page));
    // The same six ids are passed again by the button bitmaps repeat; the change passes a
    // different set of three.
    button->SetBitmaps(1220, 1218, 1219, 1219, 1219, 1220);
    return button;
}

CBitmapSlider* Fader(QWidget* page, PageStub* owner) {
    // Range 0 to 240, the channel bitmaps, disabled thumb 612 and value 200 set here are what the
    // range, channel, disabled thumb and value cases repeat.
    auto* fader = Placed(new CBitmapSlider(owner, 4004, page));
    fader->SetBitmapChannel(357, 357);
    fader->SetBitmapThumb(358, 282, true);
    fader->SetDisabledThumb(612);
    fader->SetRange(0, 240);
    fader->SetValueKind(ValueKind::kEqGain);
    fader->SetValue(200);
    return fader;
}

CComBoxBtn* Combo(QWidget* page, PageStub* owner) {
    auto* combo = Placed(new CComBoxBtn(owner, 2824, page));
    combo->SetBitmaps(701, 702);
    combo->CreateDropList(2815);
    for (const char* unit : {"ms", "cm", "inch"}) {
        combo->AddString(QString::fromLatin1(unit));
    }
    // Index 1 ("cm") is what the selection case repeats; its change picks index 2 ("inch").
    combo->SetCurSel(1);
    return combo;
}

CNumEdit* Edit(QWidget* page, PageStub* owner) {
    auto* edit = Placed(new CNumEdit(owner, 2818, page));
    // Scale, offset, range, kind and value 300 set here are what the edit value and kind cases
    // repeat; the value change goes to 310.
    edit->SetScale(0.1);
    edit->SetOffset(60.0);
    edit->SetRange(0, 600);
    edit->SetKind(ValueKind::kLevel, "");
    edit->SetValue(300);
    edit->CreateSpinButton(4016);
    return edit;
}

template <typename W>
W* Plain(QWidget* page, PageStub*) {
    // A placed control with no owner, used where the repeat passes values a freshly built control
    // must already hold.
    return Placed(new W(page));
}

std::vector<Case> Cases() {
    using B = CBitButton;
    using F = CBitmapSlider;
    using E = CNumEdit;
    // Entries written in braces instead of through Setter build a Probe by hand, since what they
    // paint is a viewport or the setter belongs to a second object.
    return {
        Setter<CBaseTabCtrl>(
            "tab background", Tabs, [](auto& t) { t.SetBkgndColor(Qt::darkBlue); },
            [](auto& t) { t.SetBkgndColor(Qt::darkRed); }),
        Setter<CBaseTabCtrl>(
            "tab selection", Tabs, [](auto& t) { t.SetCurSel(0); },
            [](auto& t) { t.SetCurSel(1); }),
        Setter<CBaseTabCtrl>(
            "tab size", Tabs, [](auto& t) { t.SetItemSize(QSize(0, 0)); },
            [](auto& t) { t.SetItemSize(QSize(40, 20)); }),
        Setter<B>(
            "button bitmaps", BitButton,
            [](B& b) { b.SetBitmaps(1220, 1218, 1219, 1219, 1219, 1220); },
            [](B& b) { b.SetBitmaps(1219, 1218, 1220); }),
        Setter<B>(
            "button checked bitmap",
            [](QWidget* page, PageStub* owner) {
                B* button = BitButton(page, owner);
                // Set here so the repeat passes the same id and the change a different one.
                button->SetCheckedBitmap(1219);
                return button;
            },
            [](B& b) { b.SetCheckedBitmap(1219); }, [](B& b) { b.SetCheckedBitmap(1220); }),
        Setter<B>(
            "button disabled bitmaps", BitButton, [](B& b) { b.SetDisabledBitmaps(0, 0); },
            [](B& b) {
                // The change also disables the button, so the disabled bitmaps are the ones it
                // shows.
                b.setEnabled(false);
                b.SetDisabledBitmaps(1220, 1219);
            }),
        Setter<B>(
            "button check", BitButton, [](B& b) { b.SetCheck(0); }, [](B& b) { b.SetCheck(1); }),
        Setter<B>(
            "button hover", BitButton, [](B& b) { b.SetHover(0); }, [](B& b) { b.SetHover(1); }),
        Setter<CBtnPng>(
            "png button turn",
            [](QWidget* page, PageStub* owner) {
                auto* button = Placed(new CBtnPng(owner, 4101, page));
                button->LoadPngImages(676, 677, 678);
                return button;
            },
            [](auto& b) { b.SetRotateFlip(0); }, [](auto& b) { b.SetRotateFlip(2); }),
        Setter<CButtonRadio>(
            "radio check",
            [](QWidget* page, PageStub* owner) {
                auto* radio = Placed(new CButtonRadio(owner, 1001, page));
                radio->setText(QStringLiteral("USB"));
                return radio;
            },
            [](auto& r) { r.SetCheck(0); }, [](auto& r) { r.SetCheck(1); }),
        Setter<F>(
            "fader position", Fader, [](F& f) { f.SetPos(120); }, [](F& f) { f.SetPos(100); }),
        Setter<F>(
            "fader focus frame option", Fader, [](F& f) { f.SetDrawFocusRect(true, true); },
            [](F& f) { f.SetDrawFocusRect(false, true); }),
        Setter<F>(
            "fader value", Fader, [](F& f) { f.SetValue(200); }, [](F& f) { f.SetValue(100); }),
        Setter<F>(
            "fader range", Fader, [](F& f) { f.SetRange(0, 240, true); },
            [](F& f) { f.SetRange(0, 120, true); }),
        Setter<F>(
            "fader enabled", Fader, [](F& f) { f.Enable(true); }, [](F& f) { f.Enable(false); }),
        Setter<F>(
            "fader focus mark", Fader, [](F& f) { f.SetFocusMark(0); },
            [](F& f) { f.SetFocusMark(1); }),
        Setter<F>(
            "fader channel", Fader, [](F& f) { f.SetBitmapChannel(357, 357); },
            [](F& f) { f.SetBitmapChannel(357, 0); }),
        Setter<F>(
            "fader disabled thumb", Fader, [](F& f) { f.SetDisabledThumb(612); },
            [](F& f) {
                // As with the button, the fader is disabled so the disabled thumb is on show.
                f.Enable(false);
                f.SetDisabledThumb(358);
            }),
        Setter<CComBoxBtn>(
            "combo faces", Combo, [](auto& c) { c.SetBitmaps(701, 702); },
            [](auto& c) { c.SetBitmaps(702, 701); }),
        Setter<CComBoxBtn>(
            "combo selection", Combo, [](auto& c) { c.SetCurSel(1); },
            [](auto& c) { c.SetCurSel(2); }),
        Setter<CComBoxBtn>(
            "combo highlight", Combo, [](auto& c) { c.SetHighlight(0); },
            [](auto& c) { c.SetHighlight(1); }),
        {"drop list colours",
         [](QWidget* page, PageStub*) {
             auto* list = Placed(new CDropListBox(page));
             list->AddString(QStringLiteral("ms"));
             // Reads the current background and highlight, so the repeat gives back exactly what
             // the list holds, whatever its defaults are.
             const QColor back = list->Background();
             const QColor lit = list->Highlight();
             return Probe{list->viewport(),
                          [=] {
                              list->SetBkColor(back);
                              list->SetHighlightColor(lit);
                          },
                          [=] { list->SetBkColor(Qt::black); }};
         }},
        Setter<CFontStatic>(
            "label text",
            [](QWidget* page, PageStub*) {
                auto* label = Placed(new CFontStatic(page));
                label->SetText(QStringLiteral("63Hz"));
                label->SetBkColor(Qt::black);
                return label;
            },
            [](auto& l) {
                // Besides the text and background from make, the repeat passes text colour, font
                // size and style, which for the test to pass must match what the label already
                // holds.
                l.SetText(QStringLiteral("63Hz"));
                l.SetTextColor(QColor(Qt::black));
                l.SetBkColor(Qt::black);
                l.SetFontSize(14);
                l.SetFontStyle({}, 14, QColor(Qt::black), 0x21);
            },
            [](auto& l) { l.SetText(QStringLiteral("80Hz")); }),
        Setter<CGradientProgressCtrl>(
            "progress",
            [](QWidget* page, PageStub*) {
                auto* bar = Placed(new CGradientProgressCtrl(page));
                bar->SetRange(0, 100);
                bar->SetPos(30);
                return bar;
            },
            [](auto& b) {
                // Horizontal is passed as though it were the current orientation; only the
                // position change to 60 must repaint.
                b.SetPos(30);
                b.SetVertical(false);
            },
            [](auto& b) { b.SetPos(60); }),
        Setter<CGradientProgressCtrl>(
            "progress range", Plain<CGradientProgressCtrl>, [](auto& b) { b.SetRange(0, 100); },
            [](auto& b) { b.SetRange(0, 50); }),
        Setter<CMuteStatic>(
            "mute label", Plain<CMuteStatic>,
            [](auto& m) {
                // The whole repeat runs on a plain mute label, so state 1, these texts and this
                // font must equal a new label's own; the change to state 0 must repaint.
                m.SetState(1);
                m.SetTexts(QStringLiteral("On"), QStringLiteral("OFF"));
                m.SetTextFont(16, 900);
            },
            [](auto& m) { m.SetState(0); }),
        Setter<E>(
            "edit value", Edit, [](E& e) { e.SetValue(300); }, [](E& e) { e.SetValue(310); }),
        Setter<E>(
            "edit kind", Edit, [](E& e) { e.SetKind(ValueKind::kLevel, ""); },
            [](E& e) { e.SetKind(ValueKind::kLevelDbu, ""); }),
        Setter<E>(
            "edit focus mark", Edit, [](E& e) { e.SetFocusMark(e.FocusMark()); },
            [](E& e) { e.SetFocusMark(e.FocusMark() ? 0 : 1); }),
        Setter<E>(
            "edit read-only", Edit, [](E& e) { e.SetReadOnlyMode(0); },
            [](E& e) { e.SetReadOnlyMode(1); }),
        Setter<E>(
            "edit column", Edit, [](E& e) { e.SetCurrentColumn(true); },
            [](E& e) { e.SetCurrentColumn(false); }),
        {"spin position",
         [](QWidget* page, PageStub* owner) {
             CNumEdit* edit = Edit(page, owner);
             // The spin is neither placed nor probed itself: painted is its buddy edit, so moving
             // to 200 must repaint the edit, while 300, the position set here and the edit's
             // value, must not.
             auto* spin = new CNumSpin(owner, 4013, page);
             spin->SetBuddy(edit);
             spin->SetRange(0, 600);
             spin->SetPos(300);
             return Probe{edit, [=] { spin->SetPos(300); }, [=] { spin->SetPos(200); }};
         }},
        Setter<CSpinBtn>(
            "step button",
            [](QWidget* page, PageStub*) {
                // Built without an owner or a Placed box; only the id and the page are given.
                auto* button = new CSpinBtn(4016, page);
                button->SetBitmaps(804, 805, 806, 807);
                button->SetText(QStringLiteral("1.000"));
                return button;
            },
            [](auto& b) {
                b.SetActive(0);
                b.SetText(QStringLiteral("1.000"));
            },
            [](auto& b) { b.SetActive(1); }),
        Setter<CSxGroupBox>(
            "group box",
            [](QWidget* page, PageStub*) {
                auto* box = Placed(new CSxGroupBox(page));
                box->SetCaption(QStringLiteral("Hex"), false);
                return box;
            },
            [](auto& b) {
                b.SetCaption(QStringLiteral("Hex"), true);
                b.SetTextColor(QColor(Qt::black), true);
                // Default-constructed QColor values are invalid colours, passed here as the border
                // colours the box is expected to hold already.
                b.SetBorderColors(QColor(), QColor(), true);
            },
            [](auto& b) { b.SetCaption(QStringLiteral("File"), true); }),
        Setter<CTransparentStatic>(
            "transparent label",
            [](QWidget* page, PageStub*) {
                auto* label = Placed(new CTransparentStatic(page));
                label->SetText(QStringLiteral("V1.0"));
                return label;
            },
            [](auto& l) {
                l.SetText(QStringLiteral("V1.0"));
                l.SetTextColor(QColor(Qt::black));
                l.SetStyle(0);
            },
            [](auto& l) { l.SetTextColor(QColor(Qt::red)); }),
        Setter<CXPButton>(
            "xp button",
            [](QWidget* page, PageStub* owner) {
                auto* button = Placed(new CXPButton(owner, 5320, page));
                // The repeat passes these same six ids along with the check, look and mark values.
                button->SetBitmaps(8832, 8833, 8833, 8830, 8831, 8831);
                return button;
            },
            [](auto& b) {
                b.SetBitmaps(8832, 8833, 8833, 8830, 8831, 8831);
                b.SetCheck(1);
                b.SetDisabledLook(0);
                b.SetMark(0);
            },
            [](auto& b) { b.SetCheck(0); }),
        Setter<CxSkinButton>(
            "skinned check box",
            [](QWidget* page, PageStub* owner) {
                auto* button = Placed(new CxSkinButton(owner, 1781, 3, page));
                button->setText(QStringLiteral("Lock"));
                return button;
            },
            [](auto& b) { b.SetCheck(0); }, [](auto& b) { b.SetCheck(1); }),
        Setter<CHyLink>(
            "hyperlink text",
            [](QWidget* page, PageStub*) {
                // The callback accepts every string; only the text matters here, repeated as "www"
                // and changed to "web".
                auto* link = Placed(new CHyLink([](const std::string&) { return true; }, page));
                link->SetText(QStringLiteral("www"));
                return link;
            },
            [](auto& l) { l.SetText(QStringLiteral("www")); },
            [](auto& l) { l.SetText(QStringLiteral("web")); }),
        {"list cell colours",
         [](QWidget* page, PageStub*) {
             auto* list = Placed(new CListCtrlCl(page));
             list->InsertColumn(0, QStringLiteral("No."), 0, 60);
             list->InsertItem(0, QStringLiteral("1"));
             // Cell (0, 0) gets a red background and white text; the repeat sets both again, while
             // the change turns the background blue.
             list->SetCellBkColor(0, 0, Qt::red);
             list->SetCellTextColor(0, 0, Qt::white);
             return Probe{list->viewport(),
                          [=] {
                              list->SetCellBkColor(0, 0, Qt::red);
                              list->SetCellTextColor(0, 0, Qt::white);
                          },
                          [=] { list->SetCellBkColor(0, 0, Qt::blue); }};
         }},
        {"coloured list item",
         [](QWidget* page, PageStub*) {
             auto* list = Placed(new CColorListCtrl(page));
             list->InsertColumn(0, QStringLiteral("No."), 60);
             list->InsertItem(0, QStringLiteral("1"));
             // The same colours are passed again by the repeat; the change alters only the last
             // colour.
             list->SetItemColor(0, 0, Qt::white, Qt::red);
             return Probe{list->viewport(), [=] { list->SetItemColor(0, 0, Qt::white, Qt::red); },
                          [=] { list->SetItemColor(0, 0, Qt::white, Qt::blue); }};
         }},
    };
}

// Lets every queued repaint and posted message run.
void Settle() {
    // One processEvents call may leave events posted while it ran, such as a repaint queued by a
    // handler, so three passes let those follow-ups run as well.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

TEST(RepeatedSetters, RepaintNothingAndTellNobody) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A fresh owner and page for each case, so no records or widgets carry over from the case
        // before.
        PageStub owner;
        QWidget page;
        page.resize(200, 120);
        // Built before the page is shown, so the first paints come before counting starts.
        const Probe probe = c.make(&page, &owner);
        page.show();
        // Without waiting for exposure, the first paints could arrive late and be counted against
        // the repeat.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        Settle();
        PaintCounter paints;
        // Installed only after Settle has drained the first paints, so any paint it counts comes
        // from the probe's calls.
        probe.painted->installEventFilter(&paints);
        // Drops the messages from building and showing the page, so only the repeat's own messages
        // remain to be checked.
        owner.records.clear();

        probe.repeat();
        Settle();
        EXPECT_EQ(paints.paints, 0);
        EXPECT_TRUE(owner.records.empty());

        // The same counter carries on, so a count above zero can only come from the change.
        probe.change();
        Settle();
        EXPECT_GT(paints.paints, 0) << "a change repaints";
    }
}

}  // namespace
