// Template documents from arbitrary bytes, instantiated in a running game and drawn for a frame:
// a faulty one is refused with a line, a good one lives and goes without harm.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzGame.h"
#include "host/data/Json.h"
#include "host/scene/Node.h"
#include "host/scene/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGame& game = FuzzGame::Get();
    const auto doc = host::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!doc) return 0;
    host::Host& h = *game.host;
    host::Node* parent = h.GetScene().Find("/UIRoot");
    if (!parent) return 0;
    host::Node* copy =
        host::InstantiateTemplate(*doc, "fuzz.json", *parent, h.Components(), h.GetLog());
    if (copy) {
        game.Frame();
        copy->Destroy();
    }
    game.Frame();
    return 0;
}
