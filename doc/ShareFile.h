#pragma once

#include <string>

struct cJSON;
class ShareFileHeader;

// The JSON share file of one preset: the header's descriptive fields, the
// music-input and output records of the live image and the system bytes that
// belong to a preset. No command calls it yet.

// Writes the file at path through a temporary file. 1 when written;
// otherwise the preset save message, any old file unchanged, and 0.
int WriteShareFile(const std::string& path, const ShareFileHeader& header);
// Adds the file's tree to the object root; 0 when memory runs out.
int BuildShareJson(cJSON* root, const ShareFileHeader& header);

// Reads the whole file at path and applies it. 1 when applied; otherwise the
// share file's read message, nothing changed, and 0. The channel objects are
// not reloaded and nothing is sent.
int ReadShareFile(const std::string& path, ShareFileHeader& header);
// Checks the whole tree, then copies it into header, the live image and the
// system blocks and sets the lock flag from the image. 0, with nothing
// changed, when a required object is missing or a byte array is not an
// array of numbers that fits its record or block.
int ParseShareJson(const cJSON* tree, ShareFileHeader& header);
