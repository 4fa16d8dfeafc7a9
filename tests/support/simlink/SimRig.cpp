#include "tests/support/simlink/SimRig.h"

#include "device/LinkOptions.h"

bool SimRig::Start() {
    if (!server.Start(0)) {
        return false;
    }
    TheLinkOptions().deviceAddress = "127.0.0.1";
    TheLinkOptions().devicePort = server.Port();
    return true;
}
