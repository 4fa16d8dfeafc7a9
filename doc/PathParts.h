#pragma once

#include <string>

// The parts of a file's path as the saves take it apart: no folder means
// the current one.
namespace PathParts {

// Where the last part of path, the file's own name, starts.
inline std::size_t NameAt(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

inline std::string NameOf(const std::string& path) {
    return path.substr(NameAt(path));
}

// The folder that holds the file at path.
inline std::string FolderOf(const std::string& path) {
    const std::size_t at = NameAt(path);
    return at == 0 ? "." : (at == 1 ? "/" : path.substr(0, at - 1));
}

}  // namespace PathParts
