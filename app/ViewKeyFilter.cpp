/*
 * Filters key presses meant for the main view or any widget inside it, before that widget sees
 * them. Enter, keypad Enter and Escape pull the focus to the view and then continue. Plain Tab or
 * Backtab is left to the visible mix page, or given to the output page's Tab handling.
 */
#include "app/ViewKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "pages/output/OutputDlg.h"

bool ViewKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* target = qobject_cast<QWidget*>(watched);
        // Key presses for widgets outside the view's tree skip the filter.
        if (target && (target == &m_view || m_view.isAncestorOf(target))) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Returning true swallows the event; false lets it reach the target.
            return FilterKey(*target, key->key(), key->modifiers());
        }
    }
    return QObject::eventFilter(watched, event);
}

bool ViewKeyFilter::FilterKey(const QWidget& target, int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            m_view.setFocus(Qt::OtherFocusReason);
            // The focus moves first, so the key still reaches the widget it was meant for.
            return false;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Tab with Ctrl or Alt is never filtered.
            if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) {
                return false;
            }
            if (m_mixPage && m_mixPage->isVisible() && m_mixPage->isAncestorOf(&target)) {
                return false;
            }
            // Inverted: when the output page's edit holds the focus, the Tab goes on to it. In
            // every other case the filter eats the Tab, so the focus chain never moves.
            return !TabToOutputPage();
        default:
            return false;
    }
}

// From one of the page's edits the key goes on to the page's own key
// handling, which takes the step; from anywhere else the page starts the
// walk.
bool ViewKeyFilter::TabToOutputPage() {
    // With no page set or the page hidden, false makes FilterKey swallow the Tab.
    if (!m_page || !m_page->isVisible()) {
        return false;
    }
    m_page->OnTabKey();
    QWidget* focus = QApplication::focusWidget();
    // After OnTabKey, the focus decides: only a line edit inside the page counts as the page
    // taking the step.
    return qobject_cast<QLineEdit*>(focus) && m_page->isAncestorOf(focus);
}
