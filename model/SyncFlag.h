#pragma once

#include <atomic>

// 1 while a device is connected and its state has been read: edits mark their
// parameter groups only then.
extern std::atomic<int> g_bDeviceSynced;
