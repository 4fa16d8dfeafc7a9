/*
 * Runs one edit of a grid cell through a combo box. The constructor fills the list, widens the box
 * and its popup to the widest item, picks the starting item or text, takes the focus and replays
 * the key that began the edit. Ending keys go through EndWithKey, which records the key and hands
 * the focus to the grid. The focusOutEvent that follows calls EndEdit unless the focus only moved
 * to the popup or the field, and EndEdit notifies the grid's receiver once and schedules the
 * deletion.
 */
#include "grid/InPlaceList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>

#include <algorithm>

#include "grid/GridCtrl.h"
#include "grid/GridEditEndRecord.h"
#include "grid/GridKeyMap.h"
#include "grid/InPlaceListEdit.h"

namespace {

constexpr int kDropLines = 4;

bool IsPageOrArrowKey(unsigned key) {
    // Page Up, Page Down and every code from VK_LEFT to VK_DOWN; Home and End are not included, so
    // Ctrl+Home never ends the edit.
    return key == VK_PRIOR || key == VK_NEXT || (key >= VK_LEFT && key <= VK_DOWN);
}

bool EndsOnRelease(unsigned key) {
    // Their presses are dropped in keyPressEvent, and the edit ends only on the release, in
    // keyReleaseEvent.
    return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
}

}  // namespace

CInPlaceList::CInPlaceList(CGridCtrl* grid, const QRect& rect, unsigned style, int id, int row,
                           int col, const QStringList& items, const QString& initialText,
                           unsigned firstKey)
    : QComboBox(grid->viewport()),
      m_grid(grid),
      m_id(id),
      m_nRow(row),
      m_nCol(col),
      m_sInitText(initialText) {
    // All bits of CBS_DROPDOWNLIST must be set; any other style gets an editable field.
    const bool pickOnly = (style & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST;
    if (!pickOnly) {
        m_edit = new CInPlaceListEdit(this);
        setLineEdit(m_edit);
        // A typed text is never added to the list, nor completed from it.
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
    }
    setMaxVisibleItems(kDropLines);
    addItems(items);
    const int width = ListWidth(items);
    QRect place = rect;
    if (place.width() < width) {
        place.setWidth(width);
    }
    setGeometry(place);
    setFont(grid->GetFont());
    view()->setMinimumWidth(width);

    // Qt::MatchStartsWith without MatchCaseSensitive ignores case; -1 for no match clears the
    // selection, and only an editable box then shows the starting text.
    const int found = findText(initialText, Qt::MatchStartsWith);
    setCurrentIndex(found);
    if (found < 0 && m_edit) {
        setEditText(initialText);
    }
    show();
    setFocus(Qt::OtherFocusReason);
    if (!m_edit) {
        return;
    }
    // Example: a first key of 'a' selects the whole field and inserts 'a', so the text becomes
    // "a"; a first Backspace puts the caret at the end and deletes the last character.
    switch (firstKey) {
        case VK_LBUTTON:
        case VK_RETURN:
            m_edit->end(false);
            break;
        case VK_BACK:
            m_edit->end(false);
            SendChar(VK_BACK);
            break;
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            m_edit->selectAll();
            break;
        default:
            m_edit->selectAll();
            SendChar(firstKey);
            break;
    }
}

int CInPlaceList::ListWidth(const QStringList& items) const {
    const QFontMetrics metrics(m_grid->GetFont());
    int widest = 0;
    for (const QString& item : items) {
        widest = std::max(widest, metrics.horizontalAdvance(item));
    }
    return widest + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
           2 * metrics.horizontalAdvance(QLatin1Char(' '));
}

// Only Backspace and characters from 0x20 up reach the field; other control codes are ignored, and
// a pick-only list ignores every character.
void CInPlaceList::SendChar(unsigned ch) {
    if (!m_edit) {
        return;
    }
    if (ch == VK_BACK) {
        m_edit->backspace();
    } else if (ch >= 0x20) {
        m_edit->insert(QString(QChar(static_cast<char16_t>(ch))));
    }
}

// Tab is the list's, not a step along the focus chain; Enter, Esc and Tab
// are no shortcuts of the dialog while it edits.
bool CInPlaceList::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        // Handled ahead of QWidget::event, which would otherwise use Tab and Backtab to move the
        // focus to the next widget.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    } else if (e->type() == QEvent::ShortcutOverride) {
        if (EndsOnRelease(VirtualKeyOf(static_cast<const QKeyEvent*>(e)->key()))) {
            e->accept();
            return true;
        }
    }
    return QComboBox::event(e);
}

void CInPlaceList::keyPressEvent(QKeyEvent* e) {
    const unsigned vk = VirtualKeyOf(e->key());
    // Ctrl with a page or arrow key ends the edit at once; without Ctrl the key goes to the combo
    // box. Every press is accepted, so none reaches the grid behind.
    if (IsPageOrArrowKey(vk) && (e->modifiers() & Qt::ControlModifier)) {
        EndWithKey(vk);
    } else if (!EndsOnRelease(vk)) {
        QComboBox::keyPressEvent(e);
    }
    e->accept();
}

void CInPlaceList::keyReleaseEvent(QKeyEvent* e) {
    const unsigned vk = VirtualKeyOf(e->key());
    // Auto-repeat releases are skipped, so holding Enter does not end the edit before the key is
    // really let go.
    if (EndsOnRelease(vk) && !e->isAutoRepeat()) {
        if (vk == VK_ESCAPE) {
            PutBackInitialText();
        }
        EndWithKey(vk);
    } else {
        QComboBox::keyReleaseEvent(e);
    }
    e->accept();
}

void CInPlaceList::PutBackInitialText() {
    if (m_edit) {
        setEditText(m_sInitText);
    } else {
        // A pick-only list finds its starting item by exact, case-sensitive text; no match leaves
        // no item selected.
        setCurrentIndex(findText(m_sInitText, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

void CInPlaceList::EndWithKey(unsigned key) {
    // Set before the focus moves, because that move triggers focusOutEvent and EndEdit, which put
    // m_nLastChar into the record.
    m_nLastChar = key;
    m_grid->setFocus(Qt::OtherFocusReason);
}

bool CInPlaceList::FocusStaysInside() const {
    const QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == this || isAncestorOf(focus))) {
        return true;
    }
    // When the popup view shares the box's window, the focus test above is the only one.
    const QWidget* popup = view()->window();
    if (popup == window()) {
        return false;
    }
    return QApplication::activePopupWidget() == popup || (focus && popup->isAncestorOf(focus));
}

void CInPlaceList::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    if (!FocusStaysInside()) {
        EndEdit();
    }
}

void CInPlaceList::EndEdit() {
    // Guards against a second notification, since the focus can leave again before the deferred
    // deletion runs.
    if (m_ended) {
        return;
    }
    m_ended = true;
    if (m_grid->HasWindow()) {
        GridEditEndRecord record =
            GridEditEndRecord::Make(this, m_id, m_nRow, m_nCol, currentText(), m_nLastChar);
        m_grid->Receiver().SendMessage(WM_NOTIFY, m_id, reinterpret_cast<std::intptr_t>(&record));
    }
    deleteLater();
}
