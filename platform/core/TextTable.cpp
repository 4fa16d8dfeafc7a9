/*
 * Keeps one process-wide registry of bilingual texts, indexed by name and by numeric id, and picks
 * the English or Chinese half by the language flag; every lookup takes the same mutex.
 */
#include "platform/core/TextTable.h"

std::atomic<int> g_bChinese{0};

std::string_view Tr(const TextPair& text) { return g_bChinese.load() ? text.zh : text.en; }

TextTable& TextTable::Instance() {
    static TextTable table;
    return table;
}

void TextTable::Add(std::span<const Entry> entries) {
    std::lock_guard lock(m_mutex);
    for (const Entry& e : entries) {
        // The map keeps pointers into the caller's array, which must therefore outlive the table,
        // and emplace leaves an existing name untouched.
        m_byName.emplace(e.name, &e);
        // Id 0 means no id and is never indexed, so FindId(0) always returns null.
        if (e.id != 0) {
            m_byId.emplace(e.id, &e);
        }
    }
}

const TextTable::Entry* TextTable::Find(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

const TextTable::Entry* TextTable::FindId(int id) const {
    std::lock_guard lock(m_mutex);
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

std::string_view TextTable::Text(std::string_view name) const {
    const Entry* e = Find(name);
    // For an unknown name the returned view points at the caller's own storage, not at a table
    // entry.
    return e ? Tr(e->text) : name;
}
