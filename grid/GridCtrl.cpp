/*
 * Implements the grid as a QAbstractScrollArea that paints and scrolls itself. Qt events are
 * turned into handler calls (OnKeyDown, OnLButtonDown, OnMouseWheel and the rest) with Win32-style
 * flags. Scroll-bar actions and the WM_ messages sent to m_receiver are routed to the same
 * handlers. Cells are held in m_RowData as one vector of cell pointers per row, with
 * m_arRowHeights alongside. SetRowCount and the fixed-count setters keep the focus cell and the
 * fixed counts inside the new bounds. Until Create or SubclassWindow runs, m_hasWindow is false,
 * so NotifyOwner and Invalidate do nothing.
 */
#include "grid/GridCtrl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <new>

#include "controls/ControlMessages.h"
#include "grid/GridEditEndRecord.h"
#include "grid/GridKeyMap.h"
#include "grid/GridNotifyRecord.h"
#include "platform/qt/ProgramStyle.h"
#include "res/ProgramTexts.h"

namespace {

// The font a grid starts with, as the system's stock font.
QFont StockSystemFont() {
    return ArialFont(16, 700);
}

COLORREF ColourRef(const QColor& c) {
    // Alpha is dropped: only the three colour channels go into the COLORREF, so the comparisons in
    // OnSysColorChange ignore transparency.
    return RGB(c.red(), c.green(), c.blue());
}

// One guard for every grid: a resize that arrives while a grid handles one
// is dropped.
bool g_inGridSize = false;

}  // namespace

CGridCtrl::CGridCtrl(int rows, int cols, int fixedRows, int fixedCols)
    : m_metrics(std::make_unique<GridMetrics>()), m_timers([this](int id) { OnTimer(id); }) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel is painted by the grid; nothing is erased first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);

    // The system colours are read before the colour fields are set, so OnSysColorChange can later
    // tell which fields still follow them.
    m_system = ReadSystemColours();
    m_nRowsPerWheelNotch = QApplication::wheelScrollLines();
    // ApplyFont is not run here, so the margin and default sizes keep their initial values until
    // SetFont or SubclassWindow runs.
    m_font = StockSystemFont();

    // The totals are set before the fixed counts, because a fixed count above the total would make
    // SetFixedRowCount or SetFixedColumnCount grow the grid.
    SetRowCount(rows);
    SetColumnCount(cols);
    SetFixedRowCount(fixedRows);
    SetFixedColumnCount(fixedCols);

    m_crTextColour = m_system.windowText;
    m_crFixedTextColour = m_system.windowText;
    m_crTextBkColour = m_system.window;
    m_crBkColour = m_system.buttonShadow;
    m_crFixedBkColour = m_system.buttonFace;
    m_SelectedCellMap.clear();
    m_PrevSelectedCellMap.clear();

    BuildMenu();

    // The bars step only through OnVScroll/OnHScroll; the wheel over them is
    // the grid's.
    verticalScrollBar()->installEventFilter(this);
    horizontalScrollBar()->installEventFilter(this);
    // A click on a bar's arrow or track goes to OnBarAction; a thumb drag is applied only on
    // release, as SB_THUMBPOSITION.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnBarAction(Qt::Vertical, action); });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnBarAction(Qt::Horizontal, action); });
    connect(verticalScrollBar(), &QAbstractSlider::sliderReleased, this,
            [this] { OnVScroll(SB_THUMBPOSITION); });
    connect(horizontalScrollBar(), &QAbstractSlider::sliderReleased, this,
            [this] { OnHScroll(SB_THUMBPOSITION); });

    // Messages sent or posted to the receiver reach the same handlers; a WM_COMMAND's id is its
    // low 16 bits, as PostCommand packs it.
    m_receiver.OnMessage(WM_VSCROLL, [this](std::intptr_t code, std::intptr_t) {
        OnVScroll(static_cast<int>(code));
    });
    m_receiver.OnMessage(WM_HSCROLL, [this](std::intptr_t code, std::intptr_t) {
        OnHScroll(static_cast<int>(code));
    });
    m_receiver.OnMessage(WM_COMMAND, [this](std::intptr_t wParam, std::intptr_t) {
        OnCommand(static_cast<int>(wParam & 0xFFFF));
    });
    m_receiver.OnMessage(WM_NOTIFY, [this](std::intptr_t, std::intptr_t lParam) -> std::intptr_t {
        // Only an LVN_ENDLABELEDIT from the in-place editor's id goes to OnEndInPlaceEdit; a null
        // lParam or any other notification returns 0.
        const auto* record = reinterpret_cast<const GridEditEndRecord*>(lParam);
        if (record && record->hdr.code == LVN_ENDLABELEDIT &&
            record->hdr.idFrom == static_cast<std::uintptr_t>(kInPlaceEditId)) {
            return OnEndInPlaceEdit(*record);
        }
        return 0;
    });
}

