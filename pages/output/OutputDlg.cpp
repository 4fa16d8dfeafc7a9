#include "pages/output/OutputDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <mutex>
#include <tuple>
#include <utility>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/ComBoxBtn.h"
#include "controls/ControlMessages.h"
#include "controls/DropWnd.h"
#include "controls/FontStatic.h"
#include "controls/LoadScope.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SpinBtn.h"
#include "controls/XPButton.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SpeakerPos.h"
#include "image/Tables.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/output/CFStatic.h"
#include "pages/output/DelayDlg.h"
#include "pages/output/OutputMessages.h"
#include "pages/output/OutputPageView.h"
#include "pages/output/SpeakerPosMenu.h"
#include "pages/output/TemplatePlace.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtText.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

// Left edges of band b's columns: edits and faders, number label, BY button.
constexpr std::array<int, COutputDlg::kBands> kBandX = {
    116, 145, 174, 203, 232, 261, 290, 319, 348, 377, 406, 435, 465, 493, 522, 552,
    581, 609, 638, 668, 697, 725, 755, 784, 813, 842, 871, 900, 929, 958, 987};
constexpr std::array<int, COutputDlg::kBands> kLabelX = {
    118, 147, 175, 204, 233, 262, 291, 320, 349, 378, 407, 436, 466, 494, 523, 553,
    582, 610, 639, 669, 698, 726, 756, 785, 814, 843, 872, 901, 930, 959, 988};
constexpr std::array<int, COutputDlg::kBands> kBypassX = {
    121, 150, 180, 208, 238, 266, 296, 325, 354, 383, 412, 441, 470, 499, 528, 558,
    586, 615, 644, 673, 702, 731, 761, 790, 818, 848, 877, 906, 935, 964, 993};

// Template rows of the band controls and places of the others (x, y, cx, cy).
constexpr int kLabelRow = 167;
constexpr int kFreqRow = 178;
constexpr int kQRow = 193;
constexpr int kGainRow = 207;
constexpr int kFaderRow = 220;
constexpr int kBypassRow = 286;
constexpr TemplatePlace kGraphPlace{90, 21, 886, 139};
constexpr TemplatePlace kLabelSize{0, 0, 20, 8};
constexpr TemplatePlace kEditSize{0, 0, 24, 9};
constexpr TemplatePlace kBypassSize{0, 0, 16, 12};
constexpr TemplatePlace kHpfTypePlace{14, 32, 68, 13};
constexpr TemplatePlace kHpfFreqPlace{15, 59, 58, 11};
constexpr TemplatePlace kHpfSlopePlace{14, 88, 69, 13};
constexpr TemplatePlace kLpfTypePlace{14, 146, 71, 13};
constexpr TemplatePlace kLpfFreqPlace{15, 172, 58, 11};
constexpr TemplatePlace kLpfSlopePlace{14, 202, 71, 13};
constexpr TemplatePlace kResetPlace{848, 7, 21, 14};
constexpr TemplatePlace kAllBypassPlace{889, 7, 21, 14};
constexpr TemplatePlace kEqModePlace{930, 7, 21, 14};

// A control of the given size at template column x and row y.
QRect Map(int x, int y, const TemplatePlace& size) {
    return TemplateUnits().MapRect(x, y, size.cx, size.cy);
}

// Page images.
constexpr int kBackgroundEnglish = 286;
constexpr int kBackgroundChinese = 287;
constexpr int kBandChannel = 615;
constexpr int kBandChannelActive = 610;
constexpr int kBandThumb = 611;
constexpr int kBandThumbActive = 613;
constexpr int kGreyThumb = 612;
constexpr int kListFace = 701;
constexpr int kListFaceHover = 702;
constexpr int kSourceEnglish = 452;  // + source code 0..6
constexpr int kSourceChinese = 459;
constexpr int kSourceCodes = 7;

// Band labels: normal grey and selected red (COLORREF 0xB0B1B2 and 0x0000FF).
const QColor kLabelColour(0xB2, 0xB1, 0xB0);
const QColor kLabelSelected(0xFF, 0x00, 0x00);
constexpr int kLabelHeight = 14;

// The page's buttons: faces per language (checked set first for the XP
// buttons, unchecked set first for the bitmap buttons).
struct Faces {
    int id;
    std::array<int, 6> chinese;
    std::array<int, 6> english;
};
constexpr Faces kXpFaces[] = {
    {COutputDlg::kResetEqId, {7004, 7003, 7003, 7004, 7003, 7003}, {359, 360, 360, 359, 360, 360}},
    {COutputDlg::kAllBypassId,
     {7002, 7001, 7001, 7000, 7005, 7005},
     {8822, 8823, 8823, 8820, 8821, 8821}},
    {COutputDlg::kEqModeId, {746, 745, 745, 744, 747, 747}, {742, 743, 743, 740, 741, 741}},
};
constexpr Faces kBitFaces[] = {
    {COutputDlg::kPolarityId,
     {4360, 4361, 4362, 4363, 4364, 4365},
     {4350, 4351, 4352, 4353, 4354, 4355}},
    {COutputDlg::kMapLockId, {4394, 4392, 4390, 4411, 4393, 4393}, {600, 599, 597, 4412, 607, 607}},
    {COutputDlg::kLinkId, {4399, 4397, 4395, 4413, 4398, 4398}, {604, 603, 601, 4414, 608, 608}},
    {COutputDlg::kLanguageId, {4403, 4402, 4402, 0, 0, 0}, {4407, 4406, 4406, 0, 0, 0}},
    {COutputDlg::kMapReadId, {4930, 4931, 4932, 0, 0, 0}, {4940, 4941, 4942, 0, 0, 0}},
    {COutputDlg::kMapSaveId, {4933, 4934, 4935, 0, 0, 0}, {4943, 4944, 4945, 0, 0, 0}},
};

