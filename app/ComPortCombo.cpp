/*
 * Fills a combo box with port names, picks the one it shows, and returns that name so the caller
 * can keep it as its chosen port.
 */
#include "app/ComPortCombo.h"

#include <QComboBox>

#include <algorithm>

std::string FillPortCombo(QComboBox& combo, const std::vector<ComPortInfo>& ports,
                          const std::string& chosen) {
    combo.clear();
    for (const ComPortInfo& port : ports) {
        combo.addItem(QString::fromStdString(port.portName));
    }
    std::string shown = chosen;
    const auto named = [&shown](const ComPortInfo& port) { return port.portName == shown; };
    const auto usb = std::ranges::find_if(ports, &ComPortInfo::usb);
    // This fallback is used when chosen is empty or not listed. With ports COM1 and a USB COM5 and
    // chosen "COM3", it shows COM5. With no ports at all, it returns "NULL".
    if (shown.empty() || std::ranges::none_of(ports, named)) {
        shown = usb != ports.end() ? usb->portName
                : ports.empty()    ? std::string("NULL")
                                   : ports.front().portName;
    }
    combo.setCurrentText(QString::fromStdString(shown));
    return shown;
}
