#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

// The language of every text: 1 Chinese, 0 English. Written by the language
// switch on the GUI thread, read everywhere.
extern std::atomic<int> g_bChinese;

// One user-visible text in both languages (UTF-8).
struct TextPair {
    std::string_view en;
    std::string_view zh;
};

// The text of the current language.
std::string_view Tr(const TextPair& text);

// The program-wide texts by symbolic name, each with its numeric string id
// (0 when it has none). Entries live in static tables that register
// themselves once at start-up; lookups may come from any thread.
class TextTable {
public:
    struct Entry {
        std::string_view name;
        int id = 0;
        TextPair text;
    };

    static TextTable& Instance();

    // Registers static entries (not copied); a repeated name keeps the first.
    void Add(std::span<const Entry> entries);
    const Entry* Find(std::string_view name) const;
    const Entry* FindId(int id) const;
    // The current language's text of name; the name itself when unknown, so a
    // missing text shows instead of vanishing.
    std::string_view Text(std::string_view name) const;

private:
    mutable std::mutex m_mutex;  // guards both maps
    std::map<std::string_view, const Entry*, std::less<>> m_byName;
    std::map<int, const Entry*> m_byId;
};