// List entries.
constexpr TextPair kFamilies[] = {
    {"Link_Ril", "宁克-锐"}, {"Butter_W", "巴特沃斯"}, {"Bessel", "贝塞尔"}};
constexpr const char* kSlopes[] = {"6dB/Oct",  "12dB/Oct", "18dB/Oct", "24dB/Oct",
                                   "30dB/Oct", "36dB/Oct", "42dB/Oct", "48dB/Oct"};
constexpr TextPair kSlopeOffText{"OFF", "关闭"};
constexpr int kSlope6 = 0;

// Speaker-position buttons 4600..4623: image triple and place on the car
// picture (pixels; only "Default" and the map-file load show them).
struct PositionPlace {
    int image;  // normal; + 1 hover, + 2 pressed and every checked face
    int x, y;
};
constexpr std::array<PositionPlace, 24> kPositionButtons = {{
    {7123, 392, 562},  // 4600 centre woofer
    {7120, 392, 532},  // 4601 centre tweeter
    {7123, 392, 592},  // 4602 centre full range
    {7106, 532, 620},  // 4603 front left woofer
    {7103, 502, 620},  // 4604 front left midrange
    {7100, 472, 620},  // 4605 front left tweeter
    {7103, 472, 590},  // 4606 front left mid-tweeter
    {7103, 502, 590},  // 4607 front left mid-woofer
    {7103, 532, 590},  // 4608 front left full range
    {7116, 532, 470},  // 4609 front right woofer
    {7113, 502, 470},  // 4610 front right midrange
    {7110, 472, 470},  // 4611 front right tweeter
    {7113, 472, 500},  // 4612 front right mid-tweeter
    {7113, 502, 500},  // 4613 front right mid-woofer
    {7113, 532, 500},  // 4614 front right full range
    {7106, 722, 620},  // 4615 rear left woofer
    {7100, 692, 620},  // 4616 rear left tweeter
    {7116, 722, 470},  // 4617 rear right woofer
    {7110, 692, 470},  // 4618 rear right tweeter
    {7106, 752, 620},  // 4619 rear left full range
    {7116, 752, 470},  // 4620 rear right full range
    {585, 846, 588},   // 4621 left subwoofer
    {588, 846, 502},   // 4622 right subwoofer
    {582, 876, 545},   // 4623 subwoofer
}};

