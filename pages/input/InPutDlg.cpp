/*
 * Creates the input page's window and controls on demand and routes every control notification
 * through m_receiver to handlers that act only while that window exists. Create builds a
 * PageWindow under the given parent, registers the page as g_pInputPage and runs SetupControls.
 * SetupControls places 31 band rows (the first 15 shown), the graph, the bypass, reset and EQ-mode
 * keys, six mode keys, three layout keys, the source key, two way keys and the input-mode strip.
 * SetPresetData then ties the graph to a model. If the parent deletes the window first,
 * OnWindowGone nulls every control pointer; the page itself stays, doing nothing.
 */
#include "pages/input/InPutDlg.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ControlMessages.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/XPButton.h"
#include "image/Flags.h"
#include "image/Tables.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/input/InMode_Dlg.h"
#include "pages/input/InputMessages.h"
#include "pages/output/CFStatic.h"
#include "pages/output/FieldKeys.h"
#include "pages/output/OutputMessages.h"
#include "pages/output/TemplatePlace.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"

namespace {

// Template columns (units) of the band controls: bands 0..14 in the shown
// row, bands 15..30 in the hidden one.
constexpr std::array<int, CInPutDlg::kBands> kLabelX = {
    30,  85,  138, 193, 246, 301, 354, 409, 462, 517, 570, 625, 678, 733, 786, 402,
    428, 454, 478, 506, 531, 556, 582, 608, 634, 659, 686, 710, 735, 760, 786};
constexpr std::array<int, CInPutDlg::kBands> kEditX = {
    34,  89,  142, 198, 250, 305, 358, 413, 466, 522, 574, 630, 685, 738, 792, 407,
    432, 458, 483, 508, 532, 558, 582, 607, 632, 658, 682, 708, 734, 758, 784};
constexpr std::array<int, CInPutDlg::kBands> kFaderX = {
    38,  80,  134, 189, 240, 296, 348, 404, 457, 514, 565, 622, 676, 729, 782, 408,
    434, 458, 484, 510, 534, 559, 584, 610, 634, 659, 684, 710, 734, 759, 784};
constexpr std::array<int, CInPutDlg::kBands> kBypassX = {
    38,  94,  146, 193, 244, 300, 353, 408, 461, 518, 570, 624, 678, 730, 784, 411,
    437, 461, 487, 513, 537, 562, 587, 613, 637, 662, 687, 713, 737, 762, 787};
// Rows (units) of the shown bands and of the hidden ones.
struct RowPlaces {
    int label, freq, q, gain, fader, bypass;
};
// Template rows of a shown band, top to bottom: the label at 187, then the freq, Q and gain edits
// 14 units apart, the fader at 241 and the bypass key at 297.
constexpr RowPlaces kShownRows{187, 201, 215, 229, 241, 297};
// The hidden bands use the same 14-unit steps lower down, with the bypass key only 15 units under
// the fader.
constexpr RowPlaces kHiddenRows{348, 362, 376, 390, 402, 417};
constexpr TemplatePlace kLabelSize{0, 0, 29, 8};
constexpr TemplatePlace kEditSize{0, 0, 21, 8};
constexpr TemplatePlace kFaderSize{0, 0, 18, 14};
constexpr TemplatePlace kBypassSize{0, 0, 16, 12};
// The other controls' places (units; the images give their sizes).
constexpr TemplatePlace kGraphPlace{5, 9, 814, 156};
constexpr TemplatePlace kEqModePlace{891, 361, 0, 0};
constexpr TemplatePlace kAllBypassPlace{891, 316, 0, 0};
constexpr TemplatePlace kResetPlace{891, 339, 0, 0};
constexpr TemplatePlace kModePicturePlace{887, 405, 0, 0};
constexpr TemplatePlace kGainCaptionPlace{8, 199, 0, 0};
// Mode key m sits at (911, 22 + 27 m), so mode 5 is at row 157.
constexpr int kModeX = 911;
constexpr int kModeY = 22;
constexpr int kModeStep = 27;
constexpr int kLayoutX = 38;
constexpr std::array<int, CInPutDlg::kLayouts> kLayoutY = {342, 368, 394};
constexpr TemplatePlace kSourcePlace{998, 201, 0, 0};
// The way keys share the source key's column and sit below it at rows 256 and 283.
constexpr std::array<int, 2> kWayY = {256, 283};

// A band control's rect: column and row from the tables above, size from the control kind.
QRect Map(int x, int y, const TemplatePlace& size) {
    return TemplateUnits().MapRect(x, y, size.cx, size.cy);
}
// Only the point is kept, for controls whose images give their size.
QPoint At(const TemplatePlace& place) {
    return TemplateUnits().MapRect(place.x, place.y, 0, 0).topLeft();
}

// Images.
constexpr int kBackgroundEnglish = 383;
constexpr int kBackgroundChinese = 389;
constexpr int kSetUpChannel = 610;
constexpr int kThumb = 626;
constexpr int kThumbActive = 627;
constexpr int kThumbMask = 628;
// Fader channels by arrangement: the first band, the last shown, the rest.
constexpr int kGeqChannel = 620;
constexpr int kGeqChannelFirst = 621;
constexpr int kGeqChannelLast = 622;
constexpr int kPeqChannel = 623;
constexpr int kPeqChannelFirst = 624;
constexpr int kPeqChannelLast = 625;
// Mode m shows picture 452 + m in English and 459 + m in Chinese: mode 5 gives 457 or 464.
constexpr int kModePictureEnglish = 452;  // + mode 0..5
constexpr int kModePictureChinese = 459;
// The mode keys 3960..3963 (+ k): plain English, plain Chinese, and the
// checked face while the input lock holds.
constexpr int kModeFaceEnglish = 8100;  // normal; + 10 hover, + 20 pressed
// Key 2 therefore uses 8102, 8112 and 8122 in English; Chinese adds 30 to each.
constexpr int kModeFaceChinese = 8130;
constexpr int kModeLockedChinese = 8200;
constexpr int kModeLockedEnglish = 8210;
constexpr int kModeKeysWithFaces = 4;
// The two mode keys without images wear their words on the plain face, at
// the size of the others'.
constexpr QSize kModeKeySize(120, 32);
constexpr const char* kModeWords[] = {"AUX2", "AUX3"};

// Band labels: black, red while selected.
const QColor kLabelColour(Qt::black);
const QColor kLabelSelected(0xFF, 0x00, 0x00);
constexpr int kLabelHeight = 14;

// Faces by language: normal, hover, pressed, then checked; disabled
// unchecked and checked.
struct Faces {
    std::array<int, 6> english;
    std::array<int, 2> englishDisabled;
    std::array<int, 6> chinese;
    std::array<int, 2> chineseDisabled;
};
constexpr Faces kResetFaces{{359, 360, 360, 359, 360, 360},
                            {7022, 7023},
                            {7004, 7003, 7003, 7004, 7003, 7003},
                            {7012, 7013}};
constexpr Faces kAllBypassFaces{{8820, 8821, 8821, 8822, 8823, 8823},
                                {7020, 7021},
                                {7000, 7005, 7005, 7002, 7001, 7001},
                                {7010, 7011}};
constexpr Faces kEqModeFaces{
    {740, 743, 743, 742, 741, 741}, {749, 751}, {744, 747, 747, 746, 745, 745}, {753, 755}};
// Layout keys (+ 3 j) and way keys (+ 3 j): normal, hover, then the rest.
constexpr int kLayoutFaceEnglish = 679;
constexpr int kLayoutFaceChinese = 4420;
constexpr int kWayFaceEnglish = 3150;
constexpr int kWayFaceChinese = 3140;

// The page's band font, tight enough for "20000" in a band's edit.
const QFont& BandFont() {
    // Built once on first use; the absolute spacing of -0.5 pixel tightens every character pair.
    static const QFont font = [] {
        QFont f = ArialFont(11);
        f.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
        return f;
    }();
    return font;
}

void ApplyFaces(CBitButton& button, const std::array<int, 6>& ids) {
    button.SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
}

constexpr ArtNeed kArt[] = {
    {ResKind::Bitmap, kBackgroundEnglish, 1280, 647},
    {ResKind::Bitmap, kBackgroundChinese, 1280, 647},
    {ResKind::Bitmap, 610, 26, 96},
    {ResKind::Bitmap, 620, 34, 120},
    {ResKind::Bitmap, 621, 19, 120},
    {ResKind::Bitmap, 622, 34, 120},
    {ResKind::Bitmap, 623, 34, 82},
    {ResKind::Bitmap, 624, 19, 82},
    {ResKind::Bitmap, 625, 34, 82},
    {ResKind::Bitmap, kThumb, 18, 18},
    {ResKind::Bitmap, kThumbActive, 18, 18},
    {ResKind::Bitmap, kThumbMask, 18, 18},
    {ResKind::Bitmap, 8830, 20, 15},
    {ResKind::Bitmap, 8831, 20, 15},
    {ResKind::Bitmap, 8832, 20, 15},
    {ResKind::Bitmap, 8833, 20, 15},
    {ResKind::Bitmap, 796, 40, 20},
    {ResKind::Bitmap, 797, 40, 20},
    {ResKind::Bitmap, 722, 32, 64},
    {ResKind::Bitmap, 723, 32, 64},
};

}  // namespace

