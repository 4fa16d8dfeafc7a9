/*
 * Copies each watched value, or only the state ones, in list order, and later reports or restores
 * them through those copies.
 */
#include "tests/support/GlobalSnapshot.h"

#include "tests/support/GlobalWatchList.h"

GlobalSnapshot::GlobalSnapshot(Values values) {
    const auto& entries = GlobalWatchList::Instance().Entries();
    m_saved.reserve(entries.size());
    for (const auto& entry : entries) {
        // kState keeps only the program's state, the form KeptGlobals uses, so handles are left
        // out.
        if (values == Values::kAll || entry.kind == GlobalWatchList::Kind::kState) {
            // Keeps a pointer to the entry's name rather than a copy, so the list's entries must
            // stay in place while the snapshot lives.
            m_saved.push_back({&entry.name, entry.value->Save()});
        }
    }
}

std::vector<std::string> GlobalSnapshot::Changes() const {
    std::vector<std::string> changes;
    for (const Saved& saved : m_saved) {
        std::string difference = saved.copy->Difference();
        if (!difference.empty()) {
            changes.push_back(*saved.name + ": " + difference);
        }
    }
    return changes;
}

void GlobalSnapshot::Restore() const {
    for (const Saved& saved : m_saved) {
        saved.copy->Restore();
    }
}
