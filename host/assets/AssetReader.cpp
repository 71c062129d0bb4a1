// The sprite and sound readers' shared field checks and "$name" variables (AssetReader.h).
#include "host/assets/AssetReader.h"

#include "host/data/NumberText.h"

namespace host {

// Checks the fields of a parsed JSON document; each check records a fault through Fail and then
// returns false or null, so a caller can stop at once. Number looks up "$name" strings before it
// checks the type, and Optional and Point build on it, so variables work in them too.
std::string AssetReader::Num(double v) {
    return FormatGeneral(v);
}

// Only the first fault is kept; later ones leave the text as it is. The constant false lets a
// check end with "return Fail(...)".
bool AssetReader::Fail(const std::string& path, const std::string& message) {
    if (error.empty()) error = path + ": " + message;
    return false;
}

bool AssetReader::Keys(const Json& obj, const std::string& path,
                       std::initializer_list<const char*> allowed) {
    for (const auto& member : obj.Members()) {
        bool known = false;
        for (const char* a : allowed) known = known || member.first == a;
        if (!known)
            return Fail(path.empty() ? member.first : path + "." + member.first, "unknown field");
    }
    return true;
}

// The result points at v itself or at a value in vars, so it lives no longer than they do. The
// lookup is made once: a variable whose value is another "$name" string is not followed further.
const Json* AssetReader::Resolve(const Json& v, const std::string& path) {
    const std::string& s = v.AsString();
    if (!v.IsString() || s.empty() || s[0] != '$') return &v;
    if (vars) {
        const auto it = vars->find(s.substr(1));
        if (it != vars->end()) return it->second;
    }
    Fail(path, "unknown variable " + s);
    return nullptr;
}

const Json* AssetReader::Required(const Json& obj, const char* key, const std::string& path) {
    if (obj.Contains(key)) return &obj.Get(key);
    Fail(path + "." + key, "missing");
    return nullptr;
}

bool AssetReader::Number(const Json& v, const std::string& path, float* out, double lo, double hi) {
    const Json* r = Resolve(v, path);
    if (!r) return false;
    if (!r->IsNumber()) return Fail(path, "expected a number");
    const double d = r->AsNumber();
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(d >= lo && d <= hi)) return Fail(path, "must be from " + Num(lo) + " to " + Num(hi));
    *out = static_cast<float>(d);
    return true;
}

bool AssetReader::Optional(const Json& obj, const char* key, const std::string& path, float* out,
                           double lo, double hi) {
    return !obj.Contains(key) || Number(obj.Get(key), path + "." + key, out, lo, hi);
}

bool AssetReader::Point(const Json& v, const std::string& path, float* x, float* y) {
    const Json* r = Resolve(v, path);
    if (!r) return false;
    if (!r->IsArray() || r->Size() != 2) return Fail(path, "expected [x, y]");
    return Number(r->At(0), path + "[0]", x) && Number(r->At(1), path + "[1]", y);
}

}  // namespace host
