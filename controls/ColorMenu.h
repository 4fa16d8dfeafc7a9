#pragma once

#include <QMenu>
#include <QSize>

class QAction;
class QPainter;
class QRect;

// A menu whose owner-drawn items are flat blocks without text: the selected
// one blue-grey in a one-pixel dark blue frame, the others in the window
// colour. Plain items (added as to any QMenu) look as usual. Its own style
// sizes and paints the owner-drawn items and hands everything else on.
class CColorMenu : public QMenu {
    Q_OBJECT

public:
    // Qt has no menu-bar metric; the system's usual one.
    static constexpr int kMenuBarHeight = 20;
    static constexpr int kItemWidth = 150;
    static inline const QColor kSelectedFill{182, 189, 210};
    static inline const QColor kSelectedFrame{10, 36, 106};

    explicit CColorMenu(QWidget* parent = nullptr);

    // An owner-drawn item that carries id as its data.
    QAction* AddOwnerDrawItem(int id);
    bool IsOwnerDrawn(const QAction* action) const;

    // The size of every owner-drawn item.
    static QSize MeasureItem() { return {kItemWidth, kMenuBarHeight}; }
    // Paints one owner-drawn item over rect.
    void DrawItem(QPainter& painter, const QRect& rect, bool selected) const;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;

private:
    class ItemStyle;
};
