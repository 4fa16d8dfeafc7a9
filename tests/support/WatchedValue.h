#pragma once

#include <array>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

// One program-wide value that a test could leave changed: it saves a copy of
// itself, and the copy says whether the value still equals it and how it
// differs, and puts it back.
class SavedValue {
public:
    virtual ~SavedValue() = default;
    // Empty while the value equals the copy; else what differs.
    virtual std::string Difference() const = 0;
    virtual void Restore() const = 0;
};

class WatchedValue {
public:
    virtual ~WatchedValue() = default;
    // The copy reads and writes the value through this, which must outlive it.
    virtual std::unique_ptr<SavedValue> Save() const = 0;
};

namespace watched {

// How a value is read into a copy and written back. Atomics and arrays of
// them are copied as their plain values.
template <class T>
struct Copy {
    using Stored = T;
    static Stored Get(const T& v) { return v; }
    static void Set(T& v, const Stored& s) { v = s; }
};
template <class T>
struct Copy<std::atomic<T>> {
    using Stored = T;
    static Stored Get(const std::atomic<T>& v) { return v.load(); }
    static void Set(std::atomic<T>& v, const Stored& s) { v.store(s); }
};
template <class T, std::size_t N>
struct Copy<std::array<std::atomic<T>, N>> {
    using Stored = std::array<T, N>;
    static Stored Get(const std::array<std::atomic<T>, N>& v) {
        Stored s{};
        for (std::size_t i = 0; i < N; ++i) {
            s[i] = v[i].load();
        }
        return s;
    }
    static void Set(std::array<std::atomic<T>, N>& v, const Stored& s) {
        for (std::size_t i = 0; i < N; ++i) {
            v[i].store(s[i]);
        }
    }
};

template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

// Equality: an array's element by element, else the type's own, else byte
// for byte for a record of plain fields without padding (every byte of it
// is a field's).
template <class T>
bool Same(const T& a, const T& b) {
    if constexpr (IsArray<T>::value) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!Same(a[i], b[i])) {
                return false;
            }
        }
        return true;
    } else if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else {
        static_assert(std::has_unique_object_representations_v<T>,
                      "a value without == must be plain bytes without padding");
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
}

template <class T>
concept Printable = requires(std::ostream& out, const T& v) {
    out << v;
};

template <class T>
void Print(std::ostream& out, const T& v) {
    if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, bool>) {
        out << static_cast<int>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out << '"' << v << '"';
    } else {
        out << v;
    }
}

// What differs, for the report: a printable value's new and old value, an
// array's first few differing elements, a map's differing keys, else only
// that it changed.
template <class T>
std::string Describe(const T& now, const T& was) {
    std::ostringstream out;
    if constexpr (Printable<T>) {
        Print(out, now);
        out << " (was ";
        Print(out, was);
        out << ")";
    } else if constexpr (IsArray<T>::value) {
        constexpr std::size_t kShown = 4;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (Same(now[i], was[i])) {
                continue;
            }
            if (differing++ < kShown) {
                out << (differing > 1 ? ", " : "") << "[" << i << "]";
                if constexpr (Printable<typename T::value_type>) {
                    out << " ";
                    Print(out, now[i]);
                    out << " (was ";
                    Print(out, was[i]);
                    out << ")";
                }
            }
        }
        if (differing > kShown) {
            out << " and " << differing - kShown << " more";
        }
    } else if constexpr (std::is_same_v<T, std::map<std::string, std::string>>) {
        // "+" a key added, "-" one gone, "~" one whose value changed.
        const char* separator = "";
        const auto note = [&](char mark, const std::string& key) {
            out << separator << mark << key;
            separator = ", ";
        };
        for (const auto& [key, value] : now) {
            const auto old = was.find(key);
            if (old == was.end()) {
                note('+', key);
            } else if (old->second != value) {
                note('~', key);
            }
        }
        for (const auto& [key, value] : was) {
            if (!now.contains(key)) {
                note('-', key);
            }
        }
    } else {
        out << "changed";
    }
    return out.str();
}

// A value read and written through two functions.
template <class Stored>
class AccessedValue final : public WatchedValue {
public:
    AccessedValue(std::function<Stored()> get, std::function<void(const Stored&)> set)
        : m_get(std::move(get)), m_set(std::move(set)) {}

    std::unique_ptr<SavedValue> Save() const override {
        return std::make_unique<Saved>(*this, m_get());
    }

private:
    class Saved final : public SavedValue {
    public:
        Saved(const AccessedValue& owner, Stored copy) : m_owner(owner), m_copy(std::move(copy)) {}
        std::string Difference() const override {
            const Stored now = m_owner.m_get();
            return Same(now, m_copy) ? std::string() : Describe(now, m_copy);
        }
        void Restore() const override { m_owner.m_set(m_copy); }

    private:
        const AccessedValue& m_owner;
        Stored m_copy;
    };

    std::function<Stored()> m_get;
    std::function<void(const Stored&)> m_set;
};

}  // namespace watched

// The value of a global object.
template <class T>
std::unique_ptr<WatchedValue> WatchObject(T& value) {
    using C = watched::Copy<T>;
    using Stored = typename C::Stored;
    return std::make_unique<watched::AccessedValue<Stored>>(
        [&value] { return C::Get(value); }, [&value](const Stored& s) { C::Set(value, s); });
}

// A value behind a getter and a setter.
template <class Get, class Set>
std::unique_ptr<WatchedValue> WatchAccessors(Get get, Set set) {
    using Stored = std::remove_cvref_t<std::invoke_result_t<Get>>;
    return std::make_unique<watched::AccessedValue<Stored>>(std::move(get), std::move(set));
}
