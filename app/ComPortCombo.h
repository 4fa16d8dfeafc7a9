#pragma once

#include <string>
#include <vector>

#include "device/ComPortList.h"

class QComboBox;

// Fills combo with the ports' names and shows the port to use: chosen when
// it is listed, else the first USB adapter, else the first port. Returns
// that port's name, "NULL" when none is listed.
std::string FillPortCombo(QComboBox& combo, const std::vector<ComPortInfo>& ports,
                          const std::string& chosen);