CGridCtrl::~CGridCtrl() {
    // The tip is hidden and any mouse grab released before the cells are deleted; ReleaseCapture
    // does nothing when there is no grab.
    m_TitleTip.Hide();
    ReleaseCapture();
    // The owner may be gone already: nothing is told while the cells go.
    m_hasWindow = false;
    m_owner = nullptr;
    DeleteAllItems();
}

// --- Window and owner ----------------------------------------------------------

bool CGridCtrl::Create(const QRect& rect, QWidget* parent, MessageTarget* owner, int id) {
    // Without a parent the grid stays windowless, so NotifyOwner, Invalidate and the scroll-bar
    // updates do nothing.
    if (!parent) {
        return false;
    }
    setParent(parent);
    setGeometry(rect);
    m_owner = owner;
    m_id = id;
    m_hasWindow = true;
    m_DropTarget.Register(this);
    if (m_bTitleTips) {
        m_TitleTip.Create(this);
    }
    // Create resets every row and column to the current default size, which discards sizes set
    // earlier; SubclassWindow keeps them and applies the font instead.
    m_arRowHeights.assign(static_cast<std::size_t>(m_nRows), m_nDefRowHeight);
    m_arColWidths.assign(static_cast<std::size_t>(m_nCols), m_nDefColWidth);
    show();
    ResetScrollBars();
    return true;
}

bool CGridCtrl::SubclassWindow(QWidget* parent, const QRect& rect, MessageTarget* owner, int id) {
    if (!parent) {
        return false;
    }
    setParent(parent);
    setGeometry(rect);
    m_owner = owner;
    m_id = id;
    m_hasWindow = true;
    m_DropTarget.Register(this);
    // Unlike Create, this makes the tip only when it has no window yet.
    if (m_bTitleTips && !m_TitleTip.HasWindow()) {
        m_TitleTip.Create(this);
    }
    // This recomputes the margin and the default sizes; rows and columns that already exist keep
    // their sizes.
    ApplyFont(m_font);
    show();
    ResetScrollBars();
    return true;
}

void DDX_GridControl(QWidget* dialog, MessageTarget* owner, int id, const QRect& rect,
                     CGridCtrl& grid) {
    // A grid that already has a window is left as it is, so repeated data exchange binds it only
    // once.
    if (grid.HasWindow()) {
        return;
    }
    grid.SubclassWindow(dialog, rect, owner, id);
}

// The message is sent synchronously: the record lives on this stack only for the call, and the
// owner's answer is returned. With no window or no owner the result is 0.
std::intptr_t CGridCtrl::NotifyOwner(int row, int col, int code) {
    if (!m_hasWindow || !m_owner) {
        return 0;
    }
    GridNotifyRecord record;
    record.hdr.hwndFrom = this;
    record.hdr.idFrom = static_cast<std::uintptr_t>(m_id);
    record.hdr.code = code;
    record.row = row;
    record.col = col;
    return m_owner->SendMessage(WM_NOTIFY, m_id, reinterpret_cast<std::intptr_t>(&record));
}

void CGridCtrl::PostCommand(int id) {
    if (m_owner) {
        m_owner->PostMessage(WM_COMMAND, id & 0xFFFF, 0);
    }
}

// --- Counts --------------------------------------------------------------------

