#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "grid/GridDefs.h"
#include "grid/GridDropTarget.h"
#include "grid/GridItem.h"
#include "grid/GridItemInfo.h"
#include "grid/GridMetrics.h"
#include "grid/GridPos.h"
#include "grid/GridPrintInfo.h"
#include "grid/GridSpan.h"
#include "grid/TitleTip.h"
#include "platform/core/Ask.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/WindowTimers.h"

class QMimeData;
class QPainter;
class QPrinter;
struct GridEditEndRecord;

// The cell grid: rows and columns of text cells, the first rows and columns
// (the fixed ones) headings that stay while the rest scrolls by whole rows
// and columns. It keeps a focus cell and a set of selected cells, follows the
// keyboard and the mouse, shows the preset context menu and tells its owner
// (a MessageTarget and a control id) with sent WM_NOTIFY records
// (GridNotifyRecord) and posted WM_COMMAND.
//
// The grid exists without a window after construction: counts, colours and
// cells can be set then. Create or SubclassWindow (DDX_GridControl for a
// dialog's control) gives it its parent and rectangle; until then the steps
// that need a window (painting, scroll bars, notifications) do nothing.
//
// Points and client rectangles are the viewport's. A cell rectangle's right
// and bottom are its last pixels (QRect's own convention). The scroll bars
// move in pixels of the scrollable area; the grid steps them itself.
//
// An editable grid edits a cell in place (CInPlaceEdit, or a CComboGridCtrl's
// CInPlaceList), copies, cuts and pastes tab-separated text through the
// clipboard, takes dropped text, prints itself page by page and writes and
// reads comma-separated files.
class CGridCtrl : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit CGridCtrl(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0);
    ~CGridCtrl() override;

    // --- Window and owner -------------------------------------------------
    // Makes the grid a child of parent at rect, with its owner and id;
    // registers its drop target, makes its title tip and resets every row
    // height and column width to the defaults.
    bool Create(const QRect& rect, QWidget* parent, MessageTarget* owner, int id);
    // Binds the grid to its place in a dialog: parent, rect, owner and id;
    // registers its drop target, makes its title tip, applies the grid font
    // and resets the scroll bars.
    bool SubclassWindow(QWidget* parent, const QRect& rect, MessageTarget* owner, int id);
    bool HasWindow() const { return m_hasWindow; }
    int GetDlgCtrlID() const { return m_id; }
    // The grid's own message queue: WM_VSCROLL, WM_HSCROLL (wParam the code),
    // WM_NOTIFY LVN_ENDLABELEDIT from the in-place editor (id 8) and
    // WM_COMMAND with the edit commands (ID_EDIT_*), each run only while its
    // OnUpdateEdit* enables it.
    MessageTarget& Receiver() { return m_receiver; }
    // Sends WM_NOTIFY (wParam the id, lParam a GridNotifyRecord) to the
    // owner; its answer, or 0 without a window or an owner.
    std::intptr_t NotifyOwner(int row, int col, int code);

    // --- Counts ------------------------------------------------------------
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedCols; }
    // A negative count is refused (false) and changes nothing.
    bool SetRowCount(int rows);
    bool SetColumnCount(int cols);
    bool SetFixedRowCount(int n);
    bool SetFixedColumnCount(int n);

    // --- Looks and switches (no repaint) ------------------------------------
    void SetTextColor(COLORREF c) { m_crTextColour = c; }
    COLORREF GetTextColor() const { return m_crTextColour; }
    void SetTextBkColor(COLORREF c) { m_crTextBkColour = c; }
    COLORREF GetTextBkColor() const { return m_crTextBkColour; }
    void SetBkColor(COLORREF c) { m_crBkColour = c; }
    COLORREF GetBkColor() const { return m_crBkColour; }
    void SetFixedTextColor(COLORREF c) { m_crFixedTextColour = c; }
    COLORREF GetFixedTextColor() const { return m_crFixedTextColour; }
    void SetFixedBkColor(COLORREF c) { m_crFixedBkColour = c; }
    COLORREF GetFixedBkColor() const { return m_crFixedBkColour; }
    void SetGridColor(COLORREF c) { m_crGridColour = c; }
    COLORREF GetGridColor() const { return m_crGridColour; }
    // 0 none, 1 horizontal, 2 vertical, 3 both.
    void SetGridLines(int lines) { m_nGridLines = lines; }
    int GetGridLines() const { return m_nGridLines; }
    // Both mark the focus cell again under the new rule.
    void SetEditable(bool editable);
    void SetListMode(bool listMode);
    bool IsEditable() const { return m_bEditable; }
    bool IsListMode() const { return m_bListMode; }
    void SetSingleSelection(bool single) { m_bSingleSelection = single; }
    bool IsSingleSelection() const { return m_bSingleSelection; }
    void SetRowResize(bool allow) { m_bAllowRowResize = allow; }
    bool GetRowResize() const { return m_bAllowRowResize; }
    void SetColumnResize(bool allow) { m_bAllowColumnResize = allow; }
    bool GetColumnResize() const { return m_bAllowColumnResize; }
    void SetDragAndDrop(bool allow) { m_bAllowDragAndDrop = allow; }
    bool GetDragAndDrop() const { return m_bAllowDragAndDrop; }
    // The font of new cells and of every cell now; margin and default sizes
    // follow its measures, existing rows and columns keep theirs.
    void SetFont(const QFont& font, bool redraw = true);
    const QFont& GetFont() const { return m_font; }
    // How fonts and texts are measured (tests give fixed numbers).
    void SetMetrics(std::unique_ptr<GridMetrics> metrics);
    // Images drawn before the cell texts; not owned.
    void SetImageList(const std::vector<QPixmap>* images) { m_pImageList = images; }
    const std::vector<QPixmap>* GetImageList() const { return m_pImageList; }
    int GetMargin() const { return m_nMargin; }
    int GetDefaultRowHeight() const { return m_nDefRowHeight; }
    int GetDefaultColumnWidth() const { return m_nDefColWidth; }

    // --- Cells and items -----------------------------------------------------
    // Every cell comes from here; null (no memory) is a missing cell.
    virtual std::unique_ptr<CGridItem> CreateCell(int row, int col);
    // Clears a cell's state (leaving the selection) and text before it goes.
    virtual void EmptyCell(CGridItem* cell, int row, int col);
    CGridItem* GetCell(int row, int col) const;
    // Swaps cell into (row, col): cell then holds the cell it replaced.
    bool SetCell(int row, int col, std::unique_ptr<CGridItem>& cell);

    // format 0x25: centred on one line. col -1 appends.
    int InsertColumn(const QString& heading, unsigned format = 0x25, int col = -1);
    int InsertRow(const QString& heading, int row = -1);
    bool DeleteColumn(int col);
    bool DeleteRow(int row);
    bool DeleteNonFixedRows();
    bool DeleteAllItems();

    virtual bool SetItem(const GridItemInfo* item);
    bool GetItem(GridItemInfo* item) const;
    virtual bool SetItemText(int row, int col, const QString& text);
    virtual QString GetItemText(int row, int col) const;
    bool SetItemSavedText(int row, int col, const QString& text);
    QString GetItemSavedText(int row, int col) const;
    bool SetItemData(int row, int col, std::intptr_t data);
    std::intptr_t GetItemData(int row, int col) const;
    bool SetItemImage(int row, int col, int image);
    int GetItemImage(int row, int col) const;
    // Keeps the selected-cell map in step with bit GVIS_SELECTED.
    bool SetItemState(int row, int col, unsigned state);
    unsigned GetItemState(int row, int col) const;
    bool SetItemFormat(int row, int col, unsigned format);
    unsigned GetItemFormat(int row, int col) const;
    bool SetItemBackColor(int row, int col, COLORREF colour);
    COLORREF GetItemBackColor(int row, int col) const;
    bool SetItemTextColor(int row, int col, COLORREF colour);
    COLORREF GetItemTextColor(int row, int col) const;
    bool SetItemFont(int row, int col, const QFont& font);
    const QFont& GetItemFont(int row, int col) const;
    // Row and column above 0: the cell's modified bit; else the grid's flag.
    void SetModified(bool modified = true, int row = -1, int col = -1);
    bool GetModified(int row = -1, int col = -1) const;
    bool IsCellFixed(int row, int col) const;
    bool IsCellEditable(int row, int col) const;
    bool IsCellEditable(const CGridPos& cell) const { return IsCellEditable(cell.row, cell.col); }
    CGridPos GetNextItem(const CGridPos& start, unsigned flags) const;

    // --- Sizes ---------------------------------------------------------------
    int GetRowHeight(int row) const;
    int GetColumnWidth(int col) const;
    bool SetRowHeight(int row, int height);
    bool SetColumnWidth(int col, int width);
    int GetTotalHeight() const;
    int GetTotalWidth() const;
    int GetFixedRowHeight() const;
    int GetFixedColumnWidth() const;
    // A text as the grid draws it, plus twice the margin each way.
    QSize GetTextExtent(const QString& text, bool bold = false) const;
    virtual QSize GetCellExtent(int row, int col) const;
    bool AutoSizeColumn(int col);
    bool AutoSizeRow(int row);
    void AutoSizeColumns();
    void AutoSizeRows();
    void AutoSize();
    void ExpandColumnsToFit();
    void ExpandRowsToFit();
    void ExpandToFit();
    bool IsCellVisible(int row, int col) const;
    bool IsCellVisible(const CGridPos& cell) const { return IsCellVisible(cell.row, cell.col); }
    void EnsureVisible(int row, int col);
    void EnsureCellVisible(const CGridPos& cell) { EnsureVisible(cell.row, cell.col); }
    bool InvalidateCell(const CGridPos& cell);
    bool InvalidateCellRange(const CGridSpan& range);
    // Sorts the rows first..last (-1: the last row) by the texts of col.
    bool SortByText(int col, bool ascending);
    bool SortByText(int col, bool ascending, int first, int last);
    using CompareFunc = int (*)(std::intptr_t data1, std::intptr_t data2, std::intptr_t user);
    bool SortByData(CompareFunc compare, int col, bool ascending, std::intptr_t user = 0);
    bool SortByData(CompareFunc compare, int col, bool ascending, std::intptr_t user, int first,
                    int last);

    // --- Painting, scrolling, geometry -----------------------------------------
    virtual void OnDraw(QPainter& dc, const QRect& clip);
    void FillBackground(QPainter& dc, const QRect& clip);
    // Repaints one cell (with its lines); false while redraw is off or the
    // cell is not in view.
    bool RedrawCell(int row, int col);
    bool RedrawCell(const CGridPos& cell) { return RedrawCell(cell.row, cell.col); }
    bool RedrawRow(int row);
    bool RedrawColumn(int col);
    void SetRedraw(bool allow, bool resetScrollBars = false);
    void OnHScroll(int code);
    void OnVScroll(int code);
    int GetScrollPosition(int bar, bool track = false) const;
    bool SetScrollPosition(int bar, int position, bool redraw = true);
    void ResetScrollBars();
    CGridPos GetTopLeftNonFixedCell() const;
    CGridSpan GetVisibleNonFixedRange(QRect* extent = nullptr) const;
    CGridSpan GetFullyVisibleNonFixedRange() const;
    CGridSpan GetCellRange() const;
    CGridPos CellFromPoint(QPoint point, bool allowFixed = true) const;
    bool GetCellOrigin(int row, int col, QPoint* origin) const;
    bool GetCellOrigin(const CGridPos& cell, QPoint* origin) const {
        return GetCellOrigin(cell.row, cell.col, origin);
    }
    bool GetCellRect(int row, int col, QRect* rect) const;
    bool GetCellRect(const CGridPos& cell, QRect* rect) const {
        return GetCellRect(cell.row, cell.col, rect);
    }
    bool GetTextRect(int row, int col, QRect* rect) const;
    bool GetTextRect(const CGridPos& cell, QRect* rect) const {
        return GetTextRect(cell.row, cell.col, rect);
    }
    bool GetCellRangeRect(const CGridSpan& range, QRect* rect) const;
    bool IsOverRowDivider(QPoint point) const;
    bool IsOverColumnDivider(QPoint point) const;
    // The cursor by the mouse mode: sizing arrows over a divider, the drag's
    // own while dragging, else the arrow.
    void OnSetCursor();

    // --- Cell drawing ------------------------------------------------------------
    // rect: the cell's rectangle. Both fill the background whatever erase says.
    virtual bool DrawFixedCell(QPainter& dc, int row, int col, QRect rect, bool erase = true);
    virtual bool DrawCell(QPainter& dc, int row, int col, QRect rect, bool erase = true);
    // The focus cell as drawn, its hot spot at its bottom-right corner; a null
    // pixmap without a window or a focus cell rectangle.
    virtual QPixmap CreateDragImage(QPoint* hotSpot);

    // --- Focus, selection, keyboard ------------------------------------------------
    CGridPos GetFocusCell() const { return m_idCurrentCell; }
    CGridPos SetFocusCell(CGridPos cell);
    CGridPos SetFocusCellAt(int row, int col) { return SetFocusCell({row, col}); }
    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol,
                          bool forceRepaint = false);
    void SetSelectedRange(const CGridSpan& range, bool forceRepaint = false);
    CGridSpan GetSelectedRange() const;
    void ClearSelection();
    void SelectAllCells();
    void SelectColumns(CGridPos cell);
    void SelectRows(CGridPos cell);
    void SelectCells(CGridPos cell);
    void OnSelecting(const CGridPos& cell);
    bool IsValid(int row, int col) const;
    bool IsValid(const CGridPos& cell) const { return IsValid(cell.row, cell.col); }
    bool IsValid(const CGridSpan& range) const;
    // DLGC_WANTARROWS | DLGC_WANTCHARS, and DLGC_WANTTAB while Tab is handled
    // and Ctrl is up.
    unsigned OnGetDlgCode() const;
    void OnKeyDown(unsigned key, unsigned repeat = 1, unsigned flags = 0);
    void OnChar(unsigned ch, unsigned repeat = 1, unsigned flags = 0);
    std::intptr_t OnEndInPlaceEdit(const GridEditEndRecord& record);
    void OnTimer(int id);
    // The mouse capture went to newCapture (null: released).
    void OnCaptureChanged(QWidget* newCapture);

    // --- In-place editing ------------------------------------------------------
    // Brings the cell into view and, when it is editable and visible, tells
    // the owner LVN_BEGINLABELEDIT and opens an editor over it (id 8, aligned
    // by the cell's format). firstKey: VK_LBUTTON for the mouse, else the key
    // or character that started the edit.
    virtual void StartEdit(int row, int col, unsigned firstKey);
    // Stores the text an edit ended with when it differs from the cell's;
    // only a cell whose text was stored is marked modified.
    virtual void CommitEdit(int row, int col, const QString& text);
    // Opens the editor: rect is its place in client coordinates (the cell
    // less its right and bottom line), style ES_CENTER, ES_RIGHT or 0. This
    // grid's is a CInPlaceEdit.
    virtual void CreateCellEditor(const QRect& rect, unsigned style, int id, int row, int col,
                                  const QString& text, unsigned firstKey);

    // --- Title tip ------------------------------------------------------------------
    // The tip window the grid owns (made with the window; hidden by every
    // scroll). Nothing in the grid shows it.
    CTitleTip& GetTitleTip() { return m_TitleTip; }

    // --- Clipboard and drag and drop ------------------------------------------------
    // The selected range as text: a row's cells joined by tabs, rows by line
    // feeds, an empty selected cell as " ", a cell not selected as nothing;
    // null without a valid selected range.
    virtual std::unique_ptr<QMimeData> CopySelectionToSource();
    // Empties every editable selected cell (LVN_BEGINLABELEDIT, emptied,
    // modified, LVN_ENDLABELEDIT); nothing when the grid is not editable.
    virtual void CutSelectedText();
    // Pastes the data's text from (row, col) on: lines down, fields split at
    // tabs, commas and line feeds across (runs of them count as one), each
    // trimmed; only the start cell must be editable. False without it or
    // without text.
    virtual bool PasteTextAt(int row, int col, const QMimeData* data);
    virtual void OnEditCut();
    virtual void OnEditCopy();
    virtual void OnEditPaste();
    virtual void OnEditSelectAll();
    // Whether each command may run now.
    bool OnUpdateEditCopy() const;
    bool OnUpdateEditCut() const;
    bool OnUpdateEditPaste() const;
    bool OnUpdateEditSelectAll() const;
    // A drag over the client area (keyState MK_*): the drop effect there
    // (DROPEFFECT_*), the cell under the point drop-highlighted.
    int OnDragEnter(const QMimeData* data, unsigned keyState, QPoint point);
    int OnDragOver(const QMimeData* data, unsigned keyState, QPoint point);
    // Takes the highlight away; the last drag-over cell stays remembered.
    void OnDragLeave();
    // Pastes at the last drag-over cell.
    bool OnDrop(const QMimeData* data, int effect, QPoint point);
    // Drags the selection's text out (LVN_BEGINDRAG for its top-left cell);
    // a move cuts it.
    void OnBeginDrag();
    const CGridDropTarget& GetDropTarget() const { return m_DropTarget; }

    // --- Printing and comma-separated files -------------------------------------------
    // Asks for a printer (no page range, selection or file) and prints on it.
    void Print();
    // Prints the whole grid on printer: every page with a header (the
    // program's and the window's titles), the fixed rows and a footer (page
    // number and date). False when the job could not start or a page failed.
    bool PrintJob(QPrinter& printer);
    virtual void OnBeginPrinting(QPainter& dc, GridPrintInfo& info);
    virtual void OnPrint(QPainter& dc, GridPrintInfo& info);
    virtual void OnEndPrinting(QPainter& dc, GridPrintInfo& info);
    virtual void PrintColumnHeadings(QPainter& dc, GridPrintInfo& info);
    virtual void PrintHeader(QPainter& dc, GridPrintInfo& info);
    virtual void PrintFooter(QPainter& dc, GridPrintInfo& info);
    // The height for rows on one page after OnBeginPrinting, in the grid's
    // units.
    int GetPrintPageHeight() const { return m_nPageHeight; }
    // Writes the texts as comma-separated lines (code page 936, the heading
    // row first and then every row) through a temporary file. A failure
    // shows the file-error box, keeps the old file and returns false.
    bool Save(const QString& fileName);
    // Rebuilds the grid from a comma-separated file: the first line's fields
    // become the columns, every further line a row. A file that cannot be
    // read, or that would make more cells than CsvTable::kMaxCells, shows the
    // file-error box, returns false and leaves the grid as it was.
    bool Load(const QString& fileName);

    // --- Mouse and the preset menu ---------------------------------------------
    // flags: MK_* of ControlMessages.h.
    void OnLButtonDown(unsigned flags, QPoint point);
    void OnLButtonUp(unsigned flags, QPoint point);
    void OnLButtonDblClk(unsigned flags, QPoint point);
    void OnRButtonDown(unsigned flags, QPoint point);
    void OnMouseWheel(unsigned flags, int delta, QPoint point);
    virtual void OnFixedRowClick(CGridPos cell);
    virtual void OnFixedColumnClick(CGridPos cell);
    // Lines a wheel notch scrolls, -1 for a page: the system's setting at
    // construction (Qt has no page setting; a caller may set it).
    void SetWheelScrollLines(int lines) { m_nRowsPerWheelNotch = lines; }
    // A change of the system's settings: the colours as on a palette change,
    // and the wheel's lines read again.
    void OnSettingChange();
    int GetWheelScrollLines() const { return m_nRowsPerWheelNotch; }
    // The cell under the last right click that showed the menu.
    CGridPos GetMenuCell() const { return m_MenuCell; }
    MouseMode GetMouseMode() const { return m_MouseMode; }