constexpr ArtNeed kArt[] = {
    {ResKind::Bitmap, kBackgroundEnglish, 1280, 665},
    {ResKind::Bitmap, kBackgroundChinese, 1280, 665},
    {ResKind::Bitmap, kBandChannel, 26, 96},
    {ResKind::Bitmap, kBandChannelActive, 26, 96},
    {ResKind::Bitmap, kBandThumb, 18, 30},
    {ResKind::Bitmap, kBandThumbActive, 18, 30},
    {ResKind::Bitmap, kGreyThumb, 18, 30},
    {ResKind::Bitmap, kListFace, 75, 19},
    {ResKind::Bitmap, kListFaceHover, 75, 19},
    {ResKind::Bitmap, 8830, 20, 15},
    {ResKind::Bitmap, 8831, 20, 15},
    {ResKind::Bitmap, 8832, 20, 15},
    {ResKind::Bitmap, 8833, 20, 15},
    // Reset, ALL BYPASS and EQ mode in both languages.
    {ResKind::Bitmap, 359, 48, 21},
    {ResKind::Bitmap, 360, 48, 21},
    {ResKind::Bitmap, 7003, 48, 21},
    {ResKind::Bitmap, 7004, 48, 21},
    {ResKind::Bitmap, 8820, 48, 21},
    {ResKind::Bitmap, 8821, 48, 21},
    {ResKind::Bitmap, 8822, 48, 21},
    {ResKind::Bitmap, 8823, 48, 21},
    {ResKind::Bitmap, 7000, 48, 21},
    {ResKind::Bitmap, 7001, 48, 21},
    {ResKind::Bitmap, 7002, 48, 21},
    {ResKind::Bitmap, 7005, 48, 21},
    {ResKind::Bitmap, 740, 48, 21},
    {ResKind::Bitmap, 741, 48, 21},
    {ResKind::Bitmap, 742, 48, 21},
    {ResKind::Bitmap, 743, 48, 21},
    {ResKind::Bitmap, 744, 48, 21},
    {ResKind::Bitmap, 745, 48, 21},
    {ResKind::Bitmap, 746, 48, 21},
    {ResKind::Bitmap, 747, 48, 21},
    // Hidden keys, the hidden level fader and the delay edits' step strip.
    {ResKind::Bitmap, 4350, 64, 22},
    {ResKind::Bitmap, 4351, 64, 22},
    {ResKind::Bitmap, 4352, 64, 22},
    {ResKind::Bitmap, 4353, 64, 22},
    {ResKind::Bitmap, 4354, 64, 22},
    {ResKind::Bitmap, 4355, 64, 22},
    {ResKind::Bitmap, 4360, 64, 22},
    {ResKind::Bitmap, 4361, 64, 22},
    {ResKind::Bitmap, 4362, 64, 22},
    {ResKind::Bitmap, 4363, 64, 22},
    {ResKind::Bitmap, 4364, 64, 22},
    {ResKind::Bitmap, 4365, 64, 22},
    {ResKind::Bitmap, 597, 64, 22},
    {ResKind::Bitmap, 599, 64, 22},
    {ResKind::Bitmap, 600, 64, 22},
    {ResKind::Bitmap, 607, 64, 22},
    {ResKind::Bitmap, 4412, 64, 22},
    {ResKind::Bitmap, 4390, 64, 22},
    {ResKind::Bitmap, 4392, 64, 22},
    {ResKind::Bitmap, 4393, 64, 22},
    {ResKind::Bitmap, 4394, 64, 22},
    {ResKind::Bitmap, 4411, 64, 22},
    {ResKind::Bitmap, 601, 64, 22},
    {ResKind::Bitmap, 603, 64, 22},
    {ResKind::Bitmap, 604, 64, 22},
    {ResKind::Bitmap, 608, 64, 22},
    {ResKind::Bitmap, 4414, 64, 22},
    {ResKind::Bitmap, 4395, 64, 22},
    {ResKind::Bitmap, 4397, 64, 22},
    {ResKind::Bitmap, 4398, 64, 22},
    {ResKind::Bitmap, 4399, 64, 22},
    {ResKind::Bitmap, 4413, 64, 22},
    {ResKind::Bitmap, 4402, 52, 30},
    {ResKind::Bitmap, 4403, 52, 30},
    {ResKind::Bitmap, 4406, 52, 30},
    {ResKind::Bitmap, 4407, 52, 30},
    {ResKind::Bitmap, 4930, 64, 22},
    {ResKind::Bitmap, 4931, 64, 22},
    {ResKind::Bitmap, 4932, 64, 22},
    {ResKind::Bitmap, 4933, 64, 22},
    {ResKind::Bitmap, 4934, 64, 22},
    {ResKind::Bitmap, 4935, 64, 22},
    {ResKind::Bitmap, 4940, 64, 22},
    {ResKind::Bitmap, 4941, 64, 22},
    {ResKind::Bitmap, 4942, 64, 22},
    {ResKind::Bitmap, 4943, 64, 22},
    {ResKind::Bitmap, 4944, 64, 22},
    {ResKind::Bitmap, 4945, 64, 22},
    {ResKind::Bitmap, 796, 40, 20},
    {ResKind::Bitmap, 797, 40, 20},
    {ResKind::Bitmap, 452, 131, 26},
    {ResKind::Bitmap, 453, 131, 26},
    {ResKind::Bitmap, 454, 131, 26},
    {ResKind::Bitmap, 455, 131, 26},
    {ResKind::Bitmap, 456, 131, 26},
    {ResKind::Bitmap, 457, 131, 26},
    {ResKind::Bitmap, 458, 131, 26},
    {ResKind::Bitmap, 459, 131, 26},
    {ResKind::Bitmap, 460, 131, 26},
    {ResKind::Bitmap, 461, 131, 26},
    {ResKind::Bitmap, 462, 131, 26},
    {ResKind::Bitmap, 463, 131, 26},
    {ResKind::Bitmap, 464, 131, 26},
    {ResKind::Bitmap, 465, 131, 26},
    {ResKind::Bitmap, 281, 40, 97},
    {ResKind::Bitmap, 283, 40, 97},
    {ResKind::Bitmap, 280, 18, 30},
    {ResKind::Bitmap, 282, 18, 30},
    {ResKind::Bitmap, 804, 93, 18},
    {ResKind::Bitmap, 805, 93, 18},
    {ResKind::Bitmap, 806, 93, 18},
    {ResKind::Bitmap, 807, 93, 18},
    // Speaker-position keys.
    {ResKind::Png, 7100, 24, 24},
    {ResKind::Png, 7101, 24, 24},
    {ResKind::Png, 7102, 24, 24},
    {ResKind::Png, 7103, 24, 24},
    {ResKind::Png, 7104, 24, 24},
    {ResKind::Png, 7105, 24, 24},
    {ResKind::Png, 7106, 24, 24},
    {ResKind::Png, 7107, 24, 24},
    {ResKind::Png, 7108, 24, 24},
    {ResKind::Png, 7110, 24, 24},
    {ResKind::Png, 7111, 24, 24},
    {ResKind::Png, 7112, 24, 24},
    {ResKind::Png, 7113, 24, 24},
    {ResKind::Png, 7114, 24, 24},
    {ResKind::Png, 7115, 24, 24},
    {ResKind::Png, 7116, 24, 24},
    {ResKind::Png, 7117, 24, 24},
    {ResKind::Png, 7118, 24, 24},
    {ResKind::Png, 7120, 24, 24},
    {ResKind::Png, 7121, 24, 24},
    {ResKind::Png, 7122, 24, 24},
    {ResKind::Png, 7123, 24, 24},
    {ResKind::Png, 7124, 24, 24},
    {ResKind::Png, 7125, 24, 24},
    {ResKind::Png, 582, 30, 30},
    {ResKind::Png, 583, 30, 30},
    {ResKind::Png, 584, 30, 30},
    {ResKind::Png, 585, 30, 30},
    {ResKind::Png, 586, 30, 30},
    {ResKind::Png, 587, 30, 30},
    {ResKind::Png, 588, 30, 30},
    {ResKind::Png, 589, 30, 30},
    {ResKind::Png, 590, 30, 30},
};

// The page's fonts, a little tighter than the shared ones so that "20000"
// fits a band's edit and "48dB/Oct" a list's face.
QFont Tightened(const QFont& font, qreal spacing) {
    QFont tight = font;
    tight.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return tight;
}
const QFont& BandFont() {
    static const QFont font = Tightened(g_fontText12, -0.6);
    return font;
}
const QFont& ListFont() {
    static const QFont font = Tightened(g_fontText14, -0.3);
    return font;
}

}  // namespace

COutputDlg::PageLoad::PageLoad(COutputDlg& page) : m_page(page) {
    if (m_page.m_nLoadDepth++ == 0) {
        m_updates = m_page.updatesEnabled();
        m_page.setUpdatesEnabled(false);
    }
}

COutputDlg::PageLoad::~PageLoad() {
    if (--m_page.m_nLoadDepth == 0 && m_updates) {
        m_page.setUpdatesEnabled(true);
    }
}

std::span<const ArtNeed> COutputDlg::Art() {
    return kArt;
}

