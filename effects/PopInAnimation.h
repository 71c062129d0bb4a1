// PlayPopInAnimation: the entrance of the combo word and of the record.
#pragma once

namespace host {
class Node;
}  // namespace host

// The entrance of the combo word and of the record: a shaken pop up to full size, held a
// moment, then gone.
void PlayPopInAnimation(host::Node& node);
