#pragma once

#include <vector>

#include "app/ViewMenus.h"

class MessageTarget;
class QWidget;

// The header's preset-menu and settings-menu keys (8801, 8802): each opens
// its menu under the key; the chosen command is posted to the view's
// receiver once the key's handler has returned, as a menu's command is.
class ViewMenuKeys {
public:
    // None owned; each outlives the keys.
    ViewMenuKeys(const QWidget& presetKey, const QWidget& settingsKey, MessageTarget& view);
    ViewMenuKeys(const ViewMenuKeys&) = delete;
    ViewMenuKeys& operator=(const ViewMenuKeys&) = delete;

    // Both menus with their items, texts not yet set.
    void SetUp();
    // The menus' texts in the interface language.
    void ApplyLanguage(bool systemLocaleChinese);
    // The preset menu, its device items enabled while linked.
    void OnPresetKey(int linked);
    void OnSettingsKey();

private:
    void Track(const std::vector<MenuItem>& items, const QWidget& key);

    const QWidget& m_presetKey;
    const QWidget& m_settingsKey;
    MessageTarget& m_view;
    ViewMenus m_menus;
};