bool CGridCtrl::SetRowCount(int rows) {
    if (rows < 0) {
        return false;
    }
    // An unchanged count returns true without a redraw.
    if (rows == m_nRows) {
        return true;
    }
    // Both arrays reserve space before anything changes, so an allocation failure leaves the grid
    // as it was.
    try {
        m_RowData.reserve(static_cast<std::size_t>(rows));
        m_arRowHeights.reserve(static_cast<std::size_t>(rows));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The fixed rows are cut down to the new total.
    if (rows < m_nFixedRows) {
        m_nFixedRows = rows;
    }
    // A focus cell in a row that is about to go is cleared first; for example, a focus in row 9 is
    // cleared when the count drops to 5.
    if (m_idCurrentCell.row >= rows) {
        SetFocusCellAt(-1, -1);
    }
    if (rows < m_nRows) {
        RemoveRows(rows);
    } else {
        AppendRows(rows - m_nRows);
    }
    // The bars and the picture are refreshed only with a window and drawing allowed.
    if (m_hasWindow && m_bAllowDraw) {
        ResetScrollBars();
        Invalidate();
    }
    return true;
}

// Empties and deletes the rows from `from` up, then shortens the arrays.
void CGridCtrl::RemoveRows(int from) {
    // Each cell is passed to EmptyCell before the shorter vectors destroy the rows.
    for (int row = from; row < m_nRows; ++row) {
        auto& cells = m_RowData[static_cast<std::size_t>(row)];
        for (int col = 0; col < m_nCols; ++col) {
            if (CGridItem* cell = cells[static_cast<std::size_t>(col)].get()) {
                EmptyCell(cell, row, col);
            }
        }
    }
    m_nRows = from;
    m_RowData.resize(static_cast<std::size_t>(from));
    m_arRowHeights.resize(static_cast<std::size_t>(from));
}

// New rows at the end: default height, every cell from CreateCell (which
// reads the format of the cell above, so each row is in place before the
// next one is made).
void CGridCtrl::AppendRows(int count) {
    for (int i = 0; i < count; ++i) {
        const int row = m_nRows;
        // The row's slots exist and m_nRows is raised before its cells are made, so
        // CreateCell(row, col) sees its own row within the count.
        m_RowData.emplace_back(static_cast<std::size_t>(m_nCols));
        m_arRowHeights.push_back(m_nDefRowHeight);
        ++m_nRows;
        auto& cells = m_RowData.back();
        for (int col = 0; col < m_nCols; ++col) {
            cells[static_cast<std::size_t>(col)] = CreateCell(row, col);
        }
    }
}

bool CGridCtrl::SetFixedRowCount(int n) {
    if (n < 0) {
        return false;
    }
    // A fixed count above the total grows the grid; if that fails, nothing changes.
    if (n > m_nRows && !SetRowCount(n)) {
        return false;
    }
    // The focus must lie in a scrollable row, so a focus that now falls among the fixed rows is
    // cleared. A focus row of -1 is below any n, so the clearing runs even when there is no focus.
    if (m_idCurrentCell.row < n) {
        SetFocusCellAt(-1, -1);
    }
    m_nFixedRows = n;
    if (m_hasWindow && m_bAllowDraw) {
        Invalidate();
    }
    return true;
}

bool CGridCtrl::SetFixedColumnCount(int n) {
    if (n < 0) {
        return false;
    }
    if (n > m_nCols && !SetColumnCount(n)) {
        return false;
    }
    if (m_idCurrentCell.col < n) {
        SetFocusCellAt(-1, -1);
    }
    m_nFixedCols = n;
    if (m_hasWindow && m_bAllowDraw) {
        Invalidate();
    }
    return true;
}

// --- Looks, switches, font ---------------------------------------------------

void CGridCtrl::SetEditable(bool editable) {
    m_bEditable = editable;
    SetFocusCell(m_idCurrentCell);
}

void CGridCtrl::SetListMode(bool listMode) {
    m_bListMode = listMode;
    SetFocusCell(m_idCurrentCell);
}

void CGridCtrl::SetFont(const QFont& font, bool redraw) {
    // redraw is not used: a grid with a window always repaints.
    ApplyFont(font);
    if (m_hasWindow) {
        Invalidate();
    }
}

void CGridCtrl::SetMetrics(std::unique_ptr<GridMetrics> metrics) {
    // A null pointer is ignored, so m_metrics is never null. The new metrics take effect only at
    // the next ApplyFont.
    if (metrics) {
        m_metrics = std::move(metrics);
    }
}

// The font into the grid and every cell; margin and default sizes from its
// measures. Existing rows and columns keep their sizes.
void CGridCtrl::ApplyFont(const QFont& font) {
    m_font = font;
    for (auto& cells : m_RowData) {
        for (auto& cell : cells) {
            if (cell) {
                cell->font = font;
            }
        }
    }
    // For example, with spaceWidth 4, height 16, externalLeading 2 and averageCharWidth 7, the
    // margin is 4, the default row height is 16+2+8 = 26 and the default column width is 84+8 =
    // 92.
    const GridMetrics::Font metrics = m_metrics->Measure(font);
    m_nMargin = metrics.spaceWidth;
    m_nDefRowHeight = metrics.height + metrics.externalLeading + 2 * m_nMargin;
    m_nDefColWidth = 12 * metrics.averageCharWidth + 2 * m_nMargin;
}

COLORREF CGridCtrl::SystemColour(int role) const {
    // The role is read from the Active colour group of the grid's own palette.
    return ColourRef(palette().color(QPalette::Active, static_cast<QPalette::ColorRole>(role)));
}

CGridCtrl::SystemColours CGridCtrl::ReadSystemColours() const {
    return {SystemColour(QPalette::Text), SystemColour(QPalette::Base),
            SystemColour(QPalette::Button), SystemColour(QPalette::Dark)};
}

// Colours still at the system colour they came from follow the new one.
void CGridCtrl::OnSysColorChange() {
    const SystemColours now = ReadSystemColours();
    // A text colour the owner set to red no longer equals the old windowText, so it stays red when
    // the palette changes.
    if (m_crTextColour == m_system.windowText) {
        m_crTextColour = now.windowText;
    }
    if (m_crFixedTextColour == m_system.windowText) {
        m_crFixedTextColour = now.windowText;
    }
    if (m_crTextBkColour == m_system.window) {
        m_crTextBkColour = now.window;
    }
    if (m_crBkColour == m_system.buttonShadow) {
        m_crBkColour = now.buttonShadow;
    }
    if (m_crFixedBkColour == m_system.buttonFace) {
        m_crFixedBkColour = now.buttonFace;
    }
    // The new values become the reference for the next change.
    m_system = now;
}

void CGridCtrl::OnSettingChange() {
    OnSysColorChange();
    // The wheel step is read again, since it is a setting too.
    m_nRowsPerWheelNotch = QApplication::wheelScrollLines();
}

// The preset menu, its first two texts in the language of this moment.
void CGridCtrl::BuildMenu() {
    m_menu = {MenuItem::Command(ID_PRESET_LOAD, std::string(Tr(g_strLoadMachinePreset))),
              MenuItem::Command(ID_PRESET_SAVE_AS, std::string(Tr(g_strSaveAsMachinePreset))),
              MenuItem::Command(ID_PRESET_DELETE, std::string())};
}

// --- Window helpers ---------------------------------------------------------------

// The viewport's rectangle; before the grid has laid out its new size (a
// window not shown yet), the whole of it, no bar shown.
QRect CGridCtrl::ClientRect() const {
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        return {QPoint(0, 0), maximumViewportSize()};
    }
    return viewport()->rect();
}

