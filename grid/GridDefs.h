#pragma once

#include <cstdint>

// The numbers the grid shares with its owners and its editors: colours, cell
// state and item mask bits, text formats, notification codes, the window
// messages it receives and the keys it reads.

// A colour as 0x00BBGGRR; CLR_DEFAULT means "the grid's colour".
using COLORREF = std::uint32_t;
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;
constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Cell state bits.
inline constexpr unsigned GVIS_FOCUSED = 0x01;
inline constexpr unsigned GVIS_SELECTED = 0x02;
inline constexpr unsigned GVIS_DROPHILITED = 0x04;
inline constexpr unsigned GVIS_READONLY = 0x08;
inline constexpr unsigned GVIS_MODIFIED = 0x20;

// GridItemInfo mask bits: which fields of the record count.
inline constexpr unsigned GVIF_TEXT = 0x01;
inline constexpr unsigned GVIF_IMAGE = 0x02;
inline constexpr unsigned GVIF_PARAM = 0x04;
inline constexpr unsigned GVIF_STATE = 0x08;
inline constexpr unsigned GVIF_BKCLR = 0x10;
inline constexpr unsigned GVIF_FGCLR = 0x20;
inline constexpr unsigned GVIF_FORMAT = 0x40;
inline constexpr unsigned GVIF_FONT = 0x80;

// GetNextItem search flags besides the state bits.
inline constexpr unsigned GVNI_ABOVE = 0x100;
inline constexpr unsigned GVNI_BELOW = 0x200;
inline constexpr unsigned GVNI_TOLEFT = 0x400;
inline constexpr unsigned GVNI_TORIGHT = 0x800;

// Text formats of a cell (how its text is laid in its rectangle). The
// horizontal ones, DT_LEFT 0, DT_CENTER 1 and DT_RIGHT 2, are those of
// controls/BitButton.h.
inline constexpr unsigned DT_VCENTER = 0x0004;
inline constexpr unsigned DT_BOTTOM = 0x0008;
inline constexpr unsigned DT_WORDBREAK = 0x0010;
inline constexpr unsigned DT_SINGLELINE = 0x0020;
inline constexpr unsigned DT_EXPANDTABS = 0x0040;
inline constexpr unsigned DT_NOCLIP = 0x0100;
inline constexpr unsigned DT_NOPREFIX = 0x0800;
inline constexpr unsigned DT_END_ELLIPSIS = 0x8000;

// Notification codes in GridNotifyRecord::hdr.code.
inline constexpr int NM_DBLCLK = -3;
inline constexpr int LVN_ITEMCHANGING = -100;
inline constexpr int LVN_ITEMCHANGED = -101;
inline constexpr int LVN_DELETEITEM = -103;
inline constexpr int LVN_BEGINLABELEDIT = -105;
inline constexpr int LVN_ENDLABELEDIT = -106;
inline constexpr int LVN_BEGINDRAG = -109;

// Messages: WM_NOTIFY to the owner (wParam the control id, lParam the
// record's address); WM_HSCROLL/WM_VSCROLL to the grid (wParam the code).
inline constexpr std::uint32_t WM_NOTIFY = 0x004E;
inline constexpr std::uint32_t WM_HSCROLL = 0x0114;
inline constexpr std::uint32_t WM_VSCROLL = 0x0115;

// Scroll codes of WM_HSCROLL and WM_VSCROLL (LEFT/RIGHT share the numbers).
inline constexpr int SB_LINEUP = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGEDOWN = 3;
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_TOP = 6;
inline constexpr int SB_BOTTOM = 7;
inline constexpr int SB_LINELEFT = SB_LINEUP;
inline constexpr int SB_LINERIGHT = SB_LINEDOWN;
inline constexpr int SB_PAGELEFT = SB_PAGEUP;
inline constexpr int SB_PAGERIGHT = SB_PAGEDOWN;
inline constexpr int SB_LEFT = SB_TOP;
inline constexpr int SB_RIGHT = SB_BOTTOM;
// Bars of GetScrollPosition/SetScrollPosition.
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;

// Virtual keys the grid reads (OnKeyDown) and the first keys of an edit.
inline constexpr unsigned VK_LBUTTON = 0x01;
inline constexpr unsigned VK_BACK = 0x08;
inline constexpr unsigned VK_TAB = 0x09;
inline constexpr unsigned VK_RETURN = 0x0D;
inline constexpr unsigned VK_ESCAPE = 0x1B;
inline constexpr unsigned VK_SPACE = 0x20;
inline constexpr unsigned VK_PRIOR = 0x21;
inline constexpr unsigned VK_NEXT = 0x22;
inline constexpr unsigned VK_END = 0x23;
inline constexpr unsigned VK_HOME = 0x24;
inline constexpr unsigned VK_LEFT = 0x25;
inline constexpr unsigned VK_UP = 0x26;
inline constexpr unsigned VK_RIGHT = 0x27;
inline constexpr unsigned VK_DOWN = 0x28;
inline constexpr unsigned VK_DELETE = 0x2E;

// The control id of the in-place editor, whose end the grid receives, and
// of the edit field inside the in-place list.
inline constexpr int kInPlaceEditId = 8;
inline constexpr int kInPlaceListEditId = 1001;

// Alignment styles of the in-place edit, from the cell's format.
inline constexpr unsigned ES_CENTER = 0x0001;
inline constexpr unsigned ES_RIGHT = 0x0002;
// Styles of the in-place list: a combo box with an edit field, or a list to
// pick from only.
inline constexpr unsigned CBS_DROPDOWN = 0x0002;
inline constexpr unsigned CBS_DROPDOWNLIST = 0x0003;

// The edit commands the grid takes as WM_COMMAND (wParam the id).
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_SELECT_ALL = 57642;

// What a drop would do: nothing, copy the text or move it.
inline constexpr int DROPEFFECT_NONE = 0;
inline constexpr int DROPEFFECT_COPY = 1;
inline constexpr int DROPEFFECT_MOVE = 2;
// The selection auto-scroll timer.
inline constexpr int kAutoScrollTimer = 513;

// The commands of the preset context menu, sent to the owner as WM_COMMAND.
inline constexpr int ID_PRESET_SAVE_AS = 713;
inline constexpr int ID_PRESET_LOAD = 714;
inline constexpr int ID_PRESET_DELETE = 715;

// Mouse modes of the grid.
enum class MouseMode {
    Nothing = 0,
    SelectAll = 1,
    SelectColumns = 2,
    SelectRows = 3,
    SelectCells = 4,
    OverRowDivider = 6,
    SizingRow = 7,
    OverColumnDivider = 8,
    SizingColumn = 9,
    PrepareEdit = 10,
    PrepareDrag = 11,
    Dragging = 12,
};
