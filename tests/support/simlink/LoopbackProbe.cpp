/*
 * Answers reachability for loopback addresses from the test's switches, and answers no to any
 * other address while counting it as a stray.
 */
#include "tests/support/simlink/LoopbackProbe.h"

#include <thread>

bool LoopbackProbe::Stray(const std::string& address) {
    if (address.rfind("127.", 0) == 0) {
        return false;
    }
    ++strays;
    return true;
}

bool LoopbackProbe::IsOnDeviceSubnet(const std::string& address) {
    return !Stray(address) && onSubnet;
}

bool LoopbackProbe::PingDevice(const std::string& address, std::chrono::milliseconds,
                               const std::function<bool()>& cancelled) {
    if (Stray(address)) {
        return false;
    }
    ++pings;
    // A hung ping returns false once cancelled.
    while (hang && !cancelled()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return answers && !hang;
}
