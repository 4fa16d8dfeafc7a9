#pragma once

#include <QString>

#include <vector>

class QKeyEvent;

// The grid and its in-place editors read keys as the system's virtual key
// numbers and characters as its character codes (VK_* of GridDefs.h).

// The virtual key of a Qt key, 0 for keys the grid and its editors do not
// read. Letters and digits keep their numbers ('A' is 0x41).
unsigned VirtualKeyOf(int qtKey);

// The characters a key press makes as the system would make them: its
// printable text, and Tab, Enter, Backspace and Esc; never Delete (0x7F), a
// control character or a navigation key.
std::vector<unsigned> CharactersOf(const QKeyEvent& e);

// True for a character that code page 936 writes in two bytes (its first
// byte a lead byte): the in-place edit refuses those.
bool IsDoubleByteCharacter(char32_t ch);

// text without its double-byte characters.
QString WithoutDoubleByteCharacters(const QString& text);
