#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/WatchedValue.h"

// The program-wide values of a test program. Each layer's part
// (tests/support/globals/) adds that layer's values when the program starts,
// and a test program links the parts of the layers it links, so it watches
// every global it has and names no other.
//
// A value is the program's state (settings, images, flags, fonts, options:
// what start-up sets and a test may set as start-up would), or a handle:
// a pointer to a live object, an installed handler, the environment, which
// whatever set it must put back when it ends.
class GlobalWatchList {
public:
    enum class Kind { kState, kHandle };
    struct Entry {
        std::string name;
        Kind kind;
        std::unique_ptr<WatchedValue> value;
    };

    // Adds the values of one layer when the program starts.
    struct Part {
        explicit Part(void (*add)(GlobalWatchList&)) { add(Instance()); }
    };

    static GlobalWatchList& Instance();

    void Add(std::string name, Kind kind, std::unique_ptr<WatchedValue> value) {
        m_entries.push_back({std::move(name), kind, std::move(value)});
    }
    // A global object of the program's state, or a handle.
    template <class T>
    void Watch(std::string name, T& value) {
        Add(std::move(name), Kind::kState, WatchObject(value));
    }
    template <class T>
    void WatchHandle(std::string name, T& value) {
        Add(std::move(name), Kind::kHandle, WatchObject(value));
    }
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};
