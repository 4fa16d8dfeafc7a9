// gallery --page extra-controls [--chinese]: the controls only later dialogs
// use, in their looks: the colour menu open with one owner-drawn item
// selected and one not, level meters at 0x05 and 0x79, the coloured lists
// with a selected row and a grey cell, the link plain and hovered, shaped
// buttons (plain, skinned, masked, pushed, checked, disabled), the flat
// drop-down button and the mute indicator on and off.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

#include "controls/ColorListCtrl.h"
#include "controls/ColorMenu.h"
#include "controls/DropBtn.h"
#include "controls/HyLink.h"
#include "controls/ListCtrlCl.h"
#include "controls/MuteStatic.h"
#include "controls/SLamp.h"
#include "controls/TransparentStatic.h"
#include "controls/xSkinButton.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ResourceStore.h"
#include "tools/gallery/GalleryRegistry.h"

namespace {

// Each pair holds the English and the Chinese wording; Text turns one into the caption shown.
constexpr TextPair kMenuTitle{"Colour menu (owner-drawn items)", "彩色菜单(自绘项)"};
constexpr TextPair kMeterTitle{"Level meters: 0x05 and 0x79", "电平表: 0x05 与 0x79"};
constexpr TextPair kListTitle{"Coloured lists", "彩色列表"};
constexpr TextPair kLinkTitle{"Link: plain and hovered", "链接: 普通与悬停"};
constexpr TextPair kButtonTitle{"Shaped buttons", "异形按钮"};
constexpr TextPair kDropTitle{"Drop-down button", "下拉按钮"};
constexpr TextPair kMuteTitle{"Mute indicator: on and off", "静音指示: 开与关"};
constexpr TextPair kChannel{"Channel", "通道"};
constexpr TextPair kMap{"Channel Map", "通道映射"};
constexpr TextPair kEdit{"Edit", "编辑"};
constexpr TextPair kGain{"Gain", "增益"};
constexpr TextPair kStart{"Start", "开始"};
constexpr TextPair kPlay{"Play", "播放"};
constexpr TextPair kMode{"Mode", "模式"};
constexpr const char* kAddress = "https://www.example.com/";

// The shaped buttons' own pictures: a blue pill in four states and the oval
// mask that cuts it.
enum ArtId { kFace = 1, kFaceDown, kFaceOver, kFaceGrey, kOval };

// Fills the whole picture with a vertical gradient from the colour made 50% lighter at the top to
// the plain colour at the bottom; as a template, each colour becomes its own plain function that
// an ArtEntry can hold.
template <int R, int G, int B>
void Pill(QPainter& p, const ArtEntry& e) {
    QLinearGradient shade(0, 0, 0, e.height);
    shade.setColorAt(0, QColor(R, G, B).lighter(150));
    shade.setColorAt(1, QColor(R, G, B));
    p.fillRect(0, 0, e.width, e.height, shade);
}
// A black ellipse touching all four edges on white, the picture the masked buttons pass as kOval.
void Oval(QPainter& p, const ArtEntry& e) {
    p.fillRect(0, 0, e.width, e.height, Qt::white);
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    p.drawEllipse(0, 0, e.width, e.height);
}

// Five pictures keyed by ArtId, each 96 x 32, the same size MakeButtons gives every button.
const ArtEntry kButtonArt[] = {
    {ResKind::Bitmap, kFace, 96, 32, Pill<40, 90, 170>, {}, "face"},
    {ResKind::Bitmap, kFaceDown, 96, 32, Pill<20, 50, 110>, {}, "pressed face"},
    {ResKind::Bitmap, kFaceOver, 96, 32, Pill<60, 130, 220>, {}, "hover face"},
    {ResKind::Bitmap, kFaceGrey, 96, 32, Pill<130, 130, 130>, {}, "disabled face"},
    {ResKind::Bitmap, kOval, 96, 32, Oval, {}, "oval mask"},
};

// A fixed 820 x 470 page whose children are parented to it and go with it; the menu has no parent
// so it is held in a unique_ptr, and the links are kept so afterShown can hover one.
class ExtraControls : public QWidget {
public:
    ExtraControls() {
        setFixedSize(820, 470);
        Heading(kMenuTitle, 20, 14);
        Heading(kMeterTitle, 300, 14);
        Heading(kLinkTitle, 560, 14);
        Heading(kListTitle, 20, 186);
        Heading(kButtonTitle, 20, 390);
        Heading(kDropTitle, 640, 390);
        Heading(kMuteTitle, 300, 104);

        // Two meters 24 px apart, at y 44 and 68; the first gets flags 0x05 and the second 0x79.
        for (int i = 0; i < 2; ++i) {
            auto* lamp = new CSLamp(this);
            lamp->setGeometry(300, 44 + 24 * i, 130, 8);
            lamp->InitLayout();
            lamp->SetLevelFlags(i == 0 ? 0x05 : 0x79);
        }
        for (int i = 0; i < 2; ++i) {
            auto* link = new CHyLink(UrlOpener(), this, SS_NOTIFY | SS_CENTERIMAGE);
            link->setFont(ArialFont(14));
            link->setGeometry(560, 44 + 26 * i, 200, 18);
            link->SetText(QString::fromLatin1(kAddress));
            links[i] = link;
        }
        // state runs 1 then 0, so x = 380 - 80 * state puts the indicator that is on at x 300 and
        // the one that is off at x 380.
        for (int state = 1; state >= 0; --state) {
            auto* mute = new CMuteStatic(this);
            mute->setGeometry(380 - 80 * state, 134, 60, 24);
            mute->SetLanguage(g_bChinese);
            mute->SetState(state);
        }
        MakeLists();
        MakeButtons();
        auto* drop = new CDropBtn(this);
        drop->setGeometry(640, 420, 120, 22);
        CDropBtn::Params params;
        params.text = Text(kMode);
        drop->Create(params);

        // Three owner-drawn items with a plain Play action between the second and third;
        // afterShown makes action 0, the first owner-drawn item, the active one.
        menu = std::make_unique<CColorMenu>();
        menu->AddOwnerDrawItem(1);
        menu->AddOwnerDrawItem(2);
        menu->addAction(Text(kPlay));
        menu->AddOwnerDrawItem(3);
    }