// The page's window: paints the page's background and walks no focus chain
// of Qt's (the page's keys walk its edits).
class CInPutDlg::PageWindow final : public QWidget {
public:
    // The click focus policy lets eventFilter give this window the focus.
    explicit PageWindow(QWidget* parent) : QWidget(parent) {
        resize(kWidth, kHeight);
        setFocusPolicy(Qt::ClickFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The language is read on each paint, so an update() after a switch is enough.
        painter.drawPixmap(
            0, 0,
            ResourceStore::Instance().Bitmap(g_bChinese ? kBackgroundChinese : kBackgroundEnglish));
    }
    bool focusNextPrevChild(bool) override { return true; }
};

std::span<const ArtNeed> CInPutDlg::Art() {
    return kArt;
}

// The band-row base is given the ids of each row's controls and the label colours. Messages are
// connected now, before any window exists, and their guard keeps them inert until Create.
CInPutDlg::CInPutDlg()
    : BandRows({kFreqEditId, kQEditId, kGainEditId, kFreqSpinId, kQSpinId, kGainSpinId, kFaderId,
                kBypassId},
               kLabelColour, kLabelSelected, kLabelHeight) {
    ConnectMessages();
}

CInPutDlg::~CInPutDlg() {
    // DetachFaders runs for every music data of the model, as it does in OnWindowGone.
    if (m_pModel) {
        for (int i = 0; i < CKTV_Data::kMusicCount; ++i) {
            DetachFaders(m_pModel->GetMusicData(i));
        }
    }
    // The global is cleared only while it still names this page.
    if (g_pInputPage == this) {
        g_pInputPage = nullptr;
    }
    // The controls go while the receiver they notify lives; what they tell
    // it on the way finds no window.
    QWidget* window = m_wnd;
    m_wnd = nullptr;
    delete window;
}

// Both forward to m_receiver, so outside callers go through the same guarded handlers.
void CInPutDlg::PostMessage(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) {
    m_receiver.PostMessage(msg, wParam, lParam);
}

std::intptr_t CInPutDlg::SendMessage(std::uint32_t msg, std::intptr_t wParam,
                                     std::intptr_t lParam) {
    return m_receiver.SendMessage(msg, wParam, lParam);
}

int CInPutDlg::Create(QWidget* parent) {
    // A second Create returns 0 and changes nothing; 1 means the window was made by this call.
    if (m_wnd) {
        return 0;
    }
    auto* window = new PageWindow(parent);
    m_wnd = window;
    // With this page as the context, the connection goes away with the page.
    connect(window, &QObject::destroyed, this, [this] { OnWindowGone(); });
    g_pInputPage = this;
    SetupControls();
    return 1;
}

// The window went first (its parent deleted it): filters and the other page
// forget it.
void CInPutDlg::OnWindowGone() {
    if (m_pModel) {
        for (int i = 0; i < CKTV_Data::kMusicCount; ++i) {
            DetachFaders(m_pModel->GetMusicData(i));
        }
    }
    if (g_pInputPage == this) {
        g_pInputPage = nullptr;
    }
    // -1 means no channel is selected.
    m_pChannel = nullptr;
    m_nChannel = -1;
    ForgetControls();
}

// The controls went with the window: nothing may reach them again.
void CInPutDlg::ForgetControls() {
    ForgetRows();
    m_graph = nullptr;
    for (CBitButton** button : {&m_btnAllBypass, &m_btnReset, &m_btnEqMode, &m_btnModePicture,
                                &m_btnGainCaption, &m_btnSource}) {
        *button = nullptr;
    }
    m_btnMode.fill(nullptr);
    m_btnLayout.fill(nullptr);
    m_btnWay.fill(nullptr);
    m_dlgMode = nullptr;
}

void CInPutDlg::SetupControls() {
    if (!m_wnd) {
        return;
    }
    // Set before SetUpBand, which passes it to every row: 40000 in 96k mode, kMaxFreqHz otherwise.
    m_nMaxFreq = g_b96kMode ? 40000 : kMaxFreqHz;
    // Every control exists before any is set up. The strip is made last, so it stacks above the
    // controls made before it.
    CreateControls();
    for (int b = 0; b < kBands; ++b) {
        SetUpBand(b);
    }
    SetUpButtons();
    CreateStrip();
}

void CInPutDlg::CreateControls() {
    QWidget* w = m_wnd;
    m_graph = new CFStatic(w);
    m_graph->setGeometry(MapPlace(kGraphPlace));
    for (int b = 0; b < kBands; ++b) {
        CreateBandControls(b);
    }
    // Every key notifies m_receiver and has its keystrokes filtered by the page.
    const auto button = [this, w](int id, QPoint at) {
        auto* b = new CBitButton(&m_receiver, id, w);
        b->move(at);
        b->installEventFilter(this);
        return b;
    };
    m_btnGainCaption = button(kGainCaptionId, At(kGainCaptionPlace));
    // Disabled and hidden; ApplyEqModeLayout shows it in GEQ mode, where it draws with its
    // disabled images.
    m_btnGainCaption->setEnabled(false);
    m_btnGainCaption->hide();
    m_btnAllBypass = button(kAllBypassId, At(kAllBypassPlace));
    m_btnReset = button(kResetEqId, At(kResetPlace));
    m_btnEqMode = button(kEqModeId, At(kEqModePlace));
    m_btnModePicture = button(kModePictureId, At(kModePicturePlace));
    // Kept disabled, so only the disabled images that ShowModePicture sets are drawn.
    m_btnModePicture->setEnabled(false);
    for (int m = 0; m < kModes; ++m) {
        const int y = kModeY + kModeStep * m;
        m_btnMode[Index(m)] =
            button(kModeId + m, TemplateUnits().MapRect(kModeX, y, 0, 0).topLeft());
        // Every mode key gets the same 120 x 32 size, including the ones with images.
        m_btnMode[Index(m)]->resize(kModeKeySize);
    }
    for (int j = 0; j < 2; ++j) {
        m_btnMode[Index(kModeKeysWithFaces + j)]->setText(QString::fromLatin1(kModeWords[j]));
    }
    for (int l = 0; l < kLayouts; ++l) {
        m_btnLayout[Index(l)] = button(
            kLayoutId + l, TemplateUnits().MapRect(kLayoutX, kLayoutY[Index(l)], 0, 0).topLeft());
    }
    m_btnSource = button(kSourceId, At(kSourcePlace));
    for (int j = 0; j < 2; ++j) {
        m_btnWay[Index(j)] = button(
            kWayId + j, TemplateUnits().MapRect(kSourcePlace.x, kWayY[Index(j)], 0, 0).topLeft());
    }
}

void CInPutDlg::CreateBandControls(int b) {
    // Bands below kShownBands use the shown rows and the rest use the hidden rows, each at its own
    // columns.
    const std::size_t i = Index(b);
    const bool shown = b < kShownBands;
    const RowPlaces& row = shown ? kShownRows : kHiddenRows;
    // CreateBandRow, from the band-row base, makes the row's edits, fader, label and bypass key;
    // this method only places them.
    CreateBandRow(b, &m_receiver, m_wnd, BandFont(), this);
    m_freqEdit[i]->setGeometry(Map(kEditX[i], row.freq, kEditSize));
    m_qEdit[i]->setGeometry(Map(kEditX[i], row.q, kEditSize));
    m_gainEdit[i]->setGeometry(Map(kEditX[i], row.gain, kEditSize));
    m_fader[i]->setGeometry(Map(kFaderX[i], row.fader, kFaderSize));
    m_labels[i]->setGeometry(Map(kLabelX[i], row.label, kLabelSize));
    m_bypass[i]->setGeometry(Map(kBypassX[i], row.bypass, kBypassSize));

    if (!shown) {
        for (QWidget* c : std::initializer_list<QWidget*>{m_freqEdit[i], m_qEdit[i], m_gainEdit[i],
                                                          m_fader[i], m_labels[i], m_bypass[i]}) {
            c->hide();
        }
        m_labels[i]->setEnabled(false);
        m_fader[i]->Enable(false);
    }
}

void CInPutDlg::SetUpBand(int b) {
    const std::size_t i = Index(b);
    for (CNumEdit* edit : {m_freqEdit[i], m_qEdit[i], m_gainEdit[i]}) {
        // Five characters, enough for 20000.
        edit->setMaxLength(5);
    }
    CBitmapSlider& fader = *m_fader[i];
    fader.SetBitmapChannel(kSetUpChannel, kSetUpChannel);
    fader.SetBitmapThumb(kThumb, kThumbActive, true);
    fader.SetDisabledThumb(kThumbMask);
    SetUpBandRow(b, m_nMaxFreq, b == 0 ? 0 : 15);
    // The PEQ and GEQ places are kept so that ApplyEqModeLayout can switch between them.
    m_rcFreq[i] = m_freqEdit[i]->geometry();
    m_rcGain[i] = m_gainEdit[i]->geometry();
    m_rcFader[i] = fader.geometry();
    m_rcFaderGeq[i] = m_rcFader[i];
    // The GEQ fader reaches up to the Q edit's top, over the Q and gain edits' space, while the
    // gain edit moves up to the freq edit's place.
    m_rcFaderGeq[i].setTop(m_qEdit[i]->geometry().top());
    // Bands 2 and up, hidden ones included, put the bypass key 17 pixels right of the fader's left
    // edge (18 for band 10) and keep its row; bands 0 and 1 keep the template place.
    if (b >= 2) {
        // Under its fader's thumb.
        m_bypass[i]->move(m_rcFader[i].left() + (b == 10 ? 18 : 17), m_bypass[i]->y());
    }
}

void CInPutDlg::SetUpButtons() {
    // English faces to start with; ApplyLanguage later sets those of the current language.
    m_btnSource->setFont(g_fontHeavy16);
    m_btnGainCaption->SetDisabledBitmaps(797, 796);
    m_btnSource->SetBitmaps(722, 723, 723);
    m_btnModePicture->SetDisabledBitmaps(kModePictureEnglish, kModePictureEnglish);
    for (int k = 0; k < kModeKeysWithFaces; ++k) {
        const int pressed = kModeFaceEnglish + 20 + k;
        m_btnMode[Index(k)]->SetBitmaps(kModeFaceEnglish + k, kModeFaceEnglish + 10 + k, pressed,
                                        pressed, pressed, pressed);
    }
}

void CInPutDlg::CreateStrip() {
    // The strip posts its picks to the page's receiver, which hands them to OnInputModePick. Its
    // place is given in pixels, not template units.
    m_dlgMode = new CInMode_Dlg(m_wnd);
    m_dlgMode->SetOwner(&m_receiver);
    m_dlgMode->move(kStripX, kStripY);
    m_dlgMode->show();
}

void CInPutDlg::SetPresetData(CKTV_Data* model) {
    // Without a window nothing is kept, not even the model.
    if (!m_wnd) {
        return;
    }
    m_pModel = model;
    m_graph->SetOwner(&m_receiver);
    // The graph reports to the page and starts on music channel 0 in music mode.
    m_graph->SetGraphData(model, CFStatic::kGraphMusic);
    m_graph->SelectMusicChannel(0);
    m_graph->SetDisplayMode(CFStatic::kModeMusic);
}

void CInPutDlg::ConnectMessages() {
    const auto toInt = [](std::intptr_t v) { return static_cast<int>(v); };
    // Nothing of it reaches a page without its window.
    const auto on = [this](std::uint32_t msg, auto handler) {
        m_receiver.OnMessage(
            msg, MessageReceiver::Handler([this, handler](std::intptr_t w, std::intptr_t l) {
                // Without a window the message is dropped and answers 0.
                return m_wnd ? handler(w, l) : std::intptr_t{0};
            }));
    };
    on(WM_COMMAND, [this, toInt](std::intptr_t w, std::intptr_t) { return OnCommand(toInt(w)); });
    on(WM_SLIDER_MOVING,
       [this, toInt](std::intptr_t w, std::intptr_t) { return OnFader(toInt(w), false); });
    on(WM_SLIDER_MOVED,
       [this, toInt](std::intptr_t w, std::intptr_t) { return OnFader(toInt(w), true); });
    on(WM_GRAPH_CHANGED, [this, toInt](std::intptr_t w, std::intptr_t l) {
        OnGraphChanged(toInt(w), toInt(l));
        return std::intptr_t{0};
    });
    on(WM_GRAPH_SELECT_HANDLE, [this, toInt](std::intptr_t w, std::intptr_t l) {
        OnGraphSelectHandle(toInt(w), toInt(l));
        return std::intptr_t{0};
    });
    on(WM_FIELD_STEP, [this, toInt](std::intptr_t w, std::intptr_t l) {
        OnFieldStep(toInt(w), toInt(l));
        return std::intptr_t{0};
    });
    on(WM_FIELD_NEXT_ROW, [this, toInt](std::intptr_t w, std::intptr_t) {
        OnFieldNextRow(toInt(w));
        return std::intptr_t{0};
    });
    // The strip's pick carries the mode in lParam; wParam is ignored.
    on(WM_INPUT_MODE_PICK, [this, toInt](std::intptr_t, std::intptr_t l) {
        OnInputModePick(toInt(l));
        return std::intptr_t{0};
    });
    on(WM_INPUT_SELECT_MODE, [this, toInt](std::intptr_t, std::intptr_t l) {
        SelectModeQuietly(toInt(l));
        return std::intptr_t{0};
    });
    on(WM_INPUT_MODE_SYNC, [this, toInt](std::intptr_t w, std::intptr_t l) {
        OnModeSync(toInt(w), toInt(l));
        return std::intptr_t{0};
    });
}

std::intptr_t CInPutDlg::OnCommand(int id) {
    // Band controls are tried first; only the ids they do not claim reach the page's own keys.
    if (OnBandCommand(id)) {
        return 0;
    }
    if (id == kAllBypassId) {
        OnAllBypass();
    } else if (id == kResetEqId) {
        OnResetEq();
    } else if (id == kEqModeId) {
        OnEqModeButton();
    } else {
        OnSelectionCommand(id);
    }
    return 0;
}

bool CInPutDlg::OnSelectionCommand(int id) {
    if (id >= kModeId && id < kModeId + kModes) {
        OnModeButton(id - kModeId);
    } else if (id >= kLayoutId && id < kLayoutId + kLayouts) {
        SetLayout(id - kLayoutId);
    } else if (id == kSourceId) {
        OnSourceButton();
    } else if (id >= kSourceItem && id <= kSourceItem + kSourceOff) {
        SetInputSource(id - kSourceItem);
    } else if (id == kWayId || id == kWayId + 1) {
        OnWayButton(id - kWayId);
    } else {
        // Unknown ids fall through here; OnCommand answers 0 either way.
        return false;
    }
    return true;
}

// Faders of other ids are passed over; the answer is 1 either way.
std::intptr_t CInPutDlg::OnFader(int id, bool moved) {
    OnFaderNotice(id, moved);
    return 1;
}

// Enter and Tab in an edit walk the edits; Escape takes the focus to the
// page. The key goes on to the control; Qt's Tab chain moves nothing.
bool CInPutDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !m_wnd) {
        return QObject::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    // qobject_cast gives null unless the watched object is a number edit, and the EQ-mode key's
    // check is passed along. When PostFieldKey returns true, the focus goes to the page window.
    if (PostFieldKey(m_receiver, key, qobject_cast<CNumEdit*>(watched),
                     m_btnEqMode->GetCheck() != 0)) {
        m_wnd->setFocus(Qt::OtherFocusReason);
    }
    return QObject::eventFilter(watched, event);
}

