/*
 * The output page widget: it creates the graph, the hidden state controls and the band, crossover
 * and position-map parts, and shares one OutputPageShared and one MessageReceiver among them. The
 * receiver's WM_COMMAND notices go first to the hidden controls, then to the bands, the crossover
 * and the map, until one takes the id. List picks go to the crossover, link-group applies go to
 * the strips, and position copies go to the map. Loads read the model under g_ModelMutex and fill
 * the parts afterwards. Key presses of the direct children pass through the page's event filter
 * before the controls handle them.
 */
#include "pages/output/OutputDlg.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <mutex>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ControlMessages.h"
#include "controls/DropWnd.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SpinBtn.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/Tables.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/output/CFStatic.h"
#include "pages/output/DelayDlg.h"
#include "pages/output/FieldKeys.h"
#include "pages/output/OutputBandEditor.h"
#include "pages/output/OutputCrossoverEditor.h"
#include "pages/output/OutputMessages.h"
#include "pages/output/OutputPageArt.h"
#include "pages/output/OutputPageLayout.h"
#include "pages/output/OutputPageView.h"
#include "pages/output/OutputPositionMap.h"
#include "pages/output/OutputStripLogic.h"
#include "pages/output/PageLoad.h"
#include "pages/output/SpeakerPosMenu.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtText.h"

namespace {

// Page images.
constexpr int kBackgroundEnglish = 286;
// The source picture is the language's base id plus the source code, so there are seven images for
// each language.
constexpr int kBackgroundChinese = 287;
constexpr int kSourceEnglish = 452;  // + source code 0..6
constexpr int kSourceChinese = 459;
constexpr int kSourceCodes = 7;
// The link-group statics' picture.
constexpr int kLinkGroupStaticBitmap = 708;

}  // namespace

std::span<const ArtNeed> COutputDlg::Art() {
    return kOutputPageArt;
}

COutputDlg::COutputDlg(QWidget* parent, std::unique_ptr<PageGainStrip> gainStrip)
    : QWidget(parent), m_dlgGain(std::move(gainStrip)) {
    // The fixed page size; the template's places are mapped onto it by MapPlace.
    resize(1280, 665);
    setFocusPolicy(Qt::ClickFocus);
    // m_shared is filled before InitControls, because every part reads page, receiver and
    // maxFrequency while it builds its controls.
    m_shared.page = this;
    m_shared.receiver = &m_receiver;
    // The frequency spins' upper bound is 40000 Hz in 96k mode and kMaxFreqHz otherwise.
    m_shared.maxFrequency = g_b96kMode ? 40000 : kMaxFreqHz;
    // Commands go through OnCommand's chain; the return value is 0.
    m_receiver.OnMessage(WM_COMMAND, [this](std::intptr_t w, std::intptr_t) {
        return OnCommand(static_cast<int>(w));
    });
    // The lists show the pick before they post it; no band stays selected.
    m_receiver.OnMessage(WM_COMBO_SELECT, [this](std::intptr_t w, std::intptr_t) {
        // The crossover is tried first, and the band label is cleared whether or not the list id
        // was the crossover's.
        m_crossover->OnListSelect(static_cast<int>(w));
        m_bands->HighlightBandLabel(0, 0);
    });
    m_receiver.OnMessage(WM_LINK_GROUP_APPLY, [this](std::intptr_t w, std::intptr_t) {
        // Without strips, a link-group apply is ignored.
        if (m_shared.strips) {
            m_shared.strips->OnLinkGroupApply(static_cast<int>(w));
        }
    });
    m_receiver.OnMessage(WM_POSITION_COPY, [this](std::intptr_t w, std::intptr_t l) {
        m_map->OnPositionCopy(static_cast<int>(w), static_cast<int>(l));
    });
    InitControls();
    ConnectNotifications();
}

// Member destructors run before ~QWidget, which would otherwise delete the children, so this
// deletion is where the receiver and the parts are still alive.
COutputDlg::~COutputDlg() {
    // The controls tell the receiver while they go (an edit commits as it
    // loses the focus), so they go before it and before the parts.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void COutputDlg::InitControls() {
    // The graph goes first because it is placed in m_shared.graph, which the crossover and band
    // editors redraw through.
    CreateGraph();
    CreateHiddenControls();
    m_crossover = std::make_unique<OutputCrossoverEditor>(m_shared);
    m_bands = std::make_unique<OutputBandEditor>(m_shared);
    // The crossover can update the band editor only after this call; until then, m_pBands is null
    // and those updates are skipped.
    m_crossover->SetBands(m_bands.get());
    CreateCurveSelector();
    // The map takes the crossover as well as the shared state.
    m_map = std::make_unique<OutputPositionMap>(m_shared, *m_crossover);
    connect(m_map.get(), &OutputPositionMap::outputChosen, this, &COutputDlg::RefreshChannel);
    connect(m_map.get(), &OutputPositionMap::mapReset, this, &COutputDlg::RefreshHiddenDelayEdits);
    // Only the direct children that exist now get the key filter, so the button panel created next
    // is not watched.
    WatchKeys();
    CreateButtonPanel();  // takes its own keys
    m_map->SetButtonPanel(m_dlgDelay);
}

