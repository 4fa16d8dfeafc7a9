/*
 * Defines the device-synced flag; it starts at 0, so edits mark no parameter groups until it is
 * set.
 */
#include "model/SyncFlag.h"

std::atomic<int> g_bDeviceSynced{0};