// --- Display ---

void CInPutDlg::ApplyEqModeLayout(int geq) {
    if (!m_wnd) {
        return;
    }
    // Only the shown bands change; the hidden ones keep their place and images.
    for (int b = 0; b < kShownBands; ++b) {
        const std::size_t i = Index(b);
        CBitmapSlider& fader = *m_fader[i];
        // GEQ hides the freq and Q edits, moves the gain edit to the freq edit's spot and gives
        // the fader its taller rect. The other branch puts everything back.
        if (geq) {
            m_freqEdit[i]->ShowEdit(0);
            m_qEdit[i]->ShowEdit(0);
            m_gainEdit[i]->move(m_rcFreq[i].topLeft());
            fader.setGeometry(m_rcFaderGeq[i]);
            fader.SetBitmapThumb(kThumb, kThumbActive, true);
            // The channel image depends on position: band 0 gets the first image, band kShownBands
            // - 1 the last, and the others the middle one.
            const int channel = b == 0                 ? kGeqChannelFirst
                                : b == kShownBands - 1 ? kGeqChannelLast
                                                       : kGeqChannel;
            fader.SetBitmapChannel(channel, channel);
        } else {
            m_freqEdit[i]->ShowEdit(5);
            m_qEdit[i]->ShowEdit(5);
            m_gainEdit[i]->move(m_rcGain[i].topLeft());
            fader.setGeometry(m_rcFader[i]);
            const int channel = b == 0                 ? kPeqChannelFirst
                                : b == kShownBands - 1 ? kPeqChannelLast
                                                       : kPeqChannel;
            fader.SetBitmapChannel(channel, channel);
        }
    }
    m_btnGainCaption->ShowWindow(geq ? 1 : 0);
}

