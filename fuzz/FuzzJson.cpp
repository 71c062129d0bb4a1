// The JSON reader on arbitrary bytes: whatever it accepts must dump to text it reads back to the
// same value, so a file the game rewrites never changes meaning or becomes unreadable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/data/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto doc = host::Json::Parse(text, &error);
    if (!doc) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    for (const int indent : {-1, 2}) {
        const auto again = host::Json::Parse(doc->Dump(indent));
        if (!again || !(*again == *doc)) std::abort();
    }
    return 0;
}
