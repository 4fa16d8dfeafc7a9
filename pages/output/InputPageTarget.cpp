/*
 * Both page pointers start null until a page sets them.
 */
#include "pages/output/InputPageTarget.h"

InputPageTarget* g_pInputPage = nullptr;
MessageTarget* g_pLevelDelayPage = nullptr;
