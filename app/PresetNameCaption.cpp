/*
 * Shows the live preset's name on the name key's disabled face and in the hidden edit, reading the
 * name from g_LiveImage under g_ModelMutex each time. The Show methods differ in whether the key's
 * check follows the name, whether the custom name is replaced by its Chinese form, and whether the
 * name is requested for sending to the device. ApplyLanguage swaps a custom name that is already
 * shown when the language changes.
 */
#include "app/PresetNameCaption.h"

#include <QLineEdit>

#include <mutex>
#include <string_view>

#include "controls/BaseTabCtrl.h"
#include "controls/BitButton.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SystemBlocks.h"
#include "image/TextFields.h"
#include "model/ModelGlobals.h"
#include "platform/core/TextTable.h"
#include "platform/qt/QtText.h"

namespace {

// The caption on the key's disabled face: COLORREF 0x8B0E0E.
constexpr unsigned kCaptionColour = 0x8B0E0E;
constexpr int kCaptionIndent = 50;
constexpr std::string_view kCustomChinese = "自定义";

std::string LivePresetName() {
    // The lock covers only the copy, so the mutex is released before any widget is touched.
    std::lock_guard lock(g_ModelMutex);
    return CharsToString(PresetNameOf(g_LiveImage));
}

}  // namespace

void PresetNameCaption::SetUp() {
    m_key.SetDisabledBitmaps(718, 716);
    m_key.SetDisabledTextColor(FromColorRef(kCaptionColour));
    m_key.SetDisabledTextFormat(DT_LEFT);
    m_key.SetDisabledTextIndent(kCaptionIndent);
    m_key.setText(QString());
}

void PresetNameCaption::SetFont(const QFont& font) {
    m_hidden.setFont(font);
    m_key.SetDisabledFont(&font);
}

void PresetNameCaption::SetCaption(const std::string& name) {
    m_key.setText(QString::fromStdString(name));
}

void PresetNameCaption::ShowPresetName(int send) {
    const std::string name = LivePresetName();
    // The check is 0 for an empty name and 1 otherwise; send is passed on unchanged.
    m_key.SetCheck(name.empty() ? 0 : 1);
    m_hidden.setText(QString::fromStdString(name));
    SetCaption(name);
    RequestPresetNameSend(send);
}

void PresetNameCaption::ShowLivePresetName() {
    const std::string name = LivePresetName();
    if (name.empty()) {
        m_key.SetCheck(0);
        SetCaption({});
        return;
    }
    m_key.SetCheck(1);
    // Here only preset 0 whose name equals g_strCustomName counts as custom;
    // ShowPresetNameAfterRead drops the preset test and matches the name alone.
    const bool custom = g_nCurPreset == 0 && name == g_strCustomName;
    SetCaption(custom && g_bChinese ? std::string(kCustomChinese) : name);
}

void PresetNameCaption::ShowPresetNameAfterRead() {
    const std::string name = LivePresetName();
    m_key.SetCheck(name.empty() ? 0 : 1);
    const bool custom = name == g_strCustomName;
    SetCaption(custom && g_bChinese ? std::string(kCustomChinese) : name);
    RequestPresetNameSend(1);
}

void PresetNameCaption::ShowCustomPresetName() {
    m_key.SetCheck(1);
    SetCaption(g_bChinese ? std::string(kCustomChinese) : std::string(g_strCustomName));
}

void PresetNameCaption::ShowFileName(const std::string& display) {
    m_hidden.setText(QString::fromStdString(display));
    SetCaption(display);
    m_key.SetCheck(display.empty() ? 0 : 1);
}

void PresetNameCaption::Clear() {
    m_hidden.clear();
    SetCaption({});
}

void PresetNameCaption::ApplyLanguage() {
    // Nothing changes unless the device is synced and preset 0 is current. A caption that matches
    // neither form is left as it is.
    if (!g_bDeviceSynced || g_nCurPreset != 0) {
        return;
    }
    const QString caption = m_key.text();
    if (g_bChinese && caption == Text(g_strCustomName)) {
        m_key.setText(Text(kCustomChinese));
    } else if (!g_bChinese && caption == Text(kCustomChinese)) {
        m_key.setText(Text(g_strCustomName));
    }
}
