// AssetReader: the field checks the sprite and sound definition readers share.
#pragma once

#include <initializer_list>
#include <map>
#include <string>

#include "host/data/Json.h"

namespace host {

// Shared by the sprite and sound definition readers. Reading stops at the first fault, kept as
// "field: what is wrong" with the field's path in the file (e.g. "sounds.click.layers[0].wave").
class AssetReader {
  public:
    std::string error;
    // Values that "$name" strings stand for (a sprite family's table row); none when null.
    const std::map<std::string, const Json*>* vars = nullptr;

    bool Fail(const std::string& path, const std::string& message);
    // Refuses members not in `allowed`, so a misspelt field is not silently ignored.
    bool Keys(const Json& obj, const std::string& path, std::initializer_list<const char*> allowed);
    const Json* Resolve(const Json& v, const std::string& path);
    const Json* Required(const Json& obj, const char* key, const std::string& path);
    bool Number(const Json& v, const std::string& path, float* out, double lo = -1e5,
                double hi = 1e5);
    // Leaves *out as it is when the field is absent.
    bool Optional(const Json& obj, const char* key, const std::string& path, float* out,
                  double lo = -1e5, double hi = 1e5);
    bool Point(const Json& v, const std::string& path, float* x, float* y);

    static std::string Num(double v);
};

}  // namespace host