void CInPutDlg::RefreshAllBypass() {
    // With no window or no channel selected, the key is left as it is.
    if (!m_wnd || !m_pChannel) {
        return;
    }
    m_btnAllBypass->SetCheck(m_pChannel->UpdateAllBypassed());
}

// Modes outside 0..5 have no picture.
void CInPutDlg::ShowModePicture() {
    if (!m_wnd) {
        return;
    }
    const int mode = g_nCurInputSource;
    const bool known = mode >= 0 && mode < kModes;
    // For example, Chinese with mode 2 gives 461; an unknown mode gives id 0, and the key is
    // hidden.
    const int id = known ? (g_bChinese ? kModePictureChinese : kModePictureEnglish) + mode : 0;
    m_btnModePicture->SetDisabledBitmaps(id, id);
    m_btnModePicture->ShowWindow(known ? 1 : 0);
}

void CInPutDlg::EnableBandControls(bool enable) {
    // Hidden bands are enabled and disabled together with the shown ones.
    for (CBitButton* button : {m_btnAllBypass, m_btnEqMode, m_btnReset}) {
        button->setEnabled(enable);
    }
    for (int b = 0; b < kBands; ++b) {
        const std::size_t i = Index(b);
        for (CNumEdit* edit : {m_freqEdit[i], m_qEdit[i], m_gainEdit[i]}) {
            edit->EnableEdit(enable ? 1 : 0);
        }
        m_fader[i]->Enable(enable);
        m_bypass[i]->setEnabled(enable);
    }
}

