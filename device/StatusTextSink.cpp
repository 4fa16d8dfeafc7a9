#include "device/StatusTextSink.h"

std::atomic<StatusTextSink*> g_pUpdateStatus{nullptr};
