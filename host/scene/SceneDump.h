// DumpNode and DumpScene: the scene tree as JSON for tests and debugging.
#pragma once

#include "host/data/Json.h"

namespace host {

class HostServices;
class Node;

// The scene tree as JSON: per node its name, active flags, layer, world rectangle, components
// (kind plus what each describes of itself, such as a text or a sprite) and children. Numbers
// are rounded to thousandths so dumps compare across machines.
Json DumpNode(const Node& node);
Json DumpScene(HostServices& host);

}  // namespace host