COutputDlg::COutputDlg(QWidget* parent) : QWidget(parent) {
    resize(1280, 665);
    setFocusPolicy(Qt::ClickFocus);
    for (std::size_t i = 0; i < m_StripRec.size(); ++i) {
        m_StripRec[i].mask = static_cast<int>(1u << i);
    }
    m_receiver.OnMessage(WM_COMMAND, [this](std::intptr_t w, std::intptr_t) {
        return OnCommand(static_cast<int>(w));
    });
    m_receiver.OnMessage(WM_COMBO_SELECT, [this](std::intptr_t w, std::intptr_t l) {
        OnComboSelect(static_cast<int>(w), static_cast<int>(l));
    });
    ConnectMapMessages();
    InitControls();
    ConnectNotifications();
}

COutputDlg::~COutputDlg() {
    // The controls tell the receiver while they go (an edit commits as it
    // loses the focus), so they go before it.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void COutputDlg::InitControls() {
    m_nMaxFreq = g_b96kMode ? 40000 : kMaxFreqHz;
    CreateGraph();
    CreateHiddenControls();
    CreateCrossoverControls();
    for (int b = 0; b < kBands; ++b) {
        CreateBandControls(b);
    }
    CreateCurveSelector();
    CreatePositionButtons();
    WatchKeys();
    CreateButtonPanel();  // takes its own keys
}

void COutputDlg::CreateGraph() {
    m_graph = new CFStatic(this);
    m_graph->setGeometry(MapPlace(kGraphPlace));
    m_graph->SetDeviceModeQuery([this] { return m_pView ? m_pView->DeviceMode() : 1; });
}

void COutputDlg::CreateHiddenControls() {
    const auto hiddenButton = [this](int id) {
        auto* button = new CBitButton(&m_receiver, id, this);
        button->hide();
        return button;
    };
    m_btnMapLock = hiddenButton(kMapLockId);
    m_btnMapLock->SetBitmaps(600, 599, 597, 597, 597, 597);
    m_btnLink = hiddenButton(kLinkId);
    m_btnLink->SetBitmaps(604, 603, 601, 601, 601, 601);
    m_btnPolarity = hiddenButton(kPolarityId);
    m_btnLanguage = hiddenButton(kLanguageId);
    m_btnMapRead = hiddenButton(kMapReadId);
    m_btnMapSave = hiddenButton(kMapSaveId);
    m_btnChinese = hiddenButton(kChineseId);
    m_btnChinese->SetDisabledBitmaps(797, 796);
    m_btnChinese->setEnabled(false);
    m_btnSource = hiddenButton(kSourcePictureId);
    m_btnSource->setEnabled(false);
    m_btnThirdPage = hiddenButton(kThirdPageId);
    m_stepOnlyStatic = new QWidget(this);
    m_stepOnlyStatic->hide();

    // The level of the current output.
    m_levelEdit = new CNumEdit(&m_receiver, kLevelEditId, this);
    m_levelSpin = new CNumSpin(&m_receiver, kLevelSpinId, this);
    m_levelFader = new CBitmapSlider(&m_receiver, kLevelFaderId, this);
    m_levelSpin->SetBuddy(m_levelEdit);
    m_levelSpin->SetRange(0, 600);
    m_levelEdit->SetScale(0.1);
    m_levelEdit->SetOffset(60.0);
    m_levelEdit->SetKind(ValueKind::kLevel, "");
    m_levelEdit->setMaxLength(6);
    m_levelEdit->setFont(g_fontText14);
    m_levelEdit->SetLinkedSlider(m_levelFader);
    m_levelFader->SetBitmapChannel(281, 283);
    m_levelFader->SetBitmapThumb(280, 282, true);
    m_levelFader->SetRange(0, 600);
    m_levelFader->SetMargin(11, 4, 1, 4);
    m_levelFader->SetLinkedEdit(m_levelEdit);
    m_levelFader->SetMoveNotify(true);

    // Its delay in ms, cm and inches.
    static constexpr ValueKind kDelayKinds[] = {ValueKind::kDelayMs, ValueKind::kDelayCm,
                                                ValueKind::kDelayInch};
    static constexpr const char* kDelaySuffixes[] = {"MS", "CM", "INCH"};
    for (int u = 0; u < 3; ++u) {
        auto* edit = new CNumEdit(&m_receiver, kDelayEditId + u, this);
        auto* spin = new CNumSpin(&m_receiver, kDelaySpinId + u, this);
        spin->SetBuddy(edit);
        spin->SetRange(0, kMaxDelayStep);
        spin->SetSpinKind(CNumSpin::kDelaySpin);
        edit->SetKind(kDelayKinds[u], kDelaySuffixes[u]);
        edit->SetValue(0);
        edit->setFont(g_fontText14);
        edit->setMaxLength(10);
        edit->CreateSpinButton(kDelayStepId + u);
        edit->SpinButton()->SetBitmaps(804, 805, 806, 807);
        spin->AttachStepButton(edit->SpinButton());
        m_delayEdit[static_cast<std::size_t>(u)] = edit;
        m_delaySpin[static_cast<std::size_t>(u)] = spin;
    }
    for (QWidget* w : {static_cast<QWidget*>(m_levelEdit), static_cast<QWidget*>(m_levelSpin),
                       static_cast<QWidget*>(m_levelFader)}) {
        w->hide();
    }
    for (std::size_t u = 0; u < 3; ++u) {
        m_delayEdit[u]->hide();
        m_delaySpin[u]->hide();
    }
}

