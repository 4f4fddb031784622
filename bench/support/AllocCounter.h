#pragma once
#include <cstdint>

// Counts every heap allocation made through operator new in a benchmark program, and the bytes they hold.
namespace bench {
uint64_t Allocations();
// Bytes held by live allocations now, and the most held at once since the last ResetPeakBytes.
int64_t LiveBytes();
int64_t PeakBytes();
void ResetPeakBytes();
}  // namespace bench