    std::unique_ptr<CColorMenu> menu;
    CHyLink* links[2] = {};

protected:
    // Paints the dialog brush over the whole page behind the children.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), g_brushDialog); }

private:
    // A bold 15-point caption at (x, y), parented to the page.
    void Heading(const TextPair& text, int x, int y) {
        auto* label = new QLabel(Text(text), this);
        label->setFont(ArialFont(15, 700));
        label->move(x, y);
    }

    void MakeLists() {
        auto* list = new CListCtrlCl(this);
        list->setGeometry(20, 214, 300, 166);
        list->InsertColumn(0, Text(kChannel), LVCFMT_CENTER, 60);
        list->InsertColumn(1, Text(kMap), LVCFMT_CENTER, 100);
        list->InsertColumn(2, Text(kEdit), LVCFMT_LEFT, 60);
        list->InsertColumn(3, Text(kGain), LVCFMT_RIGHT, 70);
        list->SetRowHeight(18);
        list->SetBkColor(QColor(247, 247, 255));
        list->SetGridLines(true);
        // Eight rows CH1 to CH8 with map text FL-T and gains -0.0 to -7.0; the Edit column is left
        // empty.
        for (int row = 0; row < 8; ++row) {
            list->InsertItem(row, QStringLiteral("CH%1").arg(row + 1));
            list->SetItemText(row, 1, QStringLiteral("FL-T"));
            list->SetItemText(row, 3, QStringLiteral("-%1.0").arg(row));
        }
        // Row 2, column 2 is the Edit cell of CH3, the one grey cell.
        list->SetCellBkColor(2, 2, QColor(0x80, 0x80, 0x80));
        // Row 4 is CH5.
        list->SelectAndShow(4);

        auto* colours = new CColorListCtrl(this);
        colours->setGeometry(340, 214, 280, 166);
        colours->InsertColumn(0, Text(kChannel), 90);
        colours->InsertColumn(1, Text(kGain), 90);
        for (int row = 0; row < 6; ++row) {
            colours->InsertItem(row, QStringLiteral("CH%1").arg(row + 1));
            colours->SetItemText(row, 1, QStringLiteral("-%1.0").arg(row));
        }
        // Row 1 is CH2 and row 3 is CH4; row 4, CH5, is then selected.
        colours->SetItemColor(1, 1, Qt::white, QColor(0x80, 0x80, 0x80));
        colours->SetRowColor(3, Qt::red, QColor(255, 240, 200));
        colours->SelectAndShow(4);
    }

