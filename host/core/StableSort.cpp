// StableSort: the one stable sort behind every kind (StableSort.h).
#include "host/core/StableSort.h"

#include <algorithm>

namespace host::detail {

void StableSortUntyped(std::vector<const void*>& items,
                       const Function<bool(const void*, const void*)>& less) {
    std::stable_sort(items.begin(), items.end(),
                     [&less](const void* a, const void* b) { return less(a, b); });
}

}  // namespace host::detail
