#pragma once

#include "app/ViewLinkParts.h"
#include "device/HidPathClaims.h"
#include "device/HidapiBackend.h"
#include "device/SystemReachabilityProbe.h"

// The system's link parts: hidapi, lock files in the folder the link options
// name, the system's adapters and ping.
class SystemLinkParts {
public:
    ViewLinkParts Parts() { return {&m_hid, &m_claims, &m_probe}; }

private:
    HidapiBackend m_hid;
    HidPathClaims m_claims;
    SystemReachabilityProbe m_probe;
};
