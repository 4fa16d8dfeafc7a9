#pragma once

#include <array>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <map>
#include <memory>
#include <span>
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

// How a difference shows the elements of a value of plain bytes.
enum class ElementKind { kSigned, kUnsigned, kPointer, kOpaque };

// A value of plain bytes (a number, a pointer, a record or an array of plain
// fields, without padding): copied and compared byte for byte; a difference
// names its elements of elementSize bytes that differ. One implementation
// serves every such type, which keeps the parts quick to compile.
std::unique_ptr<WatchedValue> WatchPlainBytes(void* data, std::size_t size, std::size_t elementSize,
                                              ElementKind kind);
// Atomic ints: one, or an array of them.
std::unique_ptr<WatchedValue> WatchAtomicInts(std::span<std::atomic<int>> values, bool array);

namespace watched {

template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

template <class T>
constexpr bool kPlain =
    std::is_trivially_copyable_v<T>&& std::has_unique_object_representations_v<T>;

template <class T>
constexpr ElementKind KindOf() {
    if constexpr (std::is_pointer_v<T>) {
        return ElementKind::kPointer;
    } else if constexpr (std::is_integral_v<T>) {
        return std::is_signed_v<T> ? ElementKind::kSigned : ElementKind::kUnsigned;
    } else {
        return ElementKind::kOpaque;
    }
}

// How any other value is read into a copy and written back: an atomic as
// its plain value.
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

template <class T>
concept Printable = requires(std::ostream& out, const T& v) {
    out << v;
};

// What differs, for the report: a printable value's new and old value, a
// map's differing keys ("+" added, "-" gone, "~" changed), else only that it
// changed.
template <class T>
std::string Describe(const T& now, const T& was) {
    std::ostringstream out;
    if constexpr (std::is_same_v<T, std::string>) {
        out << '"' << now << "\" (was \"" << was << "\")";
    } else if constexpr (Printable<T>) {
        out << now << " (was " << was << ")";
    } else if constexpr (std::is_same_v<T, std::map<std::string, std::string>>) {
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

// A value of a type with == and a copy, read and written through two
// functions.
template <class Stored, class Get, class Set>
class AccessedValue final : public WatchedValue {
public:
    AccessedValue(Get get, Set set) : m_get(std::move(get)), m_set(std::move(set)) {}

    std::unique_ptr<SavedValue> Save() const override {
        return std::make_unique<Saved>(*this, m_get());
    }

private:
    class Saved final : public SavedValue {
    public:
        Saved(const AccessedValue& owner, Stored copy) : m_owner(owner), m_copy(std::move(copy)) {}
        std::string Difference() const override {
            const Stored now = m_owner.m_get();
            return now == m_copy ? std::string() : Describe(now, m_copy);
        }
        void Restore() const override { m_owner.m_set(m_copy); }

    private:
        const AccessedValue& m_owner;
        Stored m_copy;
    };

    Get m_get;
    Set m_set;
};

}  // namespace watched

// A value behind a getter and a setter; its type has ==.
template <class Get, class Set>
std::unique_ptr<WatchedValue> WatchAccessors(Get get, Set set) {
    using Stored = std::remove_cvref_t<std::invoke_result_t<Get>>;
    return std::make_unique<watched::AccessedValue<Stored, Get, Set>>(std::move(get),
                                                                      std::move(set));
}

// The value of a global object: atomic ints and plain bytes through their
// one implementation each, any other type through its == and its copy.
template <class T>
std::unique_ptr<WatchedValue> WatchObject(T& value) {
    if constexpr (std::is_same_v<T, std::atomic<int>>) {
        return WatchAtomicInts({&value, 1}, false);
    } else if constexpr (std::is_convertible_v<T&, std::span<std::atomic<int>>>) {
        return WatchAtomicInts(value, true);
    } else if constexpr (watched::kPlain<T> && watched::IsArray<T>::value) {
        using Element = typename T::value_type;
        return WatchPlainBytes(&value, sizeof value, sizeof(Element), watched::KindOf<Element>());
    } else if constexpr (watched::kPlain<T>) {
        return WatchPlainBytes(&value, sizeof value, sizeof value, watched::KindOf<T>());
    } else {
        using C = watched::Copy<T>;
        return WatchAccessors([&value] { return C::Get(value); },
                              [&value](const typename C::Stored& s) { C::Set(value, s); });
    }
}
