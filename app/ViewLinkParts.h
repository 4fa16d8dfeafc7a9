#pragma once

#include "device/LinkTimings.h"

class HidBackend;
class HidPathClaims;
class ReachabilityProbe;

// What the main view's link is built on: the USB bus, the claims on device
// paths, the probe that finds the Wi-Fi module, and the link's timings. The
// program's are the system's (SystemLinkParts); tests hand in the simulated
// device's. Not owned, never null; they outlive the view.
struct ViewLinkParts {
    HidBackend* hid;
    HidPathClaims* claims;
    ReachabilityProbe* probe;
    LinkTimings timings{};
};
