// The links' program-wide values.
#include <string>

#include "device/FirmwareUpdate.h"
#include "device/LinkFlags.h"
#include "device/LinkOptions.h"
#include "device/StatusTextSink.h"
#include "tests/support/GlobalWatchList.h"

namespace {

// Writes an endpoint as its address, a space and its port: {"dev", 502} becomes "dev 502", and
// ParseEndpoint reads that back.
std::string EndpointText(const LinkOptions::Endpoint& endpoint) {
    return endpoint.address + " " + std::to_string(endpoint.port);
}

LinkOptions::Endpoint ParseEndpoint(const std::string& text) {
    // Splits at the last space, so an address holding spaces still round-trips; "dev 502" gives
    // address "dev" and port 502.
    const auto space = text.rfind(' ');
    return {text.substr(0, space), static_cast<std::uint16_t>(std::stoul(text.substr(space + 1)))};
}

const GlobalWatchList::Part kPart([](GlobalWatchList& list) {
    list.Watch("g_LinkFlags", g_LinkFlags);
    list.Watch("g_bLinkRunning", g_bLinkRunning);
    list.Watch("g_bEmptyReply", g_bEmptyReply);
    list.Watch("g_bUpdateFinished", g_bUpdateFinished);
    list.Watch("g_bUpdateCancel", g_bUpdateCancel);
    list.Watch("g_nFirmwareStep", g_nFirmwareStep);
    list.Watch("g_strFirmwarePath", g_strFirmwarePath);
    // The update status pointer is a handle, which whatever set it must clear.
    list.WatchHandle("g_pUpdateStatus", g_pUpdateStatus);
    // The accessor lambdas below capture this reference and use it each time a value is saved or
    // restored.
    LinkOptions& options = TheLinkOptions();
    list.Watch("the link options' serial port", options.serialPort);
    list.Watch("the link options' lock folder", options.lockDir);
    // An endpoint is copied as its text. A start endpoint set becomes the
    // device's too, so the device's is put back after it.
    list.Add("the link options' start endpoint", GlobalWatchList::Kind::kState,
             WatchAccessors([&options] { return EndpointText(options.StartEndpoint()); },
                            [&options](const std::string& text) {
                                const LinkOptions::Endpoint e = ParseEndpoint(text);
                                // Restoring goes through the options' setters, address first and
                                // then port, rather than writing fields.
                                options.SetStartAddress(e.address);
                                options.SetStartPort(e.port);
                            }));
    // Snapshots restore entries in the order they were added, which is why this entry follows the
    // start endpoint's.
    list.Add("the link options' device endpoint", GlobalWatchList::Kind::kState,
             WatchAccessors([&options] { return EndpointText(options.DeviceEndpoint()); },
                            [&options](const std::string& text) {
                                const LinkOptions::Endpoint e = ParseEndpoint(text);
                                options.SetDeviceEndpoint(e.address, e.port);
                            }));
});

}  // namespace