    void MakeButtons() {
        // Static, because each button keeps the store's address, so it must outlive the page; it
        // is built once, on the first call, and the buttons look their pictures up in it by ArtId.
        static ResourceStore store{kButtonArt};
        // Every button is 96 x 32 on the row at y 420, placed 106 px apart from x 20.
        const auto make = [&](int x, int type, const TextPair& caption) {
            auto* button = new CxSkinButton(nullptr, 1781, type, this, false, &store);
            button->setGeometry(x, 420, 96, 32);
            button->setText(Text(caption));
            return button;
        };
        make(20, 0, kStart);  // never skinned, as the start page's
        make(126, 0, kPlay)->SetSkin(kFace, kFaceDown, kFaceOver, kFaceGrey, 0, 0, 1, 1, 0);
        // This and the next two pass kOval where the skinned button above passes 0.
        auto* masked = make(232, 0, kPlay);
        masked->SetSkin(kFace, kFaceDown, kFaceOver, kFaceGrey, 0, kOval, 1, 0, 0);
        masked->SetTextColor(Qt::white);
        auto* pushed = make(338, 0, kPlay);
        pushed->SetSkin(kFace, kFaceDown, kFaceOver, kFaceGrey, 0, kOval, 1, 0, 0);
        // Held down, so it draws pressed without a click.
        pushed->setDown(true);
        // Type 9, with SetCheck(1) after its skin is set.
        auto* checked = make(444, 9, kMode);
        checked->SetSkin(kFace, kFaceDown, kFaceOver, kFaceGrey, 0, 0, 1, 1, 3);
        checked->SetCheck(1);
        auto* disabled = make(550, 0, kStart);
        disabled->SetSkin(kFace, kFaceDown, kFaceOver, kFaceGrey, 0, kOval, 1, 0, 0);
        // Disabled after skinning, so it draws in its disabled state.
        disabled->setEnabled(false);
    }
};

// The menu goes in popups as a QPointer, so the shot draws it over the page only while it is open
// and skips it once it is gone.
const GalleryRegistration kExtraControls("page", "extra-controls", [] {
    auto page = std::make_unique<ExtraControls>();
    GalleryShow show;
    show.popups.emplace_back(page->menu.get());
    show.widget = std::move(page);
    // A mouse move at (10, 9) lies inside the second link's 200 x 18 area, so only that link draws
    // hovered; the menu then opens at page point (20, 44), under its heading at y 14.
    show.afterShown = [](GalleryShow& s) {
        auto& shown = static_cast<ExtraControls&>(*s.widget);
        CHyLink* hovered = shown.links[1];
        const QPointF at(10, 9);
        QMouseEvent move(QEvent::MouseMove, at, hovered->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(hovered, &move);
        shown.menu->popup(shown.mapToGlobal(QPoint(20, 44)));
        shown.menu->setActiveAction(shown.menu->actions().at(0));
    };
    return show;
});

}  // namespace
