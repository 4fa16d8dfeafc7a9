#pragma once

#include <string>
#include <vector>

class CKTV_Data;

// The parameter table's channels in its order: the microphone, the four
// music inputs, the effect block, then the twelve outputs.
inline constexpr int kParameterChannels = 18;

// Each channel's parameter texts in the table's row order, as the channel
// classes format them: bands (kind, gain and frequency, then a shelf's slope
// or a peaking band's bandwidth and Q), crossovers, then the channel's own
// values. Read under g_ModelMutex, so the link worker never changes a
// channel halfway through. Needs no Qt.
std::vector<std::vector<std::string>> ChannelParameterTexts(CKTV_Data& model);
