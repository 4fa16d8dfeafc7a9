#include "platform/qt/ArtRecipes.h"
#include "platform/qt/LockPictureArt.h"
#include "platform/qt/ResourceStore.h"

namespace {

using enum ResKind;
using enum art::Look;

// Every image of the program. Sizes are those the windows lay themselves out
// by; keep them exact.
constexpr ArtEntry kArt[] = {
    {Bitmap, 284, 1282, 732, art::MainBackground, "12-CHANNEL DIGITAL SIGNAL PROCESSOR",
     "main view, English"},
    {Bitmap, 285, 1282, 732, art::MainBackground, "十二路数字音频处理器", "main view, Chinese"},
    {Bitmap, 1208, 1282, 732, art::MainBackgroundLocked, "十二路数字音频处理器\n设置已锁定",
     "main view, Chinese, settings locked"},
    {Bitmap, 1209, 1282, 732, art::MainBackgroundLocked,
     "12-CHANNEL DIGITAL SIGNAL PROCESSOR\nSETTINGS LOCKED", "main view, English, settings locked"},
    {Icon, 273, 32, 32, art::AppIcon, "", "program icon"},

    // Combo button faces (the default of every list but the master strip's).
    {Bitmap, 701, 75, 19, art::ComboFace<Normal>, "", "combo button face"},
    {Bitmap, 702, 75, 19, art::ComboFace<Hover>, "", "combo button face, hover"},
    // The delay edits' step strip, by zone: plain, down lit, both, up lit.
    {Bitmap, 804, 93, 18, art::StepStrip<Normal>, "", "step strip"},
    {Bitmap, 805, 93, 18, art::StepStrip<On>, "", "step strip, down arrow lit"},
    {Bitmap, 806, 93, 18, art::StepStrip<Hover>, "", "step strip, arrows"},
    {Bitmap, 807, 93, 18, art::StepStrip<OnHover>, "", "step strip, up arrow lit"},
    // Master level fader.
    {Bitmap, 357, 80, 116, art::MasterFaderTrack, "", "master fader track"},
    {Bitmap, 358, 18, 30, art::FaderCap<Normal>, "", "fader thumb"},
    {Bitmap, 282, 18, 30, art::FaderCap<Active>, "", "fader thumb, active"},
    {Bitmap, 612, 18, 30, art::FaderCap<Grey>, "", "fader thumb, grey"},
    // Input-mix rows: track, thumb and on/off key, plain and in the current
    // output's column.
    {Bitmap, 1096, 54, 16, art::MixTrack<Normal>, "", "mix fader track"},
    {Bitmap, 1182, 54, 16, art::MixTrack<Lit>, "", "mix fader track, current output"},
    {Bitmap, 1192, 20, 12, art::MixCap<Normal>, "", "mix fader thumb"},
    {Bitmap, 1099, 20, 12, art::MixCap<Lit>, "", "mix fader thumb, current output"},
    {Bitmap, 1100, 20, 12, art::MixCap<Active>, "", "mix fader thumb, current output, active"},
    {Bitmap, 1220, 22, 14, art::MixKey<Normal>, "", "mix row key, off"},
    {Bitmap, 1218, 22, 14, art::MixKey<Hover>, "", "mix row key, off, hover"},
    {Bitmap, 1219, 22, 14, art::MixKey<On>, "", "mix row key, on"},
    {Bitmap, 1223, 22, 14, art::MixKey<Lit>, "", "mix row key, current output, off"},
    {Bitmap, 1221, 22, 14, art::MixKey<LitHover>, "", "mix row key, current output, off, hover"},
    {Bitmap, 1222, 22, 14, art::MixKey<LitOn>, "", "mix row key, current output, on"},
    // Band bypass key.
    {Bitmap, 8830, 20, 15, art::TextKey<Normal>, "BY", "band bypass key"},
    {Bitmap, 8831, 20, 15, art::TextKey<Hover>, "BY", "band bypass key, hover"},
    {Bitmap, 8832, 20, 15, art::TextKey<On>, "BY", "band bypass key, bypassed"},
    {Bitmap, 8833, 20, 15, art::TextKey<OnHover>, "BY", "band bypass key, bypassed, hover"},
    // Input-mode key "Hi.Level", English and Chinese.
    {Png, 676, 75, 21, art::GlassKey<Normal>, "Hi.Level", "input mode Hi.Level"},
    {Png, 677, 75, 21, art::GlassKey<Hover>, "Hi.Level", "input mode Hi.Level, hover"},
    {Png, 678, 75, 21, art::GlassKey<On>, "Hi.Level", "input mode Hi.Level, chosen"},
    {Png, 4451, 75, 21, art::GlassKey<Normal>, "高电平", "input mode Hi.Level, Chinese"},
    {Png, 4452, 75, 21, art::GlassKey<Hover>, "高电平", "input mode Hi.Level, Chinese, hover"},
    {Png, 4453, 75, 21, art::GlassKey<On>, "高电平", "input mode Hi.Level, Chinese, chosen"},
    // Device settings dialogs: the about box's picture, the advanced settings'
    // backgrounds (Chinese, English) and two key faces it keeps unused, the
    // boot-default source dialog's background (202 x 76 units of Arial 7).
    {Bitmap, 275, 340, 64, art::AboutPicture, "12-CHANNEL DIGITAL SIGNAL PROCESSOR",
     "about box picture"},
    {Bitmap, 1190, 380, 214, art::AdvancedPanel, "百分比\n选择\n时间\n噪声门限",
     "advanced settings, Chinese"},
    {Bitmap, 1191, 380, 214, art::AdvancedPanel, "Percentage\nSelection\nTime\nNoise threshold",
     "advanced settings, English"},
    {Bitmap, 1261, 54, 24, art::TextKey<Normal>, "", "advanced settings key, unused"},
    {Bitmap, 1262, 54, 24, art::TextKey<Hover>, "", "advanced settings key, hover, unused"},
    {Bitmap, 1260, 253, 95, art::LightPanel, "", "boot-default source dialog"},
    // The lock picture page over the page area, Chinese and English.
    {Bitmap, 1135, 1280, 449, art::LockPicture, "设置已锁定\n输入密码解锁",
     "lock picture, Chinese"},
    {Bitmap, 1136, 1280, 449, art::LockPicture, "SETTINGS LOCKED\nEnter the password to unlock",
     "lock picture, English"},
};

}  // namespace

std::span<const ArtEntry> ProgramArt() {
    return kArt;
}
