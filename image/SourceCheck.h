#pragma once

// The source check after the input mode or its layout changed: the source
// menu (g_SourceMenuState) takes mode's row of layout's table; a current
// source that row does not offer becomes OFF, and so does the option block's
// source byte (byte 4, 0xFF), under g_ModelMutex. Nothing is sent. Returns 1
// when the source is still offered, else 0. The input page and the level
// page both run it. GUI thread.
int CheckSourceForMode(int mode, int layout);