void COutputDlg::CreateCrossoverControls() {
    const auto list = [this](int id, int listId, const TemplatePlace& place) {
        auto* combo = new CComBoxBtn(&m_receiver, id, this);
        combo->move(MapPlace(place).topLeft());
        combo->SetBitmaps(kListFace, kListFaceHover);
        combo->CreateDropList(listId);
        combo->SetMoveNotify(1);
        combo->SetFonts(&ListFont(), &ListFont());
        return combo;
    };
    const auto frequency = [this](int editId, int spinId, const TemplatePlace& place) {
        auto* edit = new CNumEdit(&m_receiver, editId, this);
        auto* spin = new CNumSpin(&m_receiver, spinId, this);
        edit->setGeometry(MapPlace(place));
        edit->SetKind(ValueKind::kFrequency, "");
        spin->SetBuddy(edit);
        spin->SetRange(kMinFreqHz, m_nMaxFreq);  // the edit's kind first: the spin snaps
        spin->hide();
        edit->setFont(g_fontText14);
        edit->setMaxLength(7);
        edit->setAlignment(Qt::AlignCenter);
        return std::pair{edit, spin};
    };
    m_hpfType = list(kHpfTypeId, kHpfTypeList, kHpfTypePlace);
    FillTypeList(*m_hpfType);
    m_hpfSlope = list(kHpfSlopeId, kHpfSlopeList, kHpfSlopePlace);
    FillSlopeList(*m_hpfSlope);
    std::tie(m_lpfFreqEdit, m_lpfFreqSpin) =
        frequency(kLpfFreqEditId, kLpfFreqSpinId, kLpfFreqPlace);
    std::tie(m_hpfFreqEdit, m_hpfFreqSpin) =
        frequency(kHpfFreqEditId, kHpfFreqSpinId, kHpfFreqPlace);
    m_lpfType = list(kLpfTypeId, kLpfTypeList, kLpfTypePlace);
    FillTypeList(*m_lpfType);
    m_lpfSlope = list(kLpfSlopeId, kLpfSlopeList, kLpfSlopePlace);
    FillSlopeList(*m_lpfSlope);

    const auto xpButton = [this](int id, const TemplatePlace& place) {
        auto* button = new CXPButton(&m_receiver, id, this);
        button->move(MapPlace(place).topLeft());
        return button;
    };
    m_btnResetEq = xpButton(kResetEqId, kResetPlace);
    m_btnAllBypass = xpButton(kAllBypassId, kAllBypassPlace);
    m_btnEqMode = xpButton(kEqModeId, kEqModePlace);
}

void COutputDlg::CreateBandControls(int b) {
    const std::size_t i = Index(b);
    const int x = kBandX[i];
    const auto edit = [&](int id, int row) {
        auto* e = new CNumEdit(&m_receiver, id + b, this);
        e->setGeometry(Map(x, row, kEditSize));
        e->setFont(BandFont());
        e->setTextMargins(-2, 0, -2, 0);
        e->setAlignment(Qt::AlignCenter);
        return e;
    };
    const auto spin = [&](int id, CNumEdit* buddy) {
        auto* s = new CNumSpin(&m_receiver, id + b, this);
        s->hide();
        s->SetBuddy(buddy);
        return s;
    };
    // The frequency and gain spins get their range while their edit has no
    // kind yet: their arrows step plainly; the Q spin takes the Q kind.
    m_freqEdit[i] = edit(kFreqEditId, kFreqRow);
    m_freqSpin[i] = spin(kFreqSpinId, m_freqEdit[i]);
    m_freqSpin[i]->SetRange(kMinFreqHz, m_nMaxFreq);
    m_freqEdit[i]->SetKind(ValueKind::kBandFrequency, "");

    m_qEdit[i] = edit(kQEditId, kQRow);
    m_qSpin[i] = spin(kQSpinId, m_qEdit[i]);
    m_qEdit[i]->SetKind(ValueKind::kBandQ, "");
    m_qSpin[i]->SetRange(0, kBandwidthCodes - 1);

    m_gainEdit[i] = edit(kGainEditId, kGainRow);
    m_gainSpin[i] = spin(kGainSpinId, m_gainEdit[i]);
    m_gainSpin[i]->SetRange(kMinGainCode, kMaxGainCode);
    m_gainEdit[i]->SetScale(0.1);
    m_gainEdit[i]->SetOffset(20.0);
    m_gainEdit[i]->SetKind(ValueKind::kEqGain, "");

    auto* fader = new CBitmapSlider(&m_receiver, kFaderId + b, this);
    fader->move(Map(x, kFaderRow, kEditSize).topLeft());
    fader->SetBitmapChannel(kBandChannel, kBandChannelActive);
    fader->SetBitmapThumb(kBandThumb, kBandThumbActive);
    fader->SetRange(0, kMaxGainCode - kMinGainCode);
    fader->SetMoveNotify(true);
    fader->SetMargin(4, 1, 1, 1);
    fader->SetValueKind(ValueKind::kEqGain);
    fader->SetLinkedEdit(m_gainEdit[i]);
    m_gainEdit[i]->SetLinkedSlider(fader);
    m_fader[i] = fader;

    auto* label = new CFontStatic(this);
    label->setGeometry(Map(kLabelX[i], kLabelRow, kLabelSize));
    label->SetText(QString::number(b + 1));
    label->SetFontStyle(QString(), kLabelHeight, kLabelColour, 1);
    m_labels[i] = label;

    auto* bypass = new CXPButton(&m_receiver, kBypassId + b, this);
    bypass->move(Map(kBypassX[i], kBypassRow, kBypassSize).topLeft());
    bypass->SetBitmaps(8832, 8833, 8833, 8830, 8831, 8831);
    bypass->SetMoveNotify(1);
    m_bypass[i] = bypass;
}

void COutputDlg::CreatePositionButtons() {
    for (std::size_t i = 0; i < kPositionButtons.size(); ++i) {
        const PositionPlace& spec = kPositionButtons[i];
        auto* button = new CBtnPng(&m_receiver, kPositionId + static_cast<int>(i), this);
        button->move(spec.x, spec.y);
        button->LoadPngImages(spec.image, spec.image + 1, spec.image + 2);
        button->LoadCheckedPngImages(spec.image + 2, spec.image + 2, spec.image + 2);
        button->setVisible(i == 2);  // the template shows only 4602
        m_position[i] = button;
    }
    m_rcPosHome = {m_position[0]->geometry(), m_position[0]->geometry(), m_position[1]->geometry(),
                   m_position[1]->geometry()};
}

