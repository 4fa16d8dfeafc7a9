#include "platform/qt/SkinLook.h"

#include <QStyle>
#include <QStyleOption>
#include <QWidget>

bool ShowsDisabled(const QWidget& control) {
    // Qt sets the attribute on the widget setEnabled(false) was called on,
    // never on the children it disables with it.
    return control.testAttribute(Qt::WA_ForceDisabled);
}

QPalette ShownPalette(const QWidget& control) {
    QPalette colours = control.palette();
    if (!control.isEnabled() && !ShowsDisabled(control)) {
        const bool active = !control.isVisible() || control.isActiveWindow();
        colours.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
    }
    return colours;
}

void ShowOwnState(const QWidget& control, QStyleOption& option) {
    if (!control.isEnabled() && !ShowsDisabled(control)) {
        option.state |= QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(ShownPalette(control).currentColorGroup());
    }
}
