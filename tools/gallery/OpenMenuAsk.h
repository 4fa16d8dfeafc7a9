#pragma once

#include <QAction>
#include <QMenu>

#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Ask.h"
#include "platform/qt/QtAsk.h"
#include "tools/gallery/GalleryRegistry.h"

// Shows a popup menu as the program's ask fills it, without waiting in it:
// the gallery shoots it open, nothing chosen. unfold names the items whose
// submenus open in turn (by default the second item's, then that one's
// first: the position menu's front, then its left side). Installed while
// it lives.
class OpenMenuAsk final : public Ask {
public:
    explicit OpenMenuAsk(GalleryShow& show, std::vector<int> unfold = {1, 0})
        : m_show(show), m_unfold(std::move(unfold)), m_previous(&Ask::Current()) {
        Ask::Install(this);
    }
    ~OpenMenuAsk() override { Ask::Install(m_previous); }

    int MessageBox(std::string_view, unsigned type, int) override { return DefaultAnswer(type); }
    int TrackMenu(const std::vector<MenuItem>& items, int x, int y) override {
        auto* menu = new QMenu(m_show.widget.get());
        QtAsk::FillMenu(*menu, items);
        menu->popup(QPoint(x, y));
        m_show.popups.push_back(menu);
        QMenu* parent = menu;
        for (const int place : m_unfold) {
            QAction* action = parent->actions().value(place);
            if (!action || !action->menu()) {
                break;
            }
            const QRect at = parent->actionGeometry(action);
            action->menu()->popup(parent->mapToGlobal(at.topRight()));
            m_show.popups.push_back(action->menu());
            parent = action->menu();
        }
        return 0;
    }

private:
    GalleryShow& m_show;
    std::vector<int> m_unfold;
    Ask* m_previous;
};
