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
// (TooLarge). The open does not wait: a named pipe or a device is refused at
// once.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                       std::size_t maxSize,
                                                       FileReadError& error);
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                       std::size_t maxSize);

// Writes bytes to a new file beside path, checks every write, flushes it to
// the disk and renames it over path. On any failure the temporary file is
// removed, a file already at path keeps its old contents, and false returns.
bool ReplaceFileBytes(const std::string& path, std::span<const std::uint8_t> bytes);
