/*
 * Implements the two shared kinds of watched value: plain bytes, saved as a byte copy and compared
 * with memcmp, and atomic ints, saved by loading each one. Each Save returns a copy that holds a
 * reference to its watcher. Difference compares the live value with the copy and reports the
 * differing elements through Differences, and Restore writes the copy back. ElementText turns a
 * byte element into a number or a pointer for those reports.
 */
#include "tests/support/WatchedValue.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// The report of the elements that differ: "now (was old)" of a value that
// is one element, else "[i] now (was old)" of its first few differing
// elements and how many more differ.
std::string Differences(std::size_t count, bool array, const std::function<bool(std::size_t)>& same,
                        const std::function<std::string(std::size_t)>& shown) {
    // At most four differing elements are shown; the rest are only counted.
    constexpr std::size_t kShown = 4;
    std::string out;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // differing counts every differing element, including those past kShown, which are skipped
        // once counted.
        if (same(i) || differing++ >= kShown) {
            continue;
        }
        const std::string text = shown(i);
        if (!array) {
            // A single-element value reports its text alone, or "changed" when its kind gives no
            // text.
            return text.empty() ? "changed" : text;
        }
        // Example: if int elements 1 and 3 differ, this gives "[1] 5 (was 4), [3] 0 (was 7)".
        out += (differing > 1 ? ", [" : "[") + std::to_string(i) + "]" +
               (text.empty() ? "" : " " + text);
    }
    // With six differing elements, the first four are shown and then " and 2 more".
    if (differing > kShown) {
        out += " and " + std::to_string(differing - kShown) + " more";
    }
    return out;
}

// An element of size bytes as its kind shows it; "" for an opaque one.
std::string ElementText(const std::uint8_t* bytes, std::size_t size, ElementKind kind) {
    std::uint64_t bits = 0;
    // Opaque elements and elements wider than eight bytes have no text.
    if (kind == ElementKind::kOpaque || size > sizeof bits) {
        return {};
    }
    std::memcpy(&bits, bytes, size);  // little-endian: the low bytes
    if (kind == ElementKind::kPointer) {
        std::ostringstream out;
        out << reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bits));
        return out.str();
    }
    // A signed element with its top bit set is widened: a one-byte 0xFF becomes all ones after the
    // OR and prints as -1.
    if (kind == ElementKind::kSigned && size < sizeof bits && (bits >> (size * 8 - 1)) & 1) {
        bits |= ~std::uint64_t{0} << (size * 8);  // sign-extended
        return std::to_string(static_cast<std::int64_t>(bits));
    }
    // Unsigned elements and non-negative signed ones print as the unsigned value.
    return std::to_string(bits);
}

class PlainBytes final : public WatchedValue {
public:
    PlainBytes(void* data, std::size_t size, std::size_t elementSize, ElementKind kind)
        : m_data(static_cast<std::uint8_t*>(data)),
          m_size(size),
          m_elementSize(elementSize),
          m_kind(kind) {}

    std::unique_ptr<SavedValue> Save() const override {
        // Save copies all size bytes at the moment it is called.
        return std::make_unique<Saved>(*this, std::vector<std::uint8_t>(m_data, m_data + m_size));
    }

private:
    class Saved final : public SavedValue {
    public:
        Saved(const PlainBytes& owner, std::vector<std::uint8_t> copy)
            : m_owner(owner), m_copy(std::move(copy)) {}
        std::string Difference() const override {
            const PlainBytes& o = m_owner;
            // Equal bytes end the check early, before any per-element work.
            if (std::memcmp(o.m_data, m_copy.data(), o.m_size) == 0) {
                return {};
            }
            const auto at = [&](std::size_t i) { return i * o.m_elementSize; };
            // A value counts as an array only when it spans more than one element: a 12-byte array
            // of 4-byte ints gives three elements, while a 12-byte record watched whole gives one.
            return Differences(
                o.m_size / o.m_elementSize, o.m_size > o.m_elementSize,
                [&](std::size_t i) {
                    return std::memcmp(o.m_data + at(i), m_copy.data() + at(i), o.m_elementSize) ==
                           0;
                },
                [&](std::size_t i) {
                    const std::string now =
                        ElementText(o.m_data + at(i), o.m_elementSize, o.m_kind);
                    const std::string was =
                        ElementText(m_copy.data() + at(i), o.m_elementSize, o.m_kind);
                    // Opaque elements give "" here, so Differences shows only the index, or
                    // "changed".
                    return now.empty() ? now : now + " (was " + was + ")";
                });
        }
        void Restore() const override {
            std::memcpy(m_owner.m_data, m_copy.data(), m_owner.m_size);
        }

    private:
        // Refers to the watcher, which holds the address of the live bytes, so the watcher must
        // outlive this copy.
        const PlainBytes& m_owner;
        std::vector<std::uint8_t> m_copy;
    };

    std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_elementSize;
    ElementKind m_kind;
};

class AtomicInts final : public WatchedValue {
public:
    // array only chooses the report's form; a single atomic is a span of one.
    AtomicInts(std::span<std::atomic<int>> values, bool array) : m_values(values), m_array(array) {}

    std::unique_ptr<SavedValue> Save() const override {
        std::vector<int> copy;
        for (const auto& v : m_values) {
            // Each int is loaded separately, so the copy is not one atomic snapshot of the whole
            // array.
            copy.push_back(v.load());
        }
        return std::make_unique<Saved>(*this, std::move(copy));
    }

private:
    class Saved final : public SavedValue {
    public:
        Saved(const AtomicInts& owner, std::vector<int> copy)
            : m_owner(owner), m_copy(std::move(copy)) {}
        std::string Difference() const override {
            const auto values = m_owner.m_values;
            return Differences(
                values.size(), m_owner.m_array,
                [&](std::size_t i) { return values[i].load() == m_copy[i]; },
                [&](std::size_t i) {
                    return std::to_string(values[i].load()) + " (was " + std::to_string(m_copy[i]) +
                           ")";
                });
        }
        void Restore() const override {
            for (std::size_t i = 0; i < m_copy.size(); ++i) {
                // Stores each saved int back, in order.
                m_owner.m_values[i].store(m_copy[i]);
            }
        }

    private:
        const AtomicInts& m_owner;
        std::vector<int> m_copy;
    };

    std::span<std::atomic<int>> m_values;
    bool m_array;
};

}  // namespace

std::unique_ptr<WatchedValue> WatchPlainBytes(void* data, std::size_t size, std::size_t elementSize,
                                              ElementKind kind) {
    return std::make_unique<PlainBytes>(data, size, elementSize, kind);
}

std::unique_ptr<WatchedValue> WatchAtomicInts(std::span<std::atomic<int>> values, bool array) {
    return std::make_unique<AtomicInts>(values, array);
}