// Enter, Tab and Escape reach the page before the focused control.
void COutputDlg::WatchKeys() {
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->installEventFilter(this);
    }
}

void COutputDlg::FillTypeList(CComBoxBtn& list) {
    const int chosen = list.GetCurSel();
    list.ResetContent();
    for (const TextPair& family : kFamilies) {
        list.AddString(Text(family));
    }
    if (chosen >= 0) {
        list.SetCurSel(chosen);
    }
}

void COutputDlg::FillSlopeList(CComBoxBtn& list) {
    const int chosen = list.GetCurSel();
    list.ResetContent();
    for (const char* slope : kSlopes) {
        list.AddString(QString::fromLatin1(slope));
    }
    list.AddString(Text(kSlopeOffText));
    if (chosen >= 0) {
        list.SetCurSel(chosen);
    }
}

void COutputDlg::FillHpfSlopeList() {
    FillSlopeList(*m_hpfSlope);
}

void COutputDlg::Attach(OutputPageView* view, CKTV_Data* preset, const QRect& area) {
    SetPresetData(preset);
    ShowWindow(0);
    setGeometry(area);
    SetView(view);
    RefreshPage();
}

void COutputDlg::SetView(OutputPageView* view) {
    m_pView = view;
}

void COutputDlg::SetPresetData(CKTV_Data* preset) {
    m_pPreset = preset;
    m_graph->SetOwner(&m_receiver);
    m_graph->SetGraphData(preset, CFStatic::kGraphOutputs);
    m_graph->SelectOutputChannel(0);
    m_graph->SetDisplayMode(CFStatic::kModeOutput);
}

void COutputDlg::SetLanguage() {
    PageLoad load(*this);
    FillTypeList(*m_lpfType);
    FillTypeList(*m_hpfType);
    FillSlopeList(*m_lpfSlope);
    FillHpfSlopeList();
    const bool chinese = g_bChinese != 0;
    const auto facesOf = [chinese](const Faces& f) { return chinese ? f.chinese : f.english; };
    for (const Faces& f : kXpFaces) {
        auto* button = f.id == kResetEqId     ? m_btnResetEq
                       : f.id == kAllBypassId ? m_btnAllBypass
                                              : m_btnEqMode;
        const auto ids = facesOf(f);
        button->SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    }
    for (const Faces& f : kBitFaces) {
        CBitButton* button = f.id == kPolarityId   ? m_btnPolarity
                             : f.id == kMapLockId  ? m_btnMapLock
                             : f.id == kLinkId     ? m_btnLink
                             : f.id == kLanguageId ? m_btnLanguage
                             : f.id == kMapReadId  ? m_btnMapRead
                                                   : m_btnMapSave;
        const auto ids = facesOf(f);
        button->SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    }
    m_btnChinese->SetCheck(chinese ? 1 : 0);
    LoadSpeakerPosMenu(g_bChinese);
    for (CNumEdit* edit : m_delayEdit) {
        edit->UpdateLanguage();
    }
    m_levelEdit->UpdateLanguage();
    ShowInputSource();
    m_dlgDelay->SetUnitsAndLanguage(m_dlgDelay->MsSelected(), m_dlgDelay->CmSelected(),
                                    m_dlgDelay->InchSelected());
    update();
}

CKTV_OutData* COutputDlg::CurrentOutput() const {
    return m_pPreset ? m_pPreset->GetOutData(g_nCurOutput) : nullptr;
}

COutputDlg::BandsShown COutputDlg::ReadBands(CKTV_OutData& out) {
    BandsShown shown;
    ModelLock lock(g_ModelMutex);
    shown.allBypass = out.UpdateAllBypassed();
    shown.eqMode = out.GetEqMode();
    for (int b = 0; b < kBands; ++b) {
        CFilter* band = out.GetBand(b);
        BandShown& s = shown.bands[Index(b)];
        s.frequency = band->GetFrequency();
        s.bandwidth = band->GetBandwidthCode();
        s.gain = band->GetGainCode();
        s.bypassed = band->IsBypassed();
        // A drag of the band on the graph moves its fader.
        band->SetSlider(m_fader[Index(b)]);
    }
    return shown;
}

COutputDlg::CrossoverShown COutputDlg::ReadCrossover(const CFilter& filter) {
    return {filter.GetFrequency(), filter.GetFamily(), filter.GetSlope()};
}

void COutputDlg::ShowBands(const BandsShown& shown) {
    m_nAllBypass = shown.allBypass;
    m_btnAllBypass->SetCheck(shown.allBypass);
    m_btnEqMode->SetCheck(shown.eqMode);
    ShowBandMode(shown.eqMode);
    for (int b = 0; b < kBands; ++b) {
        const BandShown& s = shown.bands[Index(b)];
        m_nBandFreq = s.frequency;
        m_nBandQ = s.bandwidth;
        m_nBandGain = s.gain;
        m_freqSpin[Index(b)]->SetPos(s.frequency);
        m_qSpin[Index(b)]->SetPos(s.bandwidth);
        m_gainSpin[Index(b)]->SetPos(s.gain);
        m_fader[Index(b)]->SetValue(s.gain);
        ShowBandBypass(s.bypassed, b);
    }
}

void COutputDlg::RefreshEqBands() {
    PageLoad load(*this);
    m_pCurOut = CurrentOutput();
    if (!m_pCurOut) {
        return;
    }
    ShowBands(ReadBands(*m_pCurOut));
    HighlightBandLabel(0, 0);
    SetFocusMark(0, 0, 0);
}

