/*
 * Keeps the Wi-Fi module's endpoint in two copies, the start-up one and the current one, each read
 * and written under m_mutex. ApplyEnvironment and ApplyArguments set the start endpoint, which
 * resets the current one with it, plus the serial port and lock folder; for an option both set,
 * whichever runs later wins. SetDeviceEndpoint moves only the current copy, so
 * RestoreStartEndpoint can return to the start one. Usage prints the option table with each
 * default, and TheLinkOptions hands out one shared instance.
 */
#include "device/LinkOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>

namespace {

// The options the command line takes, each with the variable that sets it
// too; ApplyArguments knows them by this table and Usage lists it.
struct Option {
    std::string_view name;
    std::string_view variable;
    std::string_view value;
    std::string_view meaning;
};
// Rows pair by index with Usage's defaultOf, and the static_assert checks only that the counts
// agree, so keep both in the same order.
constexpr Option kOptions[] = {
    {"--device-address", "VELTRO_DEVICE_ADDRESS", "ADDRESS", "the Wi-Fi module's address"},
    {"--device-port", "VELTRO_DEVICE_PORT", "PORT", "the Wi-Fi module's TCP port"},
    {"--serial-port", "VELTRO_SERIAL_PORT", "PATH", "link through this serial port alone"},
    {"--lock-dir", "VELTRO_LOCK_DIR", "DIR", "folder of the per-device lock files"},
};

// Only an exact name matches, so "--device-port=80" must have its value split off first.
bool IsOption(std::string_view name) {
    for (const Option& option : kOptions) {
        if (option.name == name) {
            return true;
        }
    }
    return false;
}

// Rejects trailing text, zero and anything above 65535: "8080x" and "65536" fail, and port stays
// untouched on failure.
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

std::string LinkOptions::DeviceAddress() const {
    std::lock_guard lock(m_mutex);
    return m_current.address;
}

std::uint16_t LinkOptions::DevicePort() const {
    std::lock_guard lock(m_mutex);
    return m_current.port;
}

LinkOptions::Endpoint LinkOptions::DeviceEndpoint() const {
    std::lock_guard lock(m_mutex);
    return m_current;
}

// Only the current copy moves; the start copy stays for RestoreStartEndpoint.
void LinkOptions::SetDeviceEndpoint(std::string address, std::uint16_t port) {
    std::lock_guard lock(m_mutex);
    m_current = {std::move(address), port};
}

void LinkOptions::SetStartAddress(std::string address) {
    std::lock_guard lock(m_mutex);
    m_start.address = std::move(address);
    m_current.address = m_start.address;
}

void LinkOptions::SetStartPort(std::uint16_t port) {
    std::lock_guard lock(m_mutex);
    m_start.port = port;
    m_current.port = port;
}

LinkOptions::Endpoint LinkOptions::StartEndpoint() const {
    std::lock_guard lock(m_mutex);
    return m_start;
}

void LinkOptions::RestoreStartEndpoint() {
    std::lock_guard lock(m_mutex);
    m_current = m_start;
}

// An empty variable is ignored, and a bad port variable is skipped without an error.
void LinkOptions::ApplyEnvironment() {
    if (const char* v = std::getenv("VELTRO_DEVICE_ADDRESS"); v && *v) {
        SetStartAddress(v);
    }
    if (const char* v = std::getenv("VELTRO_DEVICE_PORT"); v && *v) {
        if (std::uint16_t port = 0; ParsePort(v, port)) {
            SetStartPort(port);
        }
    }
    if (const char* v = std::getenv("VELTRO_SERIAL_PORT"); v && *v) {
        serialPort = v;
    }
    if (const char* v = std::getenv("VELTRO_LOCK_DIR"); v && *v) {
        lockDir = v;
    }
}

// Returns the arguments it does not know, in order. On an error it stops at once and returns only
// those gathered so far, while the options before the error stay applied.
std::vector<std::string> LinkOptions::ApplyArguments(const std::vector<std::string>& args,
                                                     std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits at the first '=', so "--lock-dir=/a=b" gives the value "/a=b"; only arguments
        // starting with "--" are split.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        if (!IsOption(name)) {
            rest.push_back(args[i]);
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return rest;
            }
            // The next argument is taken even if it looks like an option: "--lock-dir
            // --serial-port" sets lockDir to "--serial-port".
            value = args[++i];
        }
        if (name == "--device-address") {
            SetStartAddress(value);
        } else if (name == "--device-port") {
            std::uint16_t port = 0;
            if (!ParsePort(value, port)) {
                error = "invalid port: " + value;
                return rest;
            }
            SetStartPort(port);
        } else if (name == "--serial-port") {
            serialPort = value;
        } else {
            lockDir = value;
        }
    }
    return rest;
}

std::string LinkOptions::Usage() {
    constexpr std::size_t kColumn = 28;  // where the meanings start
    // Defaults come from a fresh instance, so the text shows built-in values, not the ones set at
    // start-up.
    const LinkOptions defaults;
    const std::string defaultOf[] = {
        defaults.DeviceAddress(),
        std::to_string(defaults.DevicePort()),
        "none",
        "$XDG_RUNTIME_DIR, else /tmp",
    };
    static_assert(std::size(kOptions) == std::size(defaultOf));
    std::string text;
    for (std::size_t i = 0; i < std::size(kOptions); ++i) {
        const Option& option = kOptions[i];
        std::string line = "  " + std::string(option.name) + " " + std::string(option.value);
        // Pads to column 28 with at least one space: "  --device-address ADDRESS" is 26 characters
        // and grows to 28.
        line.resize(std::max(line.size() + 1, kColumn), ' ');
        text += line + std::string(option.meaning) + "\n" + std::string(kColumn, ' ') + "(" +
                std::string(option.variable) + "; default " + defaultOf[i] + ")\n";
    }
    return text;
}

LinkOptions& TheLinkOptions() {
    // Built on the first call; C++ makes that first construction thread-safe.
    static LinkOptions options;
    return options;
}
