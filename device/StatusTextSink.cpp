#include "device/StatusTextSink.h"

#include "device/LinkFlags.h"
#include "platform/core/TextTable.h"

std::atomic<StatusTextSink*> g_pUpdateStatus{nullptr};

void ShowUpdateStatus(const TextPair& text) {
    if (g_bUpdateCancel.load()) {
        return;  // the cancel leaves the line as it was
    }
    if (StatusTextSink* status = g_pUpdateStatus.load()) {
        status->SetText(Tr(text));
    }
}
