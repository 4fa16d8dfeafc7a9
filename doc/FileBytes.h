#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Whole-file reads and crash-safe whole-file writes for the PC files.

// Why a read gave no bytes.
enum class FileReadError { None, Unreadable, TooLarge };

// The bytes of the regular file at path; nullopt when it cannot be opened or
// read, is not a regular file (Unreadable), or holds more than maxSize bytes
// (TooLarge; a file whose size says so is refused unread). The open does not
// wait: a named pipe or a device is refused at once.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                       std::size_t maxSize,
                                                       FileReadError& error);
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                       std::size_t maxSize);

// Writes bytes to a new file beside the file that path names, checks every
// write, flushes it to the disk and renames it over that file. A symbolic
// link at path stays: the file at the end of its chain is replaced, in its
// own folder (a link to nothing yet makes that file); a link is followed
// only where the kernel would follow it (in a sticky folder everyone may
// write, only the follower's own or the folder owner's). The new file keeps
// the old one's mode, ACL and user.* attributes, and its owner and group
// where this process may set them, but not its other hard links: it is a
// new file. Temporaries of the same file that killed saves of this user
// left behind are removed first. A folder, device, pipe or socket at the
// end of the chain, and a file this process may not write, is not replaced:
// false. On any failure the temporary file is removed, a file already there
// keeps its old contents, and false returns.
bool ReplaceFileBytes(const std::string& path, std::span<const std::uint8_t> bytes);
