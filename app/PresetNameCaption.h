#pragma once

#include <string>

class CBitButton;
class QFont;
class QLineEdit;

// The header's preset-name caption: the live preset's name (or a file's) on
// the name key's disabled face, its check saying whether there is a name,
// "Custom" in the language shown, and the hidden edit that keeps the name.
// Showing a name can queue it for the device (g_bSendPresetName). GUI thread.
class PresetNameCaption {
public:
    // Not owned; both outlive the caption.
    PresetNameCaption(CBitButton& key, QLineEdit& hidden) : m_key(key), m_hidden(hidden) {}
    PresetNameCaption(const PresetNameCaption&) = delete;
    PresetNameCaption& operator=(const PresetNameCaption&) = delete;

    // The key's disabled face and text format, empty.
    void SetUp();
    void SetFont(const QFont& font);
    // The live name, with or without queueing it for the device (send).
    void ShowPresetName(int send);
    // The live name as a device preset shows it: "Custom" in the language.
    void ShowLivePresetName();
    // The live name after a read from a file, queued for the device.
    void ShowPresetNameAfterRead();
    void ShowCustomPresetName();
    // A file's name, as the file commands show it.
    void ShowFileName(const std::string& display);
    // No name: the link closed.
    void Clear();
    // The custom name shown in the language of g_bChinese.
    void ApplyLanguage();

private:
    void SetCaption(const std::string& name);

    CBitButton& m_key;
    QLineEdit& m_hidden;
};
