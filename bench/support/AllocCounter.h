#pragma once
#include <cstdint>

// Counts every heap allocation made through operator new in a benchmark program.
namespace bench {
uint64_t Allocations();
}
