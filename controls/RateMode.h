#pragma once

// Whether the device runs at 96 kHz: delay steps of 1/96 ms instead of 1/48.
bool Is96kMode();