void CGridCtrl::Invalidate() {
    if (m_hasWindow) {
        viewport()->update();
    }
}

void CGridCtrl::Invalidate(const QRect& rect) {
    if (m_hasWindow && !rect.isEmpty()) {
        viewport()->update(rect);
    }
}

void CGridCtrl::TakeFocus() {
    if (m_hasWindow && !hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
}

void CGridCtrl::SetCapture() {
    // Only a visible viewport grabs the mouse; m_hasCapture records the grab for ReleaseCapture
    // and mouseMoveEvent.
    if (m_hasWindow && viewport()->isVisible()) {
        viewport()->grabMouse();
        m_hasCapture = true;
    }
}

void CGridCtrl::ReleaseCapture() {
    if (!m_hasCapture) {
        return;
    }
    viewport()->releaseMouse();
    m_hasCapture = false;
    // Releasing reports OnCaptureChanged with null, as a lost capture would.
    OnCaptureChanged(nullptr);
}

// Only Shift and Ctrl are mapped; button states are not part of these flags.
unsigned CGridCtrl::MouseFlags(Qt::KeyboardModifiers modifiers) const {
    unsigned flags = 0;
    if (modifiers & Qt::ShiftModifier) {
        flags |= MK_SHIFT;
    }
    if (modifiers & Qt::ControlModifier) {
        flags |= MK_CONTROL;
    }
    return flags;
}

Qt::KeyboardModifiers CGridCtrl::KeyModifiers() const {
    // Inside a key event the modifiers come from that event, with Shift added for Backtab;
    // otherwise they come from the live keyboard state.
    return m_inKeyEvent ? m_keyModifiers : QGuiApplication::keyboardModifiers();
}

// --- Qt events ------------------------------------------------------------------------

bool CGridCtrl::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        // Tab and Shift+Tab are the grid's keys while it handles Tab and Ctrl
        // is up: no step along the focus chain.
        auto* key = static_cast<QKeyEvent*>(e);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && m_bHandleTabKey && !(key->modifiers() & Qt::ControlModifier)) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

