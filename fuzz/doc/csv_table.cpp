// Feeds arbitrary bytes to the grid's comma-separated file reader and checks
// what it accepts: within the cell limit, no row wider than the headings.
// Inputs are kept small: the reader is linear in its input, and short inputs
// reach every branch, where long ones only slow each run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "doc/CsvTable.h"

namespace {

constexpr std::size_t kMaxInput = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) {
        return 0;
    }
    const auto table = CsvTable::Parse(std::span(data, size));
    if (!table || table->rows.empty()) {
        return 0;
    }
    const std::size_t columns = table->rows.front().size();
    if (table->rows.size() * columns > CsvTable::kMaxCells) {
        std::abort();
    }
    for (const auto& row : table->rows) {
        if (row.empty() || row.size() > columns) {
            std::abort();
        }
    }
    return 0;
}
