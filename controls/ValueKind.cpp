/*
 * Prints the kind's number: kFrequency prints 8, kFrequencySteps prints 1.
 */
#include "controls/ValueKind.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, ValueKind kind) {
    return out << static_cast<int>(kind);
}
