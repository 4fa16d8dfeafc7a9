#include "platform/qt/ArtRecipes.h"
#include "platform/qt/ResourceStore.h"

namespace {

using enum ResKind;
using enum art::Look;

// Every image of the program. Sizes are those the windows lay themselves out
// by; keep them exact.
constexpr ArtEntry kArt[] = {
    {Bitmap, 284, 1282, 732, art::MainBackground,
     "12-CHANNEL DIGITAL SIGNAL PROCESSOR\n\nINPUT\nBOOT", "main view, English"},
    {Bitmap, 285, 1282, 732, art::MainBackground, "十二路数字音频处理器\n\n音源\n开机音源",
     "main view, Chinese"},
    {Bitmap, 1208, 1282, 732, art::MainBackgroundLocked,
     "十二路数字音频处理器\n设置已锁定\n音源\n开机音源", "main view, Chinese, settings locked"},
    {Bitmap, 1209, 1282, 732, art::MainBackgroundLocked,
     "12-CHANNEL DIGITAL SIGNAL PROCESSOR\nSETTINGS LOCKED\nINPUT\nBOOT",
     "main view, English, settings locked"},
    {Icon, 273, 32, 32, art::AppIcon, "", "program icon"},

    // The main view's header: keys of 52 x 30 (Chinese, then English), the
    // menu keys, the connect key, the link picture, the window keys and the
    // preset-name display.
    {Bitmap, 4310, 52, 30, art::PanelKey<Normal>, "处理+功放", "processor plus amplifier key"},
    {Bitmap, 4311, 52, 30, art::PanelKey<Hover>, "处理+功放", "processor plus amplifier key, hover"},
    {Bitmap, 4312, 52, 30, art::PanelKey<On>, "处理+功放", "processor plus amplifier key, on"},
    {Bitmap, 4300, 52, 30, art::PanelKey<Normal>, "DSP+AMP", "processor plus amplifier key"},
    {Bitmap, 4301, 52, 30, art::PanelKey<Hover>, "DSP+AMP", "processor plus amplifier key, hover"},
    {Bitmap, 4302, 52, 30, art::PanelKey<On>, "DSP+AMP", "processor plus amplifier key, on"},
    {Bitmap, 4313, 52, 30, art::PanelKey<Normal>, "信号输入", "page 0 key"},
    {Bitmap, 4314, 52, 30, art::PanelKey<Hover>, "信号输入", "page 0 key, hover"},
    {Bitmap, 4315, 52, 30, art::PanelKey<On>, "信号输入", "page 0 key, on"},
    {Bitmap, 4303, 52, 30, art::PanelKey<Normal>, "INPUT", "page 0 key"},
    {Bitmap, 4304, 52, 30, art::PanelKey<Hover>, "INPUT", "page 0 key, hover"},
    {Bitmap, 4305, 52, 30, art::PanelKey<On>, "INPUT", "page 0 key, on"},
    {Bitmap, 4316, 52, 30, art::PanelKey<Normal>, "音量", "page 2 key"},
    {Bitmap, 4317, 52, 30, art::PanelKey<Hover>, "音量", "page 2 key, hover"},
    {Bitmap, 4318, 52, 30, art::PanelKey<On>, "音量", "page 2 key, on"},
    {Bitmap, 4306, 52, 30, art::PanelKey<Normal>, "VOLUME", "page 2 key"},
    {Bitmap, 4307, 52, 30, art::PanelKey<Hover>, "VOLUME", "page 2 key, hover"},
    {Bitmap, 4308, 52, 30, art::PanelKey<On>, "VOLUME", "page 2 key, on"},
    {Bitmap, 1011, 52, 30, art::PanelKey<Normal>, "混音", "mixer key"},
    {Bitmap, 1010, 52, 30, art::PanelKey<Hover>, "混音", "mixer key, hover"},
    {Bitmap, 1012, 52, 30, art::PanelKey<On>, "混音", "mixer key, mix page shown"},
    {Bitmap, 1016, 52, 30, art::PanelKey<OnHover>, "混音", "mixer key, mix page shown, hover"},
    {Bitmap, 1013, 52, 30, art::PanelKey<Normal>, "MIXER", "mixer key"},
    {Bitmap, 1014, 52, 30, art::PanelKey<Hover>, "MIXER", "mixer key, hover"},
    {Bitmap, 1015, 52, 30, art::PanelKey<On>, "MIXER", "mixer key, mix page shown"},
    {Bitmap, 1017, 52, 30, art::PanelKey<OnHover>, "MIXER", "mixer key, mix page shown, hover"},
    {Bitmap, 1138, 52, 30, art::PanelKey<Normal>, "左右联调", "left/right link key"},
    {Bitmap, 1139, 52, 30, art::PanelKey<Hover>, "左右联调", "left/right link key, hover"},
    {Bitmap, 1140, 52, 30, art::PanelKey<On>, "左右联调", "left/right link key, linked"},
    {Bitmap, 1141, 52, 30, art::PanelKey<OnHover>, "左右联调", "left/right link key, linked, hover"},
    {Bitmap, 1142, 52, 30, art::PanelKey<Normal>, "L/R LINK", "left/right link key"},
    {Bitmap, 1143, 52, 30, art::PanelKey<Hover>, "L/R LINK", "left/right link key, hover"},
    {Bitmap, 1144, 52, 30, art::PanelKey<On>, "L/R LINK", "left/right link key, linked"},
    {Bitmap, 1145, 52, 30, art::PanelKey<OnHover>, "L/R LINK", "left/right link key, linked, hover"},
    {Bitmap, 4403, 52, 30, art::PanelKey<Normal>, "输出复位", "output map reset key"},
    {Bitmap, 4402, 52, 30, art::PanelKey<Hover>, "输出复位", "output map reset key, hover"},
    {Bitmap, 4407, 52, 30, art::PanelKey<Normal>, "RESET\nOUTPUT", "output map reset key"},
    {Bitmap, 4406, 52, 30, art::PanelKey<Hover>, "RESET\nOUTPUT", "output map reset key, hover"},
    {Bitmap, 1252, 52, 30, art::PanelKey<Normal>, "延时", "delay key"},
    {Bitmap, 1253, 52, 30, art::PanelKey<Hover>, "延时", "delay key, hover"},
    {Bitmap, 1254, 52, 30, art::PanelKey<On>, "延时", "delay key, checked"},
    {Bitmap, 1255, 52, 30, art::PanelKey<Normal>, "DELAY", "delay key"},
    {Bitmap, 1256, 52, 30, art::PanelKey<Hover>, "DELAY", "delay key, hover"},
    {Bitmap, 1257, 52, 30, art::PanelKey<On>, "DELAY", "delay key, checked"},
    {Bitmap, 1125, 52, 30, art::PanelKey<Normal>, "加密", "lock key"},
    {Bitmap, 1126, 52, 30, art::PanelKey<Hover>, "加密", "lock key, hover"},
    {Bitmap, 1127, 52, 30, art::PanelKey<On>, "已加密", "lock key, locked"},
    {Bitmap, 1128, 52, 30, art::PanelKey<OnHover>, "已加密", "lock key, locked, hover"},
    {Bitmap, 1129, 52, 30, art::PanelKey<Normal>, "LOCK", "lock key"},
    {Bitmap, 1130, 52, 30, art::PanelKey<Hover>, "LOCK", "lock key, hover"},
    {Bitmap, 1131, 52, 30, art::PanelKey<On>, "LOCKED", "lock key, locked"},
    {Bitmap, 1210, 52, 30, art::PanelKey<OnHover>, "LOCKED", "lock key, locked, hover"},
    {Bitmap, 8701, 74, 30, art::PanelKey<Normal>, "存储", "preset menu key"},
    {Bitmap, 8710, 74, 30, art::PanelKey<Hover>, "存储", "preset menu key, hover"},
    {Bitmap, 8720, 74, 30, art::PanelKey<Normal>, "MEMORY", "preset menu key"},
    {Bitmap, 8730, 74, 30, art::PanelKey<Hover>, "MEMORY", "preset menu key, hover"},
    {Bitmap, 8702, 74, 30, art::PanelKey<Normal>, "选项", "settings menu key"},
    {Bitmap, 8711, 74, 30, art::PanelKey<Hover>, "选项", "settings menu key, hover"},
    {Bitmap, 8721, 74, 30, art::PanelKey<Normal>, "OPTIONS", "settings menu key"},
    {Bitmap, 8731, 74, 30, art::PanelKey<Hover>, "OPTIONS", "settings menu key, hover"},
    {Bitmap, 8741, 92, 30, art::LinkKey<On>, "已连接", "connect key, linked"},
    {Bitmap, 8750, 92, 30, art::LinkKey<OnHover>, "断开", "connect key, linked, hover"},
    {Bitmap, 8743, 92, 30, art::LinkKey<On>, "LINKED", "connect key, linked"},
    {Bitmap, 8752, 92, 30, art::LinkKey<OnHover>, "UNLINK", "connect key, linked, hover"},
    {Bitmap, 8751, 92, 30, art::LinkKey<Normal>, "未连接", "connect key, not linked"},
    {Bitmap, 8740, 92, 30, art::LinkKey<Hover>, "连接", "connect key, not linked, hover"},
    {Bitmap, 8753, 92, 30, art::LinkKey<Normal>, "NO LINK", "connect key, not linked"},
    {Bitmap, 8742, 92, 30, art::LinkKey<Hover>, "CONNECT", "connect key, not linked, hover"},
    {Bitmap, 1274, 22, 22, art::LinkBadge<On>, "", "link picture, linked"},
    {Bitmap, 1275, 22, 22, art::LinkBadge<Normal>, "", "link picture, not linked"},
    {Bitmap, 4946, 18, 18, art::WindowKey<Normal>, "min", "minimise key"},
    {Bitmap, 4947, 18, 18, art::WindowKey<Hover>, "min", "minimise key, hover"},
    {Bitmap, 4948, 18, 18, art::WindowKey<Normal>, "close", "close key"},
    {Bitmap, 4949, 18, 18, art::WindowKey<Hover>, "close", "close key, hover"},
    {Bitmap, 718, 200, 28, art::PresetDisplay<Normal>, "PRESET", "preset name display, empty"},
    {Bitmap, 716, 200, 28, art::PresetDisplay<On>, "PRESET", "preset name display, named"},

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
};

}  // namespace

std::span<const ArtEntry> ProgramArt() {
    return kArt;
}
