/*
 * Both pointers start null and the busy flag starts at 0.
 */
#include "platform/core/TransferProgress.h"

std::atomic<TransferProgress*> g_pTransferProgress{nullptr};
std::atomic<TransferProgress*> g_pUpdateProgress{nullptr};
std::atomic<int> g_bTransferBusy{0};
