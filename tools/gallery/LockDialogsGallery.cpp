// The settings lock's password dialog alone: --dialog password-lock (setting
// a password) and password-unlock (asking for it, with the reset button).
#include <memory>

#include "app/UnEncryption.h"
#include "tools/gallery/GalleryRegistry.h"

namespace {

GalleryShow ShowMode(int mode) {
    GalleryShow show;
    show.widget = std::make_unique<CUnEncryption>(mode);
    return show;
}

const GalleryRegistration kLock("dialog", "password-lock",
                                [] { return ShowMode(CUnEncryption::kModeLock); });
const GalleryRegistration kUnlock("dialog", "password-unlock",
                                  [] { return ShowMode(CUnEncryption::kModeUnlock); });

}  // namespace
