#include "device/LinkOptions.h"

#include <charconv>
#include <cstdlib>

namespace {

bool ParsePort(std::string_view text, std::uint16_t& port) {
    unsigned value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value == 0 || value > 65535) {
        return false;
    }
    port = static_cast<std::uint16_t>(value);
    return true;
}

}  // namespace

void LinkOptions::ApplyEnvironment() {
    if (const char* v = std::getenv("VELTRO_DEVICE_ADDRESS"); v && *v) {
        deviceAddress = v;
    }
    if (const char* v = std::getenv("VELTRO_DEVICE_PORT"); v && *v) {
        ParsePort(v, devicePort);
    }
    if (const char* v = std::getenv("VELTRO_SERIAL_PORT"); v && *v) {
        serialPort = v;
    }
    if (const char* v = std::getenv("VELTRO_LOCK_DIR"); v && *v) {
        lockDir = v;
    }
}

std::vector<std::string> LinkOptions::ApplyArguments(const std::vector<std::string>& args,
                                                     std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const bool known = name == "--device-address" || name == "--device-port" ||
                           name == "--serial-port" || name == "--lock-dir";
        if (!known) {
            rest.push_back(args[i]);
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return rest;
            }
            value = args[++i];
        }
        if (name == "--device-address") {
            deviceAddress = value;
        } else if (name == "--device-port") {
            if (!ParsePort(value, devicePort)) {
                error = "invalid port: " + value;
                return rest;
            }
        } else if (name == "--serial-port") {
            serialPort = value;
        } else {
            lockDir = value;
        }
    }
    return rest;
}

LinkOptions& TheLinkOptions() {
    static LinkOptions options;
    return options;
}
