#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The N bytes of a record from offset, as a fixed-size span. The caller
// guarantees that they lie inside the record.
template <std::size_t N>
std::span<std::uint8_t, N> Field(std::span<std::uint8_t> record, std::size_t offset) {
    return record.subspan(offset).template first<N>();
}

template <std::size_t N>
std::span<const std::uint8_t, N> Field(std::span<const std::uint8_t> record, std::size_t offset) {
    return record.subspan(offset).template first<N>();
}
