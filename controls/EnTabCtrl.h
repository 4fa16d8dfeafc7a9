#pragma once

#include <QFont>

#include "controls/BaseTabCtrl.h"

// The look options every CEnTabCtrl shares.
inline constexpr int TAB_LOOK_FLAT = 0x01;       // flat borders; plain back tabs
inline constexpr int TAB_LOOK_COLOR = 0x02;      // colours from the background and fixed blues
inline constexpr int TAB_LOOK_SELECTION = 0x04;  // the selected tab lighter
inline constexpr int TAB_LOOK_GRADIENT = 0x08;   // tabs filled with a vertical gradient
inline constexpr int TAB_LOOK_BACKTABS = 0x10;   // back tabs with borders, darker

// The tab control of the main view's page area: flat tabs with optional
// colours, gradient fills, a lighter selected tab and bordered back tabs,
// chosen by look options shared by every instance, and a main border in a
// light and a dark shade of the back-tab colour.
class CEnTabCtrl : public CBaseTabCtrl {
    Q_OBJECT

public:
    explicit CEnTabCtrl(QWidget* parent = nullptr);

    // Look options := options, or none when enable is false.
    static void EnableCustomLook(bool enable, int options);
    static int LookOptions();

    // The tab the last drawing call was about (3 until a tab is drawn).
    int CurrentItem() const { return m_currentItem; }

    void DrawItem(QPainter& painter, const TabDrawItem& item) override;
    void DrawMainBorder(QPainter& painter, const TabDrawItem& item) override;
    void DrawItemBorder(QPainter& painter, const TabDrawItem& item) override;
    QColor GetTabColor(bool selected) const override;
    QColor GetTabTextColor(bool selected) const override;

private:
    int m_currentItem = 3;
    QFont m_font;
};
