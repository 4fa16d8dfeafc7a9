#pragma once

#include <string>
#include <vector>

// One serial port of the machine.
struct ComPortInfo {
    std::string devicePath;   // the port's device in the system tree
    std::string altName;      // the kernel's name ("ttyUSB0")
    std::string portName;     // what the link opens ("/dev/ttyUSB0")
    bool usb = false;         // a USB serial adapter
    std::string description;  // the adapter's product text, else the port name
};

// The serial ports the system lists under sysClass (every tty with a device
// behind it), by name. With check, ports that cannot be opened for reading
// and writing as a terminal are left out.
std::vector<ComPortInfo> ListComPorts(bool check, const std::string& sysClass = "/sys/class/tty",
                                      const std::string& devDir = "/dev");
