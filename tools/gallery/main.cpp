// gallery [--shot FILE.png]: one window with every skinned control in each of
// its states, over the main view's background. With --shot it saves the window
// (with the open drop list) once painted, and exits.
// gallery --page NAME | --dialog NAME [--chinese] [--shot FILE.png]: one page
// or dialog of the program alone, at its size (GalleryRegistry).
// gallery --list: the names of those pages and dialogs ("page NAME",
// "dialog NAME"), one a line. gallery --help: the options (GalleryOptions).
// A shot says on stdout what it wrote (ShotFile).
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/ButtonRadio.h"
#include "controls/ComBoxBtn.h"
#include "controls/DropListBox.h"
#include "controls/DropWnd.h"
#include "controls/Show_Link.h"
#include "controls/SxGroupBox.h"
#include "controls/ValueKind.h"
#include "controls/XPButton.h"
#include "platform/core/TextTable.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/ResourceStore.h"
#include "tools/gallery/GalleryOptions.h"
#include "tools/gallery/GalleryView.h"
#include "tools/gallery/ShotFile.h"

namespace {

// Height of every state caption under a control. Row::Add gives each caption this one height
// whatever its text, with word wrap on, so the captions of a row line up.
constexpr int kCaptionHeight = 28;

// The page behind all the controls. Each paint draws the store's bitmap 284 at the top-left corner
// at its own size, and every control and caption is a child laid over it.
class Backdrop : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).drawPixmap(0, 0, ResourceStore::Instance().Bitmap(284));
    }
};

// Places controls left to right, each with its state written under it.
class Row {
public:
    // The heading sits at the row's y. Its controls go 24 pixels lower (see Add), and the first
    // column starts at x 24, in line with the heading.
    Row(QWidget* page, int y, const QString& title) : m_page(page), m_y(y) {
        auto* heading = new QLabel(title, page);
        heading->setStyleSheet(QStringLiteral("color: #35C2E8;"));
        heading->setFont(ArialFont(15, 700));
        heading->setGeometry(24, y, 200, 20);
        m_x = 24;
    }
    // Places an already built, parented and sized control at the current column and returns it, so
    // the caller can set one more state on it. Its width and height are read here, so sizing must
    // come before the call. The caption sits 4 pixels under the control and is max(width, 76) + 6
    // wide. The next column starts max(width, 76) + 18 further right. For example, a 40-pixel
    // control gets an 82-pixel caption and moves the column on by 94.
    template <class W>
    W* Add(W* control, const QString& state) {
        control->move(m_x, m_y + 24);
        control->show();
        auto* caption = new QLabel(state, m_page);
        caption->setStyleSheet(QStringLiteral("color: #B8C0CC;"));
        caption->setFont(ArialFont(11));
        caption->setWordWrap(true);
        const int width = std::max(control->width(), 76);
        caption->setGeometry(m_x, m_y + 28 + control->height(), width + 6, kCaptionHeight);
        m_x += width + 18;
        return control;
    }
    // Widens the gap before the next control. It is used to set groups of one row apart.
    void Skip(int pixels) { m_x += pixels; }

private:
    QWidget* m_page;
    int m_y;
    int m_x;
};