void CInPutDlg::SetModeKeyFaces(int locked) {
    const bool chinese = g_bChinese != 0;
    for (int k = 0; k < kModeKeysWithFaces; ++k) {
        const int face = (chinese ? kModeFaceChinese : kModeFaceEnglish) + k;
        const int pressed = face + 20;
        // While locked, the checked faces come from the locked set: English key 1 locked is 8101,
        // 8111 and 8121, checked 8211.
        const int checked =
            locked ? (chinese ? kModeLockedChinese : kModeLockedEnglish) + k : pressed;
        m_btnMode[Index(k)]->SetBitmaps(face, face + 10, pressed, checked, checked, checked);
    }
}

// A mode without a channel enables nothing, whatever the lock.
void CInPutDlg::ApplyLockState() {
    if (!m_wnd) {
        return;
    }
    const int locked = InputLockByte() != 0 ? 1 : 0;
    // A current source with no channel keeps everything disabled, even when unlocked.
    const bool enable = !locked && ChannelOf(g_nCurInputSource);
    EnableBandControls(enable);
    SetModeKeyFaces(locked);
    // Locking also clears the band-label highlight and the focus mark.
    if (locked) {
        HighlightBandLabel(0, 0);
        SetFocusMark(0, 0, 0);
    }
    m_graph->EnableGraph(enable);
}

