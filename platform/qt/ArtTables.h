#pragma once

#include <span>

#include "platform/qt/ResourceStore.h"

// The parts of the art table kept beside the pages they draw; ProgramArt
// joins them with the main table. Sizes are those the windows lay
// themselves out by; keep them exact.
std::span<const ArtEntry> LevelDelayArtTable();
std::span<const ArtEntry> AdvancedArtTable();
std::span<const ArtEntry> InputPageArtTable();
