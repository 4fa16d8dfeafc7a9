#pragma once

#include <mutex>

// The model mutex. Guards the channel objects (their values and changed
// flags) and the device images (live and stored) against the GUI thread and
// the link worker touching them at once: every setter, load and whole-channel
// write on the GUI side, and every change poll and reply store on the worker,
// hold it for the few microseconds they need. Recursive because a setter may
// call another (a gain edit copied across its link group). Never held across
// I/O, a wait or a modal box.
extern std::recursive_mutex g_ModelMutex;
