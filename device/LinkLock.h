#pragma once

#include <mutex>

// Keeps one GUI-side sender's batch of packets together in the pending queue
// (the queue itself has its own lock). Recursive because a send function may
// call another. Never held across a modal box or a wait for the worker.
extern std::recursive_mutex g_LinkLock;
