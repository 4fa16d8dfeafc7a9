#pragma once

#include <memory>

class CKTV_Data;

// Every flag an exchange or a reply leaves behind, cleared.
void ClearExchangeFlags();
// The program-wide link state as a fresh start leaves it: the exchange flags
// cleared, no link, no update step, nothing running, in transfer, in step
// or modified, English texts.
void ResetLinkGlobals();
// ResetLinkGlobals, then the images and the preset model as start-up builds
// them, no link open yet.
std::unique_ptr<CKTV_Data> StartUpModel();
