/*
 * Builds a class/tty tree in a temporary folder and checks ListComPorts against it. Only tty
 * entries with a device link are listed, in name order. A link into the USB branch marks the port
 * as USB and takes its description from that device's product file. The checked listing drops
 * ports whose node is missing under the given device folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "device/ComPortList.h"
#include "link_fixture.h"

namespace fs = std::filesystem;

// A system tree with a USB adapter, an on-board port and a virtual terminal.
TEST(ComPortList, PortsWithADeviceAreListedByName) {
    TempFolder root;
    const fs::path sys = fs::path(root.path) / "class/tty";
    const fs::path usb = fs::path(root.path) / "devices/pci0/usb1/1-2";
    const fs::path board = fs::path(root.path) / "devices/platform/serial8250";
    fs::create_directories(usb / "1-2:1.0/ttyUSB0");
    fs::create_directories(board);
    std::ofstream(usb / "product") << "Serial Adapter (ttyUSB0)\n";
    for (const char* tty : {"ttyUSB0", "ttyS0", "tty1"}) {
        fs::create_directories(sys / tty);
    }
    fs::create_directory_symlink(usb / "1-2:1.0/ttyUSB0", sys / "ttyUSB0/device");
    fs::create_directory_symlink(board, sys / "ttyS0/device");

    // tty1 has no device link and is left out, and ttyS0 sorts before ttyUSB0.
    const auto ports = ListComPorts(false, sys.string(), "/dev");
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0].altName, "ttyS0");
    EXPECT_EQ(ports[0].portName, "/dev/ttyS0");
    EXPECT_FALSE(ports[0].usb);
    // Without a product file, the description falls back to the port name.
    EXPECT_EQ(ports[0].description, "/dev/ttyS0");
    EXPECT_EQ(ports[1].portName, "/dev/ttyUSB0");
    EXPECT_TRUE(ports[1].usb);
    // The product line loses its trailing " (ttyUSB0)" and newline.
    EXPECT_EQ(ports[1].description, "Serial Adapter");

    // Neither device node exists here, so a checked list is empty.
    EXPECT_TRUE(ListComPorts(true, sys.string(), root.path).empty());
}
