#include "platform/qt/ArtRecipes.h"
#include "platform/qt/ResourceStore.h"

namespace {

using enum ResKind;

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
};

}  // namespace

std::span<const ArtEntry> ProgramArt() {
    return kArt;
}