void COutputDlg::CreateGraph() {
    m_graph = new CFStatic(this);
    m_graph->setGeometry(MapPlace(kGraphPlace));
    // With no view bound, the graph is given device mode 1.
    m_graph->SetDeviceModeQuery([this] { return m_shared.view ? m_shared.view->DeviceMode() : 1; });
    m_shared.graph = m_graph;
}

void COutputDlg::CreateHiddenControls() {
    // These buttons are never shown; they carry state such as polarity and language for other
    // parts of the program.
    const auto hiddenButton = [this](int id) {
        auto* button = new CBitButton(&m_receiver, id, this);
        button->hide();
        return button;
    };
    m_btnPolarity = hiddenButton(kPolarityId);
    m_btnLanguage = hiddenButton(kLanguageId);
    m_btnChinese = hiddenButton(kChineseId);
    m_btnChinese->SetDisabledBitmaps(797, 796);
    m_btnChinese->setEnabled(false);
    m_btnSource = hiddenButton(kSourcePictureId);
    m_btnSource->setEnabled(false);
    m_btnThirdPage = hiddenButton(kThirdPageId);
    m_stepOnlyStatic = new QWidget(this);
    m_stepOnlyStatic->hide();
    for (QLabel*& label : m_linkStatics) {
        label = new QLabel(this);
        label->setPixmap(ResourceStore::Instance().Bitmap(kLinkGroupStaticBitmap));
        label->hide();
    }

    // The level of the current output.
    m_levelEdit = new CNumEdit(&m_receiver, kLevelEditId, this);
    m_levelSpin = new CNumSpin(&m_receiver, kLevelSpinId, this);
    m_levelFader = new CBitmapSlider(&m_receiver, kLevelFaderId, this);
    m_levelSpin->SetBuddy(m_levelEdit);
    // The spin and the fader share the 0..600 range, and the edit and fader are linked both ways
    // so that each follows the other.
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
    // Index u is the unit: 0 ms, 1 cm and 2 inch. Edit, spin and step-button ids are each base +
    // u, and m_delayEdit and m_delaySpin share the index.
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
        // The edit's own step button drives the spin.
        spin->AttachStepButton(edit->SpinButton());
        m_delayEdit[static_cast<std::size_t>(u)] = edit;
        m_delaySpin[static_cast<std::size_t>(u)] = spin;
    }
    // The level and delay controls are built in full but kept hidden.
    for (QWidget* w : {static_cast<QWidget*>(m_levelEdit), static_cast<QWidget*>(m_levelSpin),
                       static_cast<QWidget*>(m_levelFader)}) {
        w->hide();
    }
    for (std::size_t u = 0; u < 3; ++u) {
        m_delayEdit[u]->hide();
        m_delaySpin[u]->hide();
    }
}

// Enter, Tab and Escape reach the page before the focused control.
void COutputDlg::WatchKeys() {
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->installEventFilter(this);
    }
}

void COutputDlg::Attach(OutputPageView* view, OutputSends* sends, CKTV_Data* preset,
                        const QRect& area) {
    // The preset is bound first, then the page is hidden before it is placed and loaded, so the
    // load runs against the new preset, view and sends.
    SetPresetData(preset);
    ShowWindow(0);
    setGeometry(area);
    SetView(view);
    SetSends(sends);
    RefreshPage();
}

void COutputDlg::SetPresetData(CKTV_Data* preset) {
    m_shared.preset = preset;
    m_graph->SetOwner(&m_receiver);
    m_graph->SetGraphData(preset, CFStatic::kGraphOutputs);
    // Output 0 for now; RefreshChannel selects g_nCurOutput.
    m_graph->SelectOutputChannel(0);
    m_graph->SetDisplayMode(CFStatic::kModeOutput);
}

void COutputDlg::SetLanguage() {
    PageLoad load(*this);
    m_crossover->SetLanguage();
    m_bands->SetLanguage();
    m_map->SetLanguage();
    const bool chinese = g_bChinese != 0;
    // Each face entry sets the polarity button when its id is kPolarityId and the language button
    // for any other id, with six bitmaps for each language.
    for (const KeyFaces& f : kPageKeyFaces) {
        CBitButton* button = f.id == kPolarityId ? m_btnPolarity : m_btnLanguage;
        const auto& ids = chinese ? f.chinese : f.english;
        button->SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    }
    m_btnChinese->SetCheck(chinese ? 1 : 0);
    LoadSpeakerPosMenu(g_bChinese);
    for (CNumEdit* edit : m_delayEdit) {
        edit->UpdateLanguage();
    }
    m_levelEdit->UpdateLanguage();
    ShowInputSource();
    // The panel's current unit choices are passed back so that only its language changes.
    m_dlgDelay->SetUnitsAndLanguage(m_dlgDelay->MsSelected(), m_dlgDelay->CmSelected(),
                                    m_dlgDelay->InchSelected());
    update();
}

