#pragma once

// Gives every model global its start-up value: the live and stored images,
// the system blocks, the view selection, the speaker-position tables with
// the default input mix of each output, and the link and view flags. Called
// once at start-up, before the preset model is built and before any other
// thread exists.
void Init_Data();
