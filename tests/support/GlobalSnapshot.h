#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/WatchedValue.h"

// The watched program-wide values (GlobalWatchList) as they were when this
// was made: every one, or only the program's state.
class GlobalSnapshot {
public:
    enum class Values { kAll, kState };
    explicit GlobalSnapshot(Values values = Values::kAll);

    // One line for each value that differs from its copy: its name and how.
    std::vector<std::string> Changes() const;
    // Every value as it was.
    void Restore() const;

private:
    struct Saved {
        const std::string* name;
        std::unique_ptr<SavedValue> copy;
    };
    std::vector<Saved> m_saved;
};
