#pragma once

#include <vector>

#include "image/SpeakerPos.h"
#include "platform/core/Ask.h"

// The speaker-position popup that every output strip shows: the 31 codes in
// one tree (none; front, rear left and right; centre; subwoofers), command id
// 4100 + code. One menu for all strips: its check and grey marks stay from
// one opening to the next, and each opening rewrites those of codes 1..30.
// GUI thread only.
extern std::vector<MenuItem> g_menuSpeakerPos;

// Builds g_menuSpeakerPos afresh in one language (the marks cleared). The
// program starts with the Chinese one; the output page's language switch
// builds the language shown.
void LoadSpeakerPosMenu(int chinese);

// The command of id at any depth of menu; null for none.
MenuItem* FindMenuItem(std::vector<MenuItem>& menu, int id);

// Marks menu for output from a snapshot of the position table: "none"
// enabled (its check left alone), output's own code checked and enabled,
// a blocked code greyed, a code another output holds checked and greyed, a
// free code enabled without a check; any other state leaves the item as it
// was.
void UpdatePositionMenu(std::vector<MenuItem>& menu, const SpeakerPosTable& snapshot, int output);