// Sends a left-button press at (4, 4) in the widget's own coordinates straight to the widget, and
// no release follows. The global point comes from the widget's present place, so the call must
// come after Row::Add has moved it.
void Press(QWidget* w) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), w->mapToGlobal(QPointF(4, 4)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// A button-less move at the same point. It gives a control that tracks the pointer from mouse
// events its hovered state without a real pointer.
void Hover(QWidget* w) {
    QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), w->mapToGlobal(QPointF(4, 4)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// The page with the open popup drawn where it stands over it.
bool SaveShot(QWidget& page, QWidget& popup, const QString& path) {
    // The page's grab does not hold the popup. The popup is grabbed on its own and painted at its
    // global top-left, mapped into page coordinates. The file is then written at the page's size.
    QPixmap shot = page.grab();
    QPainter(&shot).drawPixmap(page.mapFromGlobal(popup.mapToGlobal(QPoint(0, 0))), popup.grab());
    return SaveShotFile(shot, page.size(), path);
}

// The arguments without the program's name. min(argc, 1) keeps the range empty, instead of
// starting past the end, when argc is 0.
std::vector<std::string> Words(int argc, char** argv) {
    return {argv + std::min(argc, 1), argv + argc};
}

}  // namespace

int main(int argc, char** argv) {
    // The help and the list need no display. Qt's own options are not known
    // here yet: only the words Qt leaves are judged.
    const GalleryOptions early = GalleryOptions::Parse(Words(argc, argv));
    // early.error is not acted on here: an option meant for Qt would look unknown until
    // QApplication has taken it out.
    if (early.help) {
        std::fputs(GalleryOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (early.list) {
        return ListGalleryViews();
    }
    QApplication app(argc, argv);
    const GalleryOptions options = GalleryOptions::Parse(Words(argc, argv));
    // A wrong option ends the program with status 2 before any window is made.
    if (!options.error.empty()) {
        std::fprintf(stderr, "gallery: %s (gallery --help lists the options)\n",
                     options.error.c_str());
        return 2;
    }
    // Empty when no --shot was given. The gallery then stays open until it is closed.
    const QString shot = QString::fromLocal8Bit(options.shot);
    // A named page or dialog is handed over whole, and its status becomes the program's. The
    // control window below is built only when no kind was named.
    if (!options.kind.empty()) {
        return RunGalleryView(QString::fromLocal8Bit(options.kind),
                              QString::fromLocal8Bit(options.name), options.chinese, shot);
    }
    CreateProgramFonts();
    // Set for the whole window, so a control that chooses its pictures by language takes its
    // Chinese set, as the PNG row relies on.
    g_bChinese = true;
    MessageReceiver owner;  // takes the notifications; none is handled
    Backdrop page;
    // The rows below sit at y 70, 250, 350, 440, 525 and 615, and the update-dialog block at x
    // 760. All of them must fit inside this fixed size.
    page.setFixedSize(1282, 732);
    page.setWindowTitle(QStringLiteral("Skinned controls"));

    // Faders: the master level fader and the input-mix row fader.
    Row faders(&page, 70, QStringLiteral("Faders"));
    // Each call builds a new fader with the same setup (range 0..66, value 54). Only the state set
    // on the returned pointer differs between the three.
    const auto master = [&](const QString& state) {
        auto* fader = new CBitmapSlider(&owner, 2570, &page);
        fader->SetBitmapChannel(357, 357);
        fader->SetBitmapThumb(358, 282, true);
        fader->SetDisabledThumb(612);
        fader->SetRange(0, 66);
        fader->SetMargin(33, -1, 1, 1);
        fader->SetValue(54);  // -6 dB
        return faders.Add(fader, state);
    };
    master(QStringLiteral("master, normal"));
    // The focus mark is set after Add, on the placed control.
    master(QStringLiteral("focused: active thumb"))->SetFocusMark(1);
    master(QStringLiteral("disabled"))->Enable(false);
    // lit chooses which of two picture sets the channel and thumb use. Every one of these faders
    // is horizontal, with range 0..100, and level is its value.
    const auto mix = [&](bool lit, int level, const QString& state) {
        auto* fader = new CBitmapSlider(&owner, 2837, &page);
        fader->SetBitmapChannel(lit ? 1182 : 1096, lit ? 1182 : 1096);
        fader->SetBitmapThumb(lit ? 1099 : 1192, lit ? 1100 : 1192);
        fader->SetValueKind(ValueKind::kMixLevel);
        fader->SetVertical(false);
        fader->SetRange(0, 100);
        fader->SetMargin(2, 2, 1, 2);
        fader->SetValue(level);
        return faders.Add(fader, state);
    };
    // Sets the mix-row faders apart from the master ones.
    faders.Skip(20);
    mix(false, 0, QStringLiteral("mix row, 0"));
    mix(false, 60, QStringLiteral("mix row, 60"));
    mix(true, 100, QStringLiteral("current output, 100"));
    mix(true, 35, QStringLiteral("current output, focused"))->SetFocusMark(1);

    // Bitmap buttons: the mix-row key, plain and lit, and captions.
    Row bits(&page, 250, QStringLiteral("Bitmap buttons"));
    // lit chooses between two six-picture sets. Hover and the press are applied only after Add has
    // shown and placed the button, because Press maps its point through the button's current
    // position.
    const auto key = [&](bool lit, bool check, int hover, bool press, const QString& state) {
        auto* button = new CBitButton(&owner, 2819, &page);
        if (lit) {
            button->SetBitmaps(1223, 1221, 1222, 1222, 1222, 1223);
        } else {
            button->SetBitmaps(1220, 1218, 1219, 1219, 1219, 1220);
        }
        button->SetCheck(check);
        bits.Add(button, state);
        button->SetHover(hover);
        if (press) {
            Press(button);
        }
        return button;
    };
    key(false, false, 0, false, QStringLiteral("off"));
    key(false, false, 1, false, QStringLiteral("off, hover"));
    key(false, false, 1, true, QStringLiteral("off, pressed"));
    key(false, true, 0, false, QStringLiteral("on"));
    key(false, true, 1, true, QStringLiteral("on, pressed"));
    key(true, false, 0, false, QStringLiteral("lit, off"));
    key(true, false, 1, false, QStringLiteral("lit, hover"));
    key(true, true, 0, false, QStringLiteral("lit, on"));
    // Captioned buttons share one three-picture set and six text colours. hover and enabled are
    // the only states that vary, besides the changes made on the returned pointer.
    const auto captioned = [&](const QString& text, bool enabled, int hover, const QString& state) {
        auto* button = new CBitButton(&owner, 2770, &page);
        button->SetBitmaps(701, 702, 702);
        button->setText(text);
        button->setFont(ArialFont(13));
        button->SetTextColors(QColor(0xDC, 0xDC, 0xDC), QColor(0x00, 0x66, 0xFF),
                              QColor(0x00, 0x66, 0xFF), Qt::white, Qt::white, Qt::white);
        button->SetDisabledTextColor(QColor(0xD2, 0xD2, 0xD2));
        button->setEnabled(enabled);
        bits.Add(button, state);
        button->SetHover(hover);
        return button;
    };
    bits.Skip(10);
    captioned(QStringLiteral("Preset 1"), true, 0, QStringLiteral("caption"));
    captioned(QStringLiteral("Preset 1"), true, 1, QStringLiteral("caption, hover"));
    // The disabled caption gets its own pictures, left alignment and an 8-pixel indent, all set
    // after Add on the returned button.
    auto* name =
        captioned(QStringLiteral("My car"), false, 0, QStringLiteral("disabled, left, indent"));
    name->SetDisabledBitmaps(701, 701);
    name->SetDisabledTextFormat(DT_LEFT);
    name->SetDisabledTextIndent(8);
    // Both disabled pictures are set to 0; the caption calls this state "no image".
    captioned(QStringLiteral("No image"), false, 0, QStringLiteral("disabled, no image"))
        ->SetDisabledBitmaps(0, 0);

    // PNG buttons: the input-mode key in both languages, over the page.
    Row pngs(&page, 350, QStringLiteral("PNG buttons"));
    // Only the chinese calls load the alternate set. Since g_bChinese is true, those buttons show
    // it and the others show their single set. State is set before Add, and hover after it.
    const auto mode = [&](bool chinese, bool check, int hover, bool enabled, const QString& state) {
        auto* button = new CBtnPng(&owner, 2704, &page);
        if (chinese) {
            button->LoadAltPngImages(4451, 4452, 4453, 4453, 4453, 4453);
        }
        button->LoadPngImages(676, 677, 678);
        button->LoadCheckedPngImages(678, 678, 678);
        button->SetCheck(check);
        button->setEnabled(enabled);
        pngs.Add(button, state);
        button->SetHover(hover);
        return button;
    };
    mode(false, false, 0, true, QStringLiteral("normal"));
    mode(false, false, 1, true, QStringLiteral("hover"));
    mode(false, true, 0, true, QStringLiteral("checked"));
    mode(false, false, 0, false, QStringLiteral("disabled: dimmed"));
    pngs.Skip(20);
    // The gallery runs in Chinese: buttons with a Chinese set show it, the
    // others keep their one set.
    mode(true, false, 0, true, QStringLiteral("Chinese set"));
    mode(true, false, 1, true, QStringLiteral("Chinese, hover"));
    mode(true, true, 0, true, QStringLiteral("Chinese, checked"));

    // XP buttons: the band bypass key.
    Row xps(&page, 440, QStringLiteral("XP buttons"));
    // Check is set before placing. The hover move and the press are sent after Add, so their
    // global points match where the button stands.
    const auto bypass = [&](bool check, bool hover, bool press, const QString& state) {
        auto* button = new CXPButton(&owner, 5320, &page);
        button->SetBitmaps(8832, 8833, 8833, 8830, 8831, 8831);
        button->SetCheck(check);
        xps.Add(button, state);
        if (hover) {
            Hover(button);
        }
        if (press) {
            Press(button);
        }
        return button;
    };
    bypass(false, false, false, QStringLiteral("off"));
    bypass(false, true, false, QStringLiteral("off, hover"));
    bypass(false, true, true, QStringLiteral("off, pressed"));
    bypass(true, false, false, QStringLiteral("bypassed"));
    bypass(true, true, false, QStringLiteral("bypassed, hover"));
    // Built like the plain "off" key. Its mark pictures and mark are then set on the returned
    // pointer.
    auto* marked = bypass(false, false, false, QStringLiteral("mark (on)"));
    marked->SetMarkBitmaps(8833, 8831);
    marked->SetMark(1);

    // Combo buttons with their lists, and the link-state text.
    Row combos(&page, 525, QStringLiteral("Combo buttons and link state"));
    // Every combo gets the same drop list, id 2815, with the three units and the first row
    // selected. Only the button id passed in differs (2822 for the highlighted one).
    const auto combo = [&](int id, const QString& state) {
        auto* button = new CComBoxBtn(&owner, id, &page);
        button->SetBitmaps(701, 702);
        button->CreateDropList(2815);
        for (const char* unit : {"ms", "cm", "inch"}) {
            button->AddString(QString::fromLatin1(unit));
        }
        button->SetCurSel(0);
        return combos.Add(button, state);
    };
    combo(2824, QStringLiteral("normal"));
    Hover(combo(2824, QStringLiteral("hover")));
    combo(2824, QStringLiteral("disabled"))->setEnabled(false);
    combo(2822, QStringLiteral("boot source = current"))->SetHighlight(1);
    // Kept so that it can be opened only after page.show(), further down.
    auto* open = combo(2824, QStringLiteral("list open, row 2 lit"));
    combos.Skip(30);
    // Each link text is disabled and given its font and size before Add. The text and the blinking
    // are set after both are placed.
    const auto link = [&](const QString& state) {
        auto* text = new CShow_Link(&page);
        text->resize(190, 22);
        text->setFont(ArialFont(14, 700));
        text->setEnabled(false);
        return combos.Add(text, state);
    };
    auto* steady = link(QStringLiteral("linked: steady"));
    auto* blinking = link(QStringLiteral("not linked: blinking red / near-white"));
    steady->SetText(QStringLiteral("Connected device"));
    blinking->SetText(QStringLiteral("Not connected devices"));
    blinking->StartBlink();

    // Group boxes and radio buttons over the page: lines in the page's dark
    // tones, captions in a light colour.
    const QColor light(0xDC, 0xDC, 0xDC);
    Row groups(&page, 615, QStringLiteral("Group boxes and radio buttons"));
    // Each box is 140x56 with the light caption and the dark border pair. style carries the
    // caption's alignment; callers change the box style or colours on the returned box.
    const auto group = [&](unsigned style, const QString& text, const QString& state) {
        auto* box = new CSxGroupBox(&page, style);
        box->resize(140, 56);
        box->SetCaption(text, false);
        box->SetTextColor(light, false);
        box->SetBorderColors(QColor(0x0A, 0x0C, 0x10), QColor(0x5A, 0x62, 0x6E), false);
        return groups.Add(box, state);
    };
    group(BS_GROUPBOX | BS_CENTER, QStringLiteral("Update File"),
          QStringLiteral("etched, centred"));
    group(BS_GROUPBOX, QStringLiteral("Limiter"), QStringLiteral("double, left"))
        ->SetBoxStyle(CSxGroupBox::kDouble);
    auto* flat = group(BS_GROUPBOX | BS_RIGHT, QStringLiteral("Release"),
                       QStringLiteral("flat, right, blue lines"));
    flat->SetBoxStyle(CSxGroupBox::kFlat);
    flat->SetBorderColors(QColor(0x35, 0xC2, 0xE8), QColor(), false);
    group(BS_GROUPBOX | BS_CENTER, QStringLiteral("Update File"),
          QStringLiteral("disabled: system lines"))
        ->setEnabled(false);
    group(BS_GROUPBOX | BS_CENTER, QString(), QStringLiteral("no caption"));
    groups.Skip(10);
    const auto radio = [&](const QString& text, bool check, bool enabled, const QString& state) {
        // Each on its own holder, so that each keeps its own check.
        auto* holder = new QWidget(&page);
        auto* button = new CButtonRadio(&owner, 2251, holder);
        button->setFont(ArialFont(14));
        button->setText(text);
        button->SetTextColor(light);
        button->SetCheck(check);
        button->setEnabled(enabled);
        button->adjustSize();
        holder->resize(button->size());
        return groups.Add(holder, state);
    };
    radio(QStringLiteral("USB"), false, true, QStringLiteral("radio"));
    radio(QStringLiteral("USB"), true, true, QStringLiteral("checked"));
    radio(QStringLiteral("WIFI"), false, false, QStringLiteral("disabled"));
    radio(QStringLiteral("WIFI"), true, false, QStringLiteral("disabled, checked"));

    // The update dialog's frame and link choice on the dialog colour, in the
    // gallery's language; the radios are one group there.
    auto* dialog = new QWidget(&page);
    dialog->setGeometry(760, 70, 480, 170);
    dialog->setAutoFillBackground(true);
    dialog->setPalette(QPalette(g_brushDialog));
    dialog->setFont(ArialFont(14));
    auto* heading = new QLabel(QStringLiteral("Update dialog: group box, radios (black)"), &page);
    heading->setStyleSheet(QStringLiteral("color: #35C2E8;"));
    heading->setFont(ArialFont(15, 700));
    heading->setGeometry(760, 46, 480, 20);
    auto* file = new CSxGroupBox(dialog, BS_GROUPBOX | BS_CENTER);
    file->setGeometry(12, 10, 456, 60);
    file->SetCaption(QStringLiteral("Hex文件"), false);
    auto* iface = new CSxGroupBox(dialog, BS_GROUPBOX | BS_CENTER);
    iface->setGeometry(12, 84, 456, 72);
    iface->SetCaption(QStringLiteral("通信接口"), false);
    int x = 40;
    // The three radios share the dialog as parent, so they form one group. Only id 1880 starts
    // checked. x runs 40, 180, 320.
    for (const auto& [id, text] : {std::pair{1798, "USB"}, {1880, "WIFI"}, {1888, "COM"}}) {
        auto* choice = new CButtonRadio(&owner, id, dialog);
        choice->setText(QString::fromLatin1(text));
        choice->SetCheck(id == 1880);
        choice->adjustSize();
        choice->move(x, 112);
        x += 140;
    }

    // Shown first, so that the press below maps to the button's real screen place when it opens
    // the list.
    page.show();
    // The open list, with the pointer resting on its last row.
    Press(open);
    // Row 2 is the third entry, "inch".
    open->DropWnd()->List()->setCurrentRow(2);
    // 500 ms after the event loop starts, the window is saved and the program exits with 0 when
    // the file was written, 1 when not. path is copied into the lambda; app, page and open are
    // taken by reference and live until exec returns.
    if (!shot.isEmpty()) {
        QTimer::singleShot(
            500, [&, path = shot] { app.exit(SaveShot(page, *open->DropWnd(), path) ? 0 : 1); });
    }
    return app.exec();
}
