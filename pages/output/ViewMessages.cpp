/*
 * Defines the main view's receiver; it starts null.
 */
#include "pages/output/ViewMessages.h"

MessageTarget* g_pNotifyView = nullptr;
