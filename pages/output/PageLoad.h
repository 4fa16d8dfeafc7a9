#pragma once

#include <QWidget>

#include "controls/LoadScope.h"

// One load of a page's controls: the page paints once, at the end of the
// outermost load, and a value shown clamped anywhere in it brings one "Set
// Pos Error!" box afterwards (its LoadScope). Loads nest: an inner one finds
// the page's updates off already and leaves them to the outer one.
class PageLoad {
public:
    explicit PageLoad(QWidget& page) : m_page(page), m_updates(page.updatesEnabled()) {
        if (m_updates) {
            m_page.setUpdatesEnabled(false);
        }
    }
    ~PageLoad() {
        if (m_updates) {
            m_page.setUpdatesEnabled(true);
        }
    }
    PageLoad(const PageLoad&) = delete;
    PageLoad& operator=(const PageLoad&) = delete;

private:
    LoadScope m_scope;
    QWidget& m_page;
    bool m_updates;
};