void CInPutDlg::ApplyLanguage() {
    if (!m_wnd) {
        return;
    }
    const bool chinese = g_bChinese != 0;
    // Each key takes its language's six faces and its two disabled ones.
    const auto faces = [chinese](CBitButton& button, const Faces& f) {
        ApplyFaces(button, chinese ? f.chinese : f.english);
        const auto& disabled = chinese ? f.chineseDisabled : f.englishDisabled;
        button.SetDisabledBitmaps(disabled[0], disabled[1]);
    };
    faces(*m_btnReset, kResetFaces);
    faces(*m_btnAllBypass, kAllBypassFaces);
    faces(*m_btnEqMode, kEqModeFaces);
    for (int j = 0; j < kLayouts; ++j) {
        const int id = (chinese ? kLayoutFaceChinese : kLayoutFaceEnglish) + 3 * j;
        ApplyFaces(*m_btnLayout[Index(j)], {id, id + 1, id + 2, id + 2, id + 2, id + 2});
    }
    for (int j = 0; j < 2; ++j) {
        const int id = (chinese ? kWayFaceChinese : kWayFaceEnglish) + 3 * j;
        ApplyFaces(*m_btnWay[Index(j)], {id, id + 1, id + 2, id + 2, id + 2, id + 2});
    }
    // The mode keys keep the lock's checked faces across a language switch.
    SetModeKeyFaces(InputLockByte() != 0 ? 1 : 0);
    ShowSourceFaces();
    // The caption is disabled, so its check chooses between its two disabled images, one for each
    // language.
    m_btnGainCaption->SetCheck(chinese ? 1 : 0);
    ShowModePicture();
    // The strip's keys are repainted, then the page with its new background.
    m_dlgMode->RedrawButtons();
    m_wnd->update();
}