protected:
    // Runs the drag of data out of the grid (copy or move allowed): the
    // action the drop took.
    virtual Qt::DropAction ExecDrag(std::unique_ptr<QMimeData> data);

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    struct SystemColours {
        COLORREF windowText = 0;
        COLORREF window = 0;
        COLORREF buttonFace = 0;
        COLORREF buttonShadow = 0;
    };
    using CellMap = std::map<std::uint64_t, CGridPos>;

    static std::uint64_t MapKey(int row, int col);
    SystemColours ReadSystemColours() const;
    COLORREF SystemColour(int role) const;
    void OnSysColorChange();
    void ApplyFont(const QFont& font);
    void BuildMenu();
    void MarkFocusCell(const CGridPos& cell);
    void RedrawHeadingsOf(const CGridPos& cell, bool column, bool row);
    void RemoveRows(int from);
    void AppendRows(int count);
    QRect ClientRect() const;
    void Invalidate();
    void Invalidate(const QRect& rect);
    void SetCapture();
    void ReleaseCapture();
    void TakeFocus();
    void OnBarAction(Qt::Orientation orientation, int action);
    void OnScroll(Qt::Orientation orientation, int code);
    QScrollBar* Bar(int bar) const;
    void SortTextRange(int col, bool ascending, int first, int last);
    void SortDataRange(CompareFunc compare, int col, bool ascending, std::intptr_t user, int first,
                       int last);
    void SwapRows(int a, int b);
    void DrawCellText(QPainter& dc, const GridItemInfo& item, const QColor& colour, int l, int t,
                      int r, int b);
    unsigned MouseFlags(Qt::KeyboardModifiers modifiers) const;
    Qt::KeyboardModifiers KeyModifiers() const;
    void PostCommand(int id);
    void OnCommand(int id);
    // The text pasted from data: up to its first NUL.
    static QString PastedText(const QMimeData* data);
    void PasteLine(int row, int col, QStringView line);
    // The first row of each printed page.
    std::vector<int> PrintPageFirstRows() const;
    void PrintRows(QPainter& dc, int firstRow, int lastRow, bool headings);
    void PrintGridLines(QPainter& dc, const QRect& cell, int row, int col, bool firstPrintedRow);
    void ShowFileError(const QString& fileName, bool reading) const;

    // Colours (0x00BBGGRR).
    COLORREF m_crTextColour = 0;
    COLORREF m_crTextBkColour = 0;
    COLORREF m_crBkColour = 0;
    COLORREF m_crFixedTextColour = 0;
    COLORREF m_crFixedBkColour = 0;
    COLORREF m_crGridColour = RGB(0xC0, 0xC0, 0xC0);
    SystemColours m_system;  // the system colours the colours above came from

    int m_nGridLines = 3;
    bool m_bEditable = true;
    bool m_bModified = false;
    bool m_bAllowDragAndDrop = false;
    bool m_bListMode = false;
    bool m_bSingleSelection = false;
    bool m_bAllowDraw = true;
    bool m_bEnableSelection = true;
    bool m_bSortOnClick = true;
    bool m_bHandleTabKey = true;
    bool m_bTitleTips = true;

    std::vector<MenuItem> m_menu;  // the preset menu: 714, 713, 715

    int m_nRows = 0;
    int m_nFixedRows = 0;
    int m_nCols = 0;
    int m_nFixedCols = 0;
    std::vector<int> m_arRowHeights;
    std::vector<int> m_arColWidths;
    int m_nMargin = 0;
    int m_nDefColWidth = 30;
    int m_nDefRowHeight = 10;
    int m_nVScrollMax = 0;
    int m_nHScrollMax = 0;

    QFont m_font;  // the grid font: copied into every new cell
    std::unique_ptr<GridMetrics> m_metrics;
    const std::vector<QPixmap>* m_pImageList = nullptr;  // not owned
    // Rows of cells, each exactly m_nCols long; a null cell is missing.
    std::vector<std::vector<std::unique_ptr<CGridItem>>> m_RowData;

    MouseMode m_MouseMode = MouseMode::Nothing;
    QPoint m_LeftClickDownPoint;  // the last button-down point
    CGridPos m_LeftClickDownCell;
    CGridPos m_SelectionStartCell;
    CGridPos m_MenuCell;
    CGridPos m_idCurrentCell;
    int m_nTimerID = 0;
    int m_nResizeCaptureRange = 3;
    bool m_bAllowRowResize = true;
    bool m_bAllowColumnResize = true;
    int m_nRowsPerWheelNotch = 3;
    // Every cell whose state has GVIS_SELECTED, and the selection kept while
    // a new range is drawn.
    CellMap m_SelectedCellMap;
    CellMap m_PrevSelectedCellMap;
    bool m_bAscending = true;
    int m_SortColumn = -1;

    CTitleTip m_TitleTip;
    CGridPos m_LastDragOverCell;  // the cell that shows the drop highlight
    CGridDropTarget m_DropTarget;

    // Printing, set by OnBeginPrinting.
    QFont m_PrinterFont;      // the print run's font, made only while it runs
    QSize m_CharSize;         // its average character width and height
    int m_nPageHeight = 0;    // for body rows on one page, in the grid's units
    QSize m_LogicalPageSize;  // one page in the grid's units
    QSize m_PaperSize;        // the printable area in printer pixels

    // Window.
    bool m_hasWindow = false;
    MessageTarget* m_owner = nullptr;
    int m_id = 0;
    bool m_hasCapture = false;
    // The modifiers of the key being handled, while one is.
    bool m_inKeyEvent = false;
    Qt::KeyboardModifiers m_keyModifiers;
    MessageReceiver m_receiver;
    WindowTimers m_timers;
};

// Binds grid to the dialog's control id at rect (the control's place); does
// nothing when the grid already has its window.
void DDX_GridControl(QWidget* dialog, MessageTarget* owner, int id, const QRect& rect,
                     CGridCtrl& grid);
