#include "platform/qt/ArtRecipes.h"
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
    // Output strips: background (words: speaker, level, phase, delay), the
    // level fader, the select key of each output (hover 817 + 3i, normal
    // 818 + 3i, selected 819 + 3i), on/off, polarity and the position key
    // (its caption is the position's name; 641 while the map is locked).
    {Bitmap, 1151, 91, 210, art::StripPanel, "喇叭位置\n电平\n相位\n延时", "output strip, Chinese"},
    {Bitmap, 1152, 91, 210, art::StripPanel, "SPEAKER\nLEVEL\nPHASE\nDELAY",
     "output strip, English"},
    {Bitmap, 281, 40, 97, art::LevelFaderTrack, "", "level fader track"},
    {Bitmap, 280, 18, 30, art::FaderCap<Active>, "", "level fader thumb, active"},
    {Bitmap, 817, 56, 15, art::TextKey<Hover>, "OUT1", "strip select 1, hover"},
    {Bitmap, 818, 56, 15, art::TextKey<Normal>, "OUT1", "strip select 1"},
    {Bitmap, 819, 56, 15, art::TextKey<On>, "OUT1", "strip select 1, selected"},
    {Bitmap, 820, 56, 15, art::TextKey<Hover>, "OUT2", "strip select 2, hover"},
    {Bitmap, 821, 56, 15, art::TextKey<Normal>, "OUT2", "strip select 2"},
    {Bitmap, 822, 56, 15, art::TextKey<On>, "OUT2", "strip select 2, selected"},
    {Bitmap, 823, 56, 15, art::TextKey<Hover>, "OUT3", "strip select 3, hover"},
    {Bitmap, 824, 56, 15, art::TextKey<Normal>, "OUT3", "strip select 3"},
    {Bitmap, 825, 56, 15, art::TextKey<On>, "OUT3", "strip select 3, selected"},
    {Bitmap, 826, 56, 15, art::TextKey<Hover>, "OUT4", "strip select 4, hover"},
    {Bitmap, 827, 56, 15, art::TextKey<Normal>, "OUT4", "strip select 4"},
    {Bitmap, 828, 56, 15, art::TextKey<On>, "OUT4", "strip select 4, selected"},
    {Bitmap, 829, 56, 15, art::TextKey<Hover>, "OUT5", "strip select 5, hover"},
    {Bitmap, 830, 56, 15, art::TextKey<Normal>, "OUT5", "strip select 5"},
    {Bitmap, 831, 56, 15, art::TextKey<On>, "OUT5", "strip select 5, selected"},
    {Bitmap, 832, 56, 15, art::TextKey<Hover>, "OUT6", "strip select 6, hover"},
    {Bitmap, 833, 56, 15, art::TextKey<Normal>, "OUT6", "strip select 6"},
    {Bitmap, 834, 56, 15, art::TextKey<On>, "OUT6", "strip select 6, selected"},
    {Bitmap, 835, 56, 15, art::TextKey<Hover>, "OUT7", "strip select 7, hover"},
    {Bitmap, 836, 56, 15, art::TextKey<Normal>, "OUT7", "strip select 7"},
    {Bitmap, 837, 56, 15, art::TextKey<On>, "OUT7", "strip select 7, selected"},
    {Bitmap, 838, 56, 15, art::TextKey<Hover>, "OUT8", "strip select 8, hover"},
    {Bitmap, 839, 56, 15, art::TextKey<Normal>, "OUT8", "strip select 8"},
    {Bitmap, 840, 56, 15, art::TextKey<On>, "OUT8", "strip select 8, selected"},
    {Bitmap, 841, 56, 15, art::TextKey<Hover>, "OUT9", "strip select 9, hover"},
    {Bitmap, 842, 56, 15, art::TextKey<Normal>, "OUT9", "strip select 9"},
    {Bitmap, 843, 56, 15, art::TextKey<On>, "OUT9", "strip select 9, selected"},
    {Bitmap, 844, 56, 15, art::TextKey<Hover>, "OUT10", "strip select 10, hover"},
    {Bitmap, 845, 56, 15, art::TextKey<Normal>, "OUT10", "strip select 10"},
    {Bitmap, 846, 56, 15, art::TextKey<On>, "OUT10", "strip select 10, selected"},
    {Bitmap, 847, 56, 15, art::TextKey<Hover>, "OUT11", "strip select 11, hover"},
    {Bitmap, 848, 56, 15, art::TextKey<Normal>, "OUT11", "strip select 11"},
    {Bitmap, 849, 56, 15, art::TextKey<On>, "OUT11", "strip select 11, selected"},
    {Bitmap, 850, 56, 15, art::TextKey<Hover>, "OUT12", "strip select 12, hover"},
    {Bitmap, 851, 56, 15, art::TextKey<Normal>, "OUT12", "strip select 12"},
    {Bitmap, 852, 56, 15, art::TextKey<On>, "OUT12", "strip select 12, selected"},
    {Bitmap, 526, 32, 15, art::TextKey<On>, "ON", "output on"},
    {Bitmap, 527, 32, 15, art::TextKey<OnHover>, "ON", "output on, hover"},
    {Bitmap, 528, 32, 15, art::TextKey<Normal>, "OFF", "output off"},
    {Bitmap, 530, 32, 15, art::TextKey<Hover>, "OFF", "output off, hover"},
    {Bitmap, 4370, 30, 16, art::TextKey<Normal>, "NOR", "polarity normal"},
    {Bitmap, 4371, 30, 16, art::TextKey<Hover>, "NOR", "polarity normal, hover"},
    {Bitmap, 4373, 30, 16, art::TextKey<On>, "INV", "polarity inverted"},
    {Bitmap, 4374, 30, 16, art::TextKey<OnHover>, "INV", "polarity inverted, hover"},
    {Bitmap, 4380, 30, 16, art::TextKey<Normal>, "正相", "polarity normal, Chinese"},
    {Bitmap, 4381, 30, 16, art::TextKey<Hover>, "正相", "polarity normal, Chinese, hover"},
    {Bitmap, 4383, 30, 16, art::TextKey<On>, "反相", "polarity inverted, Chinese"},
    {Bitmap, 4384, 30, 16, art::TextKey<OnHover>, "反相", "polarity inverted, Chinese, hover"},
    {Bitmap, 594, 63, 15, art::TextKey<Normal>, "", "speaker position key"},
    {Bitmap, 595, 63, 15, art::TextKey<Hover>, "", "speaker position key, hover"},
    {Bitmap, 596, 63, 15, art::TextKey<On>, "", "speaker position key, pressed"},
    {Bitmap, 641, 63, 15, art::DimKey, "", "speaker position key, map locked"},
};

}  // namespace

std::span<const ArtEntry> ProgramArt() {
    return kArt;
}
