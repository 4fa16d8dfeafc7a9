#pragma once

#include "device/HidPathClaims.h"
#include "tests/support/simlink/LoopbackProbe.h"
#include "tests/support/simlink/TempFolder.h"
#include "tools/simdevice/SimDevice.h"
#include "tools/simdevice/SimHidBackend.h"
#include "tools/simdevice/SimTcpServer.h"
#include "tools/simdevice/WireLog.h"

// The simulated device as every link test and benchmark sets it up: its wire
// log, the device, its TCP server and its in-process HID bus, a probe that
// finds the Wi-Fi module on loopback, and the claims of the program's side
// in a lock folder of their own. Nothing is served until Start.
//
// Made before the program's side and gone after it, so a handle or a socket
// of the program never outlives the device (a fixture or a benchmark derives
// from it, or holds it as its first member).
class SimRig {
public:
    SimRig() = default;
    SimRig(const SimRig&) = delete;
    SimRig& operator=(const SimRig&) = delete;

    // Serves TCP on a free loopback port and points the program's link
    // options (TheLinkOptions) at it; false when the server did not start.
    bool Start();

    WireLog log;
    SimDevice device{log};
    SimTcpServer server{device};
    SimHidBackend hid{device};
    LoopbackProbe probe;
    TempFolder lockDir;
    HidPathClaims claims{lockDir.path};
};