// --- Loads ---

void COutputDlg::RefreshEqBands() {
    PageLoad load(*this);
    m_pCurOut = m_shared.CurrentOutput();
    if (!m_pCurOut) {
        return;
    }
    // The band editor's Read runs without a lock being taken here.
    m_bands->Show(m_bands->Read(*m_pCurOut));
    m_bands->HighlightBandLabel(0, 0);
    m_bands->SetFocusMark(0, 0, 0);
}

void COutputDlg::RefreshChannel() {
    PageLoad load(*this);
    m_pCurOut = m_shared.CurrentOutput();
    if (!m_pCurOut) {
        return;
    }
    // The bands are read first; the crossover and polarity are then read under one lock so they
    // come from the same model state, and Read's own lock is taken again inside it through the
    // recursive mutex.
    const OutputBandEditor::BandsShown bands = m_bands->Read(*m_pCurOut);
    OutputCrossoverEditor::Shown crossover;
    int polarity = 0;
    {
        std::lock_guard lock(g_ModelMutex);
        crossover = OutputCrossoverEditor::Read(*m_pCurOut);
        polarity = m_pCurOut->GetPhase();
    }
    m_bands->Show(bands);
    // The HPF slope list is refilled before Show selects its entry.
    m_crossover->FillHpfSlopeList();
    m_crossover->Show(crossover);
    m_bands->HighlightBandLabel(0, 0);
    m_bands->SetFocusMark(0, 0, 0);
    m_btnPolarity->SetCheck(polarity);
    m_graph->SelectOutputChannel(g_nCurOutput);
    ShowInputSource();
    // The delay edits' read-only mode is applied again after each channel load.
    RefreshHiddenDelayEdits();
}

void COutputDlg::RefreshPage() {
    PageLoad load(*this);
    RefreshChannel();
    m_map->ClearPositionButtons();
    m_map->SetLinkButtons(g_bLinkActive);
    m_map->SetMapLockButtons(g_bOutputMapLocked);
}

int COutputDlg::ShowWindow(int nCmdShow) {
    // The return value is the visibility before the call, as 0 or 1.
    const int was = isVisible() ? 1 : 0;
    setVisible(nCmdShow != 0);
    return was;
}

void COutputDlg::ShowInputSource() {
    const int code = g_nCurInputSource;
    // A code outside 0..6 gives bitmap id 0. For example, Chinese with code 2 gives 459 + 2 = 461.
    const bool known = code >= 0 && code < kSourceCodes;
    const int id = known ? (g_bChinese ? kSourceChinese : kSourceEnglish) + code : 0;
    m_btnSource->SetDisabledBitmaps(id, id);
}

void COutputDlg::RefreshHiddenDelayEdits() {
    // The edits become read-only while the step-only static is shown, and editable while it is
    // hidden.
    const int stepOnly = m_stepOnlyStatic->isHidden() ? 0 : 1;
    for (CNumEdit* edit : m_delayEdit) {
        edit->SetReadOnlyMode(stepOnly);
    }
}

void COutputDlg::RedrawLinkedCurves(int output) {
    m_shared.RedrawLinkedCurves(output);
}

// --- Notices ---

std::intptr_t COutputDlg::OnCommand(int id) {
    // Each part returns false for ids it does not own, so the first one that claims the id ends
    // the chain; the map gets whatever remains.
    if (!OnHiddenCommand(id) && !m_bands->OnCommand(id) && !m_crossover->OnCommand(id)) {
        m_map->OnCommand(id);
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
    const auto* edit = qobject_cast<const CNumEdit*>(watched);
    // When PostFieldKey takes the key, the page takes the focus, so an edit that still had it
    // loses it and commits.
    if (PostFieldKey(m_receiver, key, edit, m_bands->IsGeqMode() != 0)) {
        setFocus(Qt::OtherFocusReason);
    }
    // The key goes on to the focused control; Tab moves no focus
    // (focusNextPrevChild).
    return QWidget::eventFilter(watched, event);
}

// The page walks its fields itself (WM_FIELD_STEP); Qt's Tab chain moves
// nothing on it.
bool COutputDlg::focusNextPrevChild(bool) {
    // True means Tab is consumed here without moving the focus.
    return true;
}

void COutputDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The background is drawn whole at 0,0 in the current language on every paint.
    painter.drawPixmap(
        0, 0,
        ResourceStore::Instance().Bitmap(g_bChinese ? kBackgroundChinese : kBackgroundEnglish));
}