void COutputDlg::ShowCrossover(const CrossoverShown& hpf, const CrossoverShown& lpf) {
    m_nHpfFreq = hpf.frequency;
    m_nHpfFamily = hpf.family;
    m_nHpfSlope = hpf.slope;
    m_hpfFreqSpin->SetPos(m_nHpfFreq);
    m_hpfType->SetCurSel(m_nHpfFamily);
    m_hpfSlope->SetCurSel(m_nHpfSlope);
    m_hpfType->setVisible(m_nHpfSlope != kSlope6);

    m_nLpfFreq = lpf.frequency;
    m_nLpfFamily = lpf.family;
    m_nLpfSlope = lpf.slope;
    UpdateFaderThumbs();
    m_lpfFreqSpin->SetPos(m_nLpfFreq);
    m_lpfType->SetCurSel(m_nLpfFamily);
    m_lpfSlope->SetCurSel(m_nLpfSlope);
    m_lpfType->setVisible(m_nLpfSlope != kSlope6);
}

void COutputDlg::RefreshChannel() {
    PageLoad load(*this);
    m_pCurOut = CurrentOutput();
    if (!m_pCurOut) {
        return;
    }
    const BandsShown bands = ReadBands(*m_pCurOut);
    CrossoverShown hpf;
    CrossoverShown lpf;
    {
        ModelLock lock(g_ModelMutex);
        hpf = ReadCrossover(*m_pCurOut->GetHPF());
        lpf = ReadCrossover(*m_pCurOut->GetLPF());
        m_nPolarity = m_pCurOut->GetPhase();
    }
    ShowBands(bands);
    FillHpfSlopeList();
    ShowCrossover(hpf, lpf);
    HighlightBandLabel(0, 0);
    SetFocusMark(0, 0, 0);
    m_btnPolarity->SetCheck(m_nPolarity);
    m_graph->SelectOutputChannel(g_nCurOutput);
    ShowInputSource();
    RefreshHiddenDelayEdits();
}

void COutputDlg::RefreshPage() {
    PageLoad load(*this);
    RefreshChannel();
    ClearPositionButtons();
    SetLinkButtons(g_bLinkActive);
    SetMapLockButtons(g_bOutputMapLocked);
}

void COutputDlg::SetMapLockButtons(int checked) {
    m_btnMapLock->SetCheck(checked);
    m_dlgDelay->MapLockButton().SetCheck(checked);
}

void COutputDlg::SetLinkButtons(int checked) {
    m_btnLink->SetCheck(checked);
    m_dlgDelay->LinkButton().SetCheck(checked);
}

int COutputDlg::ShowWindow(int nCmdShow) {
    const int was = isVisible() ? 1 : 0;
    setVisible(nCmdShow != 0);
    return was;
}

void COutputDlg::ShowBandBypass(int bypassed, int b) {
    if (!IsBand(b)) {
        return;
    }
    m_bypass[Index(b)]->SetCheck(bypassed);
    if (bypassed) {
        m_gainEdit[Index(b)]->setText(QStringLiteral("0.0"));
        m_gainSpin[Index(b)]->SetPos(kZeroGainCode);
        m_fader[Index(b)]->SetValue(kZeroGainCode);
    }
}

void COutputDlg::UpdateFaderThumbs() {
    m_pCurOut = CurrentOutput();
    if (!m_pCurOut) {
        return;
    }
    int geq = 0;
    int high = 0;
    int low = 0;
    {
        ModelLock lock(g_ModelMutex);
        geq = m_pCurOut->GetEqMode();
        high = m_pCurOut->GetHPF()->GetFrequency();
        low = m_pCurOut->GetLPF()->GetFrequency();
    }
    for (int b = 0; b < kBands; ++b) {
        const int hz = g_nIsoBandFreq[Index(b)];
        const bool grey = geq && (hz < high || hz > low);
        m_fader[Index(b)]->SetBitmapThumb(grey ? kGreyThumb : kBandThumb,
                                          grey ? kGreyThumb : kBandThumbActive, true);
    }
}

void COutputDlg::ShowBandMode(int geq) {
    for (int b = 0; b < kBands; ++b) {
        m_freqEdit[Index(b)]->EnableEdit(geq ? 0 : 1);
        m_qEdit[Index(b)]->EnableEdit(geq ? 0 : 1);
    }
}

void COutputDlg::HighlightBandLabel(int b, int on) {
    if (m_pHiLabel) {
        m_pHiLabel->SetFontStyle(QString(), kLabelHeight, kLabelColour, 1);
        m_pHiLabel = nullptr;
    }
    if (on && IsBand(b)) {
        m_pHiLabel = m_labels[Index(b)];
        m_pHiLabel->SetFontStyle(QString(), kLabelHeight, kLabelSelected, 1);
    }
}

void COutputDlg::SelectBand(int b) {
    HighlightBandLabel(b, 1);
    m_graph->RedrawGraph(b);
}

void COutputDlg::SetFocusMark(int b, int kind, int on) {
    if (m_pMarkedEdit) {
        m_pMarkedEdit->SetFocusMark(0);
        m_pMarkedEdit = nullptr;
    }
    if (!on || !IsBand(b)) {
        return;
    }
    const std::array<CNumEdit*, kBands>* row = kind == kMarkFrequency ? &m_freqEdit
                                               : kind == kMarkQ       ? &m_qEdit
                                               : kind == kMarkGain    ? &m_gainEdit
                                                                      : nullptr;
    if (row) {
        m_pMarkedEdit = (*row)[Index(b)];
        m_pMarkedEdit->SetFocusMark(1);
    }
}

void COutputDlg::ShowInputSource() {
    const int code = g_nCurInputSource;
    const bool known = code >= 0 && code < kSourceCodes;
    const int id = known ? (g_bChinese ? kSourceChinese : kSourceEnglish) + code : 0;
    m_btnSource->SetDisabledBitmaps(id, id);
}

