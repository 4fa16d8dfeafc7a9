#include "controls/ColorMenu.h"

#include <QAction>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

// The text an owner-drawn item's style option carries. Qt's option has no
// slot that names its action, so the menu marks its own items with a
// private-use character no item text holds; the menu's own style takes them
// before any other style could draw that text. (A made-up item type would be
// outside the enum's range, which is undefined behaviour.)
const QString kOwnerDrawnMark = QString(QChar(0xE000));
constexpr const char* kOwnerDrawnProperty = "ownerDrawn";

}  // namespace

class CColorMenu::ItemStyle : public QProxyStyle {
public:
    explicit ItemStyle(CColorMenu& menu) : m_menu(menu) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_MenuItem && IsOwnerDrawn(option)) {
            return MeasureItem();
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuItem && IsOwnerDrawn(option)) {
            m_menu.DrawItem(*painter, option->rect, option->state & State_Selected);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    static bool IsOwnerDrawn(const QStyleOption* option) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        return item && item->text == kOwnerDrawnMark;
    }

    CColorMenu& m_menu;
};

CColorMenu::CColorMenu(QWidget* parent) : QMenu(parent) {
    auto* style = new ItemStyle(*this);
    style->setParent(this);
    setStyle(style);
}

QAction* CColorMenu::AddOwnerDrawItem(int id) {
    QAction* action = addAction(QString());
    action->setData(id);
    action->setProperty(kOwnerDrawnProperty, true);
    return action;
}

bool CColorMenu::IsOwnerDrawn(const QAction* action) const {
    return action && action->property(kOwnerDrawnProperty).toBool();
}

void CColorMenu::DrawItem(QPainter& painter, const QRect& rect, bool selected) const {
    painter.save();
    if (selected) {
        painter.fillRect(rect, kSelectedFill);
        painter.setPen(QPen(kSelectedFrame, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    } else {
        painter.fillRect(rect, palette().color(QPalette::Window));
    }
    painter.restore();
}

void CColorMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenu::initStyleOption(option, action);
    if (IsOwnerDrawn(action)) {
        option->menuItemType = QStyleOptionMenuItem::Normal;
        option->text = kOwnerDrawnMark;
    }
}
