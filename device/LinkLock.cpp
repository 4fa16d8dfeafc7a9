/*
 * Defines the one recursive lock all GUI-side senders share.
 */
#include "device/LinkLock.h"

std::recursive_mutex g_LinkLock;
