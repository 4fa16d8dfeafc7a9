/*
 * Lists serial ports by walking a tty class directory. Each entry with a device link becomes a
 * ComPortInfo with its path under devDir, its entry name, whether the resolved device path runs
 * through USB, and a description. USB ports are described by the nearest product file above the
 * device, and other ports by their port path. With check set, only ports that open as terminals
 * are kept; the list is sorted by name.
 */
#include "device/ComPortList.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// How far above the port's device a USB product text is looked for.
constexpr int kProductLevels = 3;

std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

std::string ProductText(fs::path device) {
    // Looks in the device directory and up to three parents, stopping early at the root.
    for (int level = 0; level <= kProductLevels && device.has_relative_path(); ++level) {
        std::error_code error;
        if (fs::exists(device / "product", error)) {
            return FirstLine(device / "product");
        }
        device = device.parent_path();
    }
    return {};
}

// "Adapter (ttyUSB0)" becomes "Adapter".
std::string ShortDescription(std::string text) {
    const auto open = text.find(" (");
    if (open != std::string::npos && open > 0 && text.ends_with(')')) {
        text.erase(open);
    }
    return text;
}

bool Opens(const std::string& port) {
    // O_NONBLOCK keeps the open from waiting on the line; tcgetattr succeeds only for a terminal.
    const int fd = ::open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    termios tio{};
    const bool terminal = ::tcgetattr(fd, &tio) == 0;
    ::close(fd);
    return terminal;
}

}  // namespace

std::vector<ComPortInfo> ListComPorts(bool check, const std::string& sysClass,
                                      const std::string& devDir) {
    std::vector<ComPortInfo> ports;
    std::error_code error;
    // An unreadable directory sets error and yields an empty list.
    for (const fs::directory_entry& tty : fs::directory_iterator(sysClass, error)) {
        std::error_code missing;
        const fs::path device = fs::canonical(tty.path() / "device", missing);
        if (missing) {
            continue;  // virtual terminals and the like have no device
        }
        ComPortInfo port;
        port.altName = tty.path().filename().string();
        port.portName = (fs::path(devDir) / port.altName).string();
        port.devicePath = device.string();
        port.usb = port.devicePath.find("/usb") != std::string::npos;
        port.description = ShortDescription(port.usb ? ProductText(device) : std::string());
        if (port.description.empty()) {
            port.description = port.portName;
        }
        if (!check || Opens(port.portName)) {
            ports.push_back(std::move(port));
        }
    }
    // The sort compares strings, so ttyUSB10 comes before ttyUSB2.
    std::ranges::sort(ports, {}, &ComPortInfo::altName);
    return ports;
}
