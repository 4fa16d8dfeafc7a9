/*
 * Defines the two global progress-bar pointers, both null until the GUI sets them.
 */
#include "device/ProgressSink.h"

std::atomic<ProgressSink*> g_pTransferProgress{nullptr};
std::atomic<ProgressSink*> g_pUpdateProgress{nullptr};
