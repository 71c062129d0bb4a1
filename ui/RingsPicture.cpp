// Drawing a still ring stack from its palette indices (RingsPicture.h).
#include "ui/RingsPicture.h"

#include <algorithm>

namespace {
// The palette lookup reports an index past the palette; one past a byte is cut to the byte.
uint8_t Slot(int index) {
    return static_cast<uint8_t>(std::clamp(index, 0, 255));
}
}  // namespace

void RingsPicture::Refresh() {
    if (!_rings) _rings = std::make_unique<BlockItem>(GetNode());
    RingsData data(3);
    data.SetRingsData({Slot(small), Slot(middle), Slot(big)});
    _rings->SetComData(data, 1);
}
