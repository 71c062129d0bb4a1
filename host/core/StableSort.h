// StableSort: pointers sorted with equal ones kept in their order, one sort's code for all.
#pragma once

#include <cstddef>
#include <vector>

#include "host/core/Function.h"

namespace host {

namespace detail {
void StableSortUntyped(std::vector<const void*>& items,
                       const Function<bool(const void*, const void*)>& less);
}  // namespace detail

// Sorts `items` by `less`, equal ones staying in the order they had. Each kind of comparison
// costs a small call function here where std::stable_sort costs a whole merge sort.
template <class T, class Less>
void StableSort(std::vector<T*>& items, const Less& less) {
    std::vector<const void*> untyped(items.begin(), items.end());
    detail::StableSortUntyped(untyped, [&less](const void* a, const void* b) {
        return less(static_cast<T*>(const_cast<void*>(a)), static_cast<T*>(const_cast<void*>(b)));
    });
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i] = static_cast<T*>(const_cast<void*>(untyped[i]));
    }
}

}  // namespace host