void COutputDlg::RefreshHiddenDelayEdits() {
    const int stepOnly = m_stepOnlyStatic->isHidden() ? 0 : 1;
    for (CNumEdit* edit : m_delayEdit) {
        edit->SetReadOnlyMode(stepOnly);
    }
}

void COutputDlg::SelectOutput(int n) {
    const int current = g_nCurOutput;
    if (n == current || n < 0 || n >= static_cast<int>(m_StripRec.size())) {
        return;
    }
    // Outputs 1..8 of the records' member masks carry the marks.
    constexpr int kMarkedOutputs = 8;
    const int oldMask = m_StripRec[static_cast<std::size_t>(current)].mask;
    for (int i = 0; i < kMarkedOutputs; ++i) {
        if (oldMask & (1 << i)) {
            m_StripRec[static_cast<std::size_t>(i)].selected = 0;
            CheckPositionButton(g_OutSpkPos[static_cast<std::size_t>(i)], 0);
            RedrawLinkedCurves(i);
        }
    }
    g_nCurOutput = n;
    const int newMask = m_StripRec[static_cast<std::size_t>(n)].mask;
    for (int i = 0; i < kMarkedOutputs; ++i) {
        if (newMask & (1 << i)) {
            CheckPositionButton(g_OutSpkPos[static_cast<std::size_t>(i)], 1);
            m_StripRec[static_cast<std::size_t>(i)].selected = 1;
        }
    }
    RefreshChannel();
}

void COutputDlg::ClearPositionButtons() {
    for (CBtnPng* button : m_position) {
        button->SetCheck(0);
        button->ShowWindow(0);
    }
}

void COutputDlg::CheckPositionButton(int code, int checked) {
    if (CBtnPng* button = PositionButtonOf(code)) {
        button->SetCheck(checked);
    }
}

void COutputDlg::RedrawLinkedCurves(int output) {
    if (output < 0 || output >= static_cast<int>(g_nLinkGroup.size())) {
        return;
    }
    const int group = g_nLinkGroup[static_cast<std::size_t>(output)];
    for (int i = 0; i < static_cast<int>(g_nLinkGroup.size()); ++i) {
        if (i != output && g_nLinkGroup[static_cast<std::size_t>(i)] == group) {
            m_graph->RedrawGraph(-1);
        }
    }
}

void COutputDlg::MarkEdited() {
    if (m_pView) {
        m_pView->MarkOutputEdited(g_nCurOutput);
    }
}

void COutputDlg::ForEachLinked(const std::function<void(CKTV_OutData&)>& apply) const {
    const int current = g_nCurOutput;
    if (current < 0 || current >= static_cast<int>(g_nLinkGroup.size())) {
        return;
    }
    const int group = g_nLinkGroup[static_cast<std::size_t>(current)];
    for (int i = 0; i < static_cast<int>(g_nLinkGroup.size()); ++i) {
        CKTV_OutData* other = g_pLinkOut[static_cast<std::size_t>(i)];
        if (i != current && other && g_nLinkGroup[static_cast<std::size_t>(i)] == group) {
            apply(*other);
        }
    }
}

std::intptr_t COutputDlg::OnCommand(int id) {
    if (OnHiddenCommand(id)) {
        return 0;
    }
    const auto inBandRow = [id](int first) { return id >= first && id < first + kBands; };
    if (inBandRow(kFreqEditId) || inBandRow(kFreqSpinId)) {
        OnBandFrequency(id - (inBandRow(kFreqEditId) ? kFreqEditId : kFreqSpinId));
    } else if (inBandRow(kQEditId) || inBandRow(kQSpinId)) {
        OnBandQ(id - (inBandRow(kQEditId) ? kQEditId : kQSpinId));
    } else if (inBandRow(kGainEditId) || inBandRow(kGainSpinId)) {
        OnBandGain(id - (inBandRow(kGainEditId) ? kGainEditId : kGainSpinId));
    } else if (inBandRow(kBypassId)) {
        OnBandBypass(id - kBypassId);
    } else if (id == kAllBypassId) {
        OnAllBypass();
    } else if (id == kEqModeId) {
        OnEqMode();
    } else if (id == kResetEqId) {
        OnResetEq();
    } else if (id == kHpfFreqEditId || id == kHpfFreqSpinId) {
        OnHpfFrequency();
    } else if (id == kLpfFreqEditId || id == kLpfFreqSpinId) {
        OnLpfFrequency();
    } else {
        OnMapCommand(id);
    }
    return 0;
}

bool COutputDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The edit the key was sent to: the view's own key handling, which runs
    // first, may have taken the focus from it already (an edit commits as it
    // loses the focus).
    auto* edit = qobject_cast<CNumEdit*>(watched);
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (edit) {
                if (m_btnEqMode->GetCheck()) {
                    m_receiver.PostMessage(WM_FIELD_STEP, edit->Id(), kFieldForward);
                } else {
                    m_receiver.PostMessage(WM_FIELD_NEXT_ROW, edit->Id(), 0);
                }
            }
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (edit) {
                m_receiver.PostMessage(WM_FIELD_STEP, edit->Id(), kFieldForward);
            }
            break;
        case Qt::Key_Escape:
            setFocus(Qt::OtherFocusReason);
            break;
        default:
            break;
    }
    // The key goes on to the focused control; Tab moves no focus
    // (focusNextPrevChild).
    return QWidget::eventFilter(watched, event);
}

// The page walks its fields itself (WM_FIELD_STEP); Qt's Tab chain moves
// nothing on it.
bool COutputDlg::focusNextPrevChild(bool) {
    return true;
}

void COutputDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(
        0, 0,
        ResourceStore::Instance().Bitmap(g_bChinese ? kBackgroundChinese : kBackgroundEnglish));
}
