/*
 * The server picks a free port, then the link options point at it.
 */
#include "tests/support/simlink/SimRig.h"

#include "device/LinkOptions.h"

bool SimRig::Start() {
    if (!server.Start(0)) {
        return false;
    }
    TheLinkOptions().SetStartAddress("127.0.0.1");
    TheLinkOptions().SetStartPort(server.Port());
    return true;
}
