/*
 * A line edit laid over one grid cell on the grid's viewport, started by the key or click that
 * opened the edit. It refuses code-page-936 double-byte characters, ends on Tab, Enter or Esc, and
 * widens to the right as its text grows. Every end goes through focus: EndWithKey stores the key
 * and moves focus to the grid. focusOutEvent then sends the grid one LVN_ENDLABELEDIT record with
 * the cell, the text and that key, and deletes the editor.
 */
#include "grid/InPlaceEdit.h"

#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>

#include "grid/GridCtrl.h"
#include "grid/GridEditEndRecord.h"
#include "grid/GridKeyMap.h"

namespace {

constexpr int kMaxChars = 8;

bool IsPageOrArrowKey(unsigned key) {
    return key == VK_PRIOR || key == VK_NEXT || (key >= VK_LEFT && key <= VK_DOWN);
}

Qt::Alignment AlignmentOf(unsigned style) {
    if (style & ES_RIGHT) {
        return Qt::AlignRight | Qt::AlignVCenter;
    }
    if (style & ES_CENTER) {
        return Qt::AlignHCenter | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

// Arrow and page keys end the edit unless a mouse click (VK_LBUTTON) opened it; in that case they
// move the caret, and only Ctrl with them ends it.
CInPlaceEdit::CInPlaceEdit(CGridCtrl* grid, const QRect& rect, unsigned style, int id, int row,
                           int col, const QString& initialText, unsigned firstKey)
    : QLineEdit(grid->viewport()),
      m_grid(grid),
      m_id(id),
      m_nRow(row),
      m_nCol(col),
      m_sInitText(initialText),
      m_bExitOnArrows(firstKey != VK_LBUTTON),
      m_Rect(rect) {
    setAlignment(AlignmentOf(style));
    setContextMenuPolicy(Qt::NoContextMenu);
    setGeometry(m_Rect);
    setFont(grid->GetFont());
    // The limit refuses typing; a longer text the cell already holds is kept.
    setMaxLength(std::max(kMaxChars, static_cast<int>(initialText.size())));
    setText(initialText);
    show();
    setFocus(Qt::OtherFocusReason);
    // A click or Enter leaves the caret after the text and Backspace then deletes its last
    // character. A navigation key selects everything, and a character replaces the selected text,
    // so 'A' leaves "A".
    switch (firstKey) {
        case VK_LBUTTON:
        case VK_RETURN:
            end(false);
            break;
        case VK_BACK:
            end(false);
            OnChar(VK_BACK, nullptr);
            break;
        case VK_TAB:
        case VK_SPACE:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            selectAll();
            break;
        default:
            selectAll();
            OnChar(firstKey, nullptr);
            break;
    }
}

// Tab is the editor's, not a step along the focus chain; Alt+letter and the
// dialog's keys are not shortcuts while it edits.
bool CInPlaceEdit::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        // Otherwise QWidget::event would take Tab as a step to the next widget, and the press
        // would never reach this editor's key handling.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    } else if (e->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<const QKeyEvent*>(e);
        const unsigned vk = VirtualKeyOf(key->key());
        // Accepting the override makes these keys arrive here as key presses rather than firing a
        // shortcut of the window.
        if ((key->modifiers() & Qt::AltModifier) || vk == VK_RETURN || vk == VK_ESCAPE ||
            vk == VK_TAB) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* e) {
    e->accept();
    if (e->modifiers() & Qt::AltModifier) {
        return;
    }
    const unsigned vk = VirtualKeyOf(e->key());
    if (IsPageOrArrowKey(vk)) {
        if (m_bExitOnArrows || (e->modifiers() & Qt::ControlModifier)) {
            EndWithKey(vk);
        } else {
            QLineEdit::keyPressEvent(e);
        }
        return;
    }
    const std::vector<unsigned> chars = CharactersOf(*e);
    if (chars.empty()) {
        QLineEdit::keyPressEvent(e);  // Delete, Home, End, Ctrl+C ...
        return;
    }
    // A single character goes to OnChar with its event, so QLineEdit handles it as a normal key
    // press; several characters are inserted one by one.
    if (chars.size() == 1) {
        OnChar(chars.front(), e);
        return;
    }
    for (const unsigned ch : chars) {
        OnChar(ch, nullptr);
    }
}

void CInPlaceEdit::OnChar(unsigned ch, QKeyEvent* e) {
    if (IsDoubleByteCharacter(ch)) {
        return;
    }
    switch (ch) {
        case VK_TAB:
        case VK_RETURN:
            EndWithKey(ch);
            return;
        case VK_ESCAPE:
            // Esc restores the opening text, so the end record carries the cell's old text.
            setText(m_sInitText);
            EndWithKey(VK_ESCAPE);
            return;
        default:
            break;
    }
    if (e) {
        QLineEdit::keyPressEvent(e);
    } else if (ch == VK_BACK) {
        backspace();
    } else if (ch >= 0x20) {
        insert(QString(QChar(static_cast<char16_t>(ch))));
    }
    Widen();
}

void CInPlaceEdit::inputMethodEvent(QInputMethodEvent* e) {
    // Double-byte characters are stripped from the committed text only; the preedit string shown
    // while composing is kept.
    const QString kept = WithoutDoubleByteCharacters(e->commitString());
    if (kept == e->commitString()) {
        QLineEdit::inputMethodEvent(e);
    } else {
        QInputMethodEvent filtered(e->preeditString(), e->attributes());
        filtered.setCommitString(kept, e->replacementStart(), e->replacementLength());
        QLineEdit::inputMethodEvent(&filtered);
    }
    if (!kept.isEmpty()) {
        Widen();
    }
}

void CInPlaceEdit::EndWithKey(unsigned key) {
    m_nLastChar = key;
    m_grid->setFocus(Qt::OtherFocusReason);
}

void CInPlaceEdit::Widen() {
    // Two spaces of slack are added. The box grows rightwards but stops at the viewport's right
    // edge: with left 100 and extent 250 in a viewport 300 wide, the width becomes 200.
    const int extent = QFontMetrics(font()).horizontalAdvance(text() + QStringLiteral("  "));
    if (extent <= m_Rect.width()) {
        return;
    }
    const int clientRight = m_grid->viewport()->width();
    m_Rect.setWidth(std::max(std::min(m_Rect.left() + extent, clientRight) - m_Rect.left(), 0));
    setGeometry(m_Rect);
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    EndEdit();
}

void CInPlaceEdit::EndEdit() {
    // Guards against a second focus loss before deleteLater has run, so the grid gets one end
    // record.
    if (m_ended) {
        return;
    }
    m_ended = true;
    GridEditEndRecord record =
        GridEditEndRecord::Make(this, m_id, m_nRow, m_nCol, text(), m_nLastChar);
    m_grid->Receiver().SendMessage(WM_NOTIFY, m_id, reinterpret_cast<std::intptr_t>(&record));
    // Deletion is deferred because this runs inside the editor's own focus-out handler.
    deleteLater();
}
