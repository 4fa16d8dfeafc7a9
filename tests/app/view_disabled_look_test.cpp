// While a transfer runs the view is disabled: its controls take no input but
// keep their faces; a control disabled itself shows its disabled face.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <string>
#include <vector>

#include "tests/app/view_fixture.h"

namespace {

using ViewDisabledLook = QuietViewTest<>;

// The visible leaf controls whose pixels differ between two grabs of view.
std::vector<std::string> Changed(const QWidget& view, const QImage& before, const QImage& after) {
    std::vector<std::string> changed;
    for (const QWidget* child : view.findChildren<QWidget*>()) {
        if (!child->isVisible() || !child->findChildren<QWidget*>().isEmpty()) {
            continue;
        }
        const QRect area(child->mapTo(&view, QPoint(0, 0)), child->size());
        const QRect shown = area.intersected(before.rect());
        if (!shown.isEmpty() && before.copy(shown) != after.copy(shown)) {
            changed.push_back(std::string(child->metaObject()->className()) + " at " +
                              std::to_string(shown.x()) + "," + std::to_string(shown.y()));
        }
    }
    return changed;
}

}  // namespace

TEST_F(ViewDisabledLook, ADisabledViewKeepsEveryControlsFace) {
    CVeltroView& shown = MakeView();
    for (const bool mixPage : {false, true}) {
        SCOPED_TRACE(mixPage ? "mix page" : "output page");
        shown.ShowMixPage(mixPage ? 1 : 0);
        const QImage enabled = shown.grab().toImage();
        shown.setEnabled(false);
        const QImage disabled = shown.grab().toImage();
        EXPECT_TRUE(disabled == enabled);
        EXPECT_EQ(Changed(shown, enabled, disabled), std::vector<std::string>{});
        shown.setEnabled(true);
        EXPECT_TRUE(shown.grab().toImage() == enabled);
    }
}
