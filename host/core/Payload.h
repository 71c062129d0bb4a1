// Payload: an array of loosely typed values, and PayloadAt to read one by type.
#pragma once

#include <any>
#include <cstddef>
#include <vector>

namespace host {

// An array of loosely typed values, as screens and messages pass them around.
using Payload = std::vector<std::any>;

// The element at `index` when it holds a T; none (nullptr) when it is missing or of another type.
template <class T>
const T* PayloadAt(const Payload& payload, std::size_t index) {
    if (index >= payload.size()) return nullptr;
    return std::any_cast<T>(&payload[index]);
}

}  // namespace host
