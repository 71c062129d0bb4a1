// A ring stack's slots: cleared, set, inserted and compared (RingsData.h).
#include "board/RingsData.h"

#include <algorithm>
#include <string>

#include "host/runtime/Host.h"

// Holds one byte per slot in a vector whose length is fixed at construction, a negative count
// giving no slots; clearing, copying and inserting change values but never that length.
RingsData::RingsData(int count) : _data(static_cast<std::size_t>(std::max(count, 0)), 0) {}

void RingsData::Clear() {
    std::fill(_data.begin(), _data.end(), 0);
}

bool RingsData::IsNull() const {
    return std::all_of(_data.begin(), _data.end(), [](uint8_t b) { return b == 0; });
}

void RingsData::SetRingsData(const std::vector<uint8_t>& data) {
    const std::size_t n = std::min(data.size(), _data.size());
    std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n), _data.begin());
}

void RingsData::InsertData(int index, uint8_t value) {
    // A bad index is logged and the stack is left as it was.
    if (index < 0 || index >= Count()) {
        host::Host::Current().GetLog().Error("InsertData index error index =  " +
                                             std::to_string(index));
        return;
    }
    _data[static_cast<std::size_t>(index)] = value;
}

bool RingsData::IsEqual(const RingsData& other) const {
    // Vector equality compares lengths too, so stacks with different slot counts are never equal.
    return _data == other._data;
}
