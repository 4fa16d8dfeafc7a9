/*
 * Opens the header's menus under their keys and posts the chosen item to the view as a WM_COMMAND.
 * SetUp builds the menus that the other calls use, and ApplyLanguage sets their texts.
 */
#include "app/ViewMenuKeys.h"

#include <QWidget>

#include "controls/ControlMessages.h"
#include "platform/core/MessageTarget.h"

ViewMenuKeys::ViewMenuKeys(const QWidget& presetKey, const QWidget& settingsKey,
                           MessageTarget& view)
    : m_presetKey(presetKey), m_settingsKey(settingsKey), m_view(view) {}

void ViewMenuKeys::SetUp() {
    m_menus = MakeViewMenus();
}

void ViewMenuKeys::ApplyLanguage(bool systemLocaleChinese) {
    SetViewMenuTexts(m_menus, systemLocaleChinese);
}

void ViewMenuKeys::OnPresetKey(int linked) {
    // Enablement is set again on every press, so the menu reflects the link at the moment of the
    // click.
    EnablePresetMenu(m_menus, linked);
    Track(m_menus.preset, m_presetKey);
}

void ViewMenuKeys::OnSettingsKey() {
    Track(m_menus.settings, m_settingsKey);
}

// The menu runs its own event loop.
void ViewMenuKeys::Track(const std::vector<MenuItem>& items, const QWidget& key) {
    // The key's top-left in screen coordinates, plus its size, gives the global rectangle for
    // MenuAnchor.
    const QPoint at = MenuAnchor(QRect(key.mapToGlobal(QPoint(0, 0)), key.size()));
    // A zero result from TrackMenu posts nothing; any other id is posted as wParam.
    if (const int id = Ask::Current().TrackMenu(items, at.x(), at.y())) {
        m_view.PostMessage(WM_COMMAND, id, 0);
    }
}