bool CGridCtrl::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Wheel &&
        (watched == verticalScrollBar() || watched == horizontalScrollBar())) {
        // A wheel turned over a bar is handled as a wheel over the grid and consumed, so the bar
        // never scrolls itself.
        wheelEvent(static_cast<QWheelEvent*>(e));
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, e);
}

void CGridCtrl::changeEvent(QEvent* e) {
    if (e->type() == QEvent::PaletteChange) {
        // A palette change is handled as a change of the system colours.
        OnSysColorChange();
    }
    QAbstractScrollArea::changeEvent(e);
}

void CGridCtrl::paintEvent(QPaintEvent* e) {
    QPainter dc(viewport());
    // Only the damaged rectangle is passed to OnDraw.
    OnDraw(dc, e->rect());
}

void CGridCtrl::resizeEvent(QResizeEvent*) {
    if (g_inGridSize) {
        return;
    }
    g_inGridSize = true;
    // Before a window exists, a resize takes no focus and leaves the bars alone.
    if (m_hasWindow) {
        TakeFocus();
        ResetScrollBars();
    }
    g_inGridSize = false;
}

// The grid moves its contents itself (OnVScroll/OnHScroll).
void CGridCtrl::scrollContentsBy(int, int) {}

void CGridCtrl::keyPressEvent(QKeyEvent* e) {
    m_inKeyEvent = true;
    m_keyModifiers = e->modifiers();
    if (e->key() == Qt::Key_Backtab) {
        // Backtab arrives as its own key; Shift is added so the handlers see Shift+Tab.
        m_keyModifiers |= Qt::ShiftModifier;
    }
    // A key without a virtual-key code skips OnKeyDown but can still produce characters.
    if (const unsigned key = VirtualKeyOf(e->key())) {
        OnKeyDown(key, 1, 0);
    }
    for (const unsigned ch : CharactersOf(*e)) {
        OnChar(ch, 1, 0);
    }
    m_inKeyEvent = false;
    // The event is accepted whatever the handlers did, so the key is not passed on to the parent.
    e->accept();
}

void CGridCtrl::mousePressEvent(QMouseEvent* e) {
    const QPoint point = e->position().toPoint();
    // Only left and right presses are handled; other buttons are ignored.
    if (e->button() == Qt::LeftButton) {
        OnLButtonDown(MouseFlags(e->modifiers()), point);
    } else if (e->button() == Qt::RightButton) {
        OnRButtonDown(MouseFlags(e->modifiers()), point);
    }
}

void CGridCtrl::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        OnLButtonUp(MouseFlags(e->modifiers()), e->position().toPoint());
    }
}

// A double click comes instead of the second press.
void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        OnLButtonDblClk(MouseFlags(e->modifiers()), e->position().toPoint());
    }
}

void CGridCtrl::mouseMoveEvent(QMouseEvent*) {
    // A grab taken away by another widget is noticed only on the next move and reported to
    // OnCaptureChanged.
    if (m_hasCapture && QWidget::mouseGrabber() != viewport()) {
        OnCaptureChanged(QWidget::mouseGrabber());
    }
    // Every move lets OnSetCursor pick the cursor.
    OnSetCursor();
}

void CGridCtrl::wheelEvent(QWheelEvent* e) {
    // Only the vertical wheel delta is passed on.
    OnMouseWheel(MouseFlags(e->modifiers()), e->angleDelta().y(), e->position().toPoint());
    e->accept();
}
