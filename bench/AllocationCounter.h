#pragma once

#include <cstddef>

namespace bench {

// Heap allocations made through operator new since the program started, on every thread.
std::size_t AllocationCount();

}  // namespace bench
