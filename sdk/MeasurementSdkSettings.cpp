// Reading the measurement settings file and its override, kept per host.
#include "sdk/MeasurementSdkSettings.h"

#include "host/assets/AssetReader.h"
#include "host/runtime/Host.h"

namespace sdk {

namespace {

// The path goes to Load without an extension; Settings() adds ".json" only to name the file in its
// error lines.
constexpr const char* kPath = "Config/MeasurementSdk";
constexpr const char* kTag = "MeasurementSdk";

// The read flag records that a load was tried, not that it succeeded, so a missing or faulty file
// is reported once per host and not at every call.
struct SettingsOfHost {
    bool read = false;
    MeasurementSdkSettings values;
};

// An absent key passes and leaves *out as it was, so a document may name only some fields. Only a
// present value that is not a boolean fails.
bool Flag(host::AssetReader& r, const host::Json& doc, const char* key, bool* out) {
    if (!doc.Contains(key)) return true;
    const host::Json& v = doc.Get(key);
    if (!v.IsBool()) return r.Fail(key, "expected true or false");
    *out = v.AsBool();
    return true;
}

SettingsOfHost& Settings() {
    host::Host& h = host::Host::Current();
    auto& s = h.GetSingletons().Plain<SettingsOfHost>();
    if (s.read) return s;
    s.read = true;
    const std::string file = std::string(kPath) + ".json";
    auto asset = std::dynamic_pointer_cast<const host::TextAsset>(
        h.Resources().Load(kPath, host::AssetKind::TextAsset));
    if (!asset) {
        h.GetLog().Error("Measurement SDK settings '" + file + "' missing; defaults kept", kTag);
        return s;
    }
    std::string error;
    const auto doc = host::Json::Parse(asset->Text(), &error);
    if (!doc) {
        h.GetLog().Error(
            "Measurement SDK settings '" + file + "' unreadable: " + error + "; defaults kept",
            kTag);
    } else if (!ReadMeasurementSettings(*doc, s.values, error)) {
        h.GetLog().Error("Measurement SDK settings '" + file + "': " + error + "; defaults kept",
                         kTag);
    }
    return s;
}

}  // namespace

bool ReadMeasurementSettings(const host::Json& doc, MeasurementSdkSettings& settings,
                             std::string& error) {
    host::AssetReader r;
    // Everything is read into a copy that replaces settings only at the end, so one fault rejects
    // the whole document: {"eventSucceeds": false, "reportDelay": 90} changes nothing, since 90 is
    // above the limit of 60.
    MeasurementSdkSettings next = settings;
    // Each later step runs only while ok holds, so r.error describes the first fault.
    bool ok = doc.IsObject() || r.Fail("(top)", "expected an object");
    ok = ok && r.Keys(doc, "", {"sessionSucceeds", "eventSucceeds", "deepLink", "reportDelay"});
    ok = ok && Flag(r, doc, "sessionSucceeds", &next.sessionSucceeds);
    ok = ok && Flag(r, doc, "eventSucceeds", &next.eventSucceeds);
    if (ok && doc.Contains("deepLink")) {
        const host::Json& v = doc.Get("deepLink");
        // Null clears a link set earlier, which leaving the key out cannot do.
        if (v.IsNull()) {
            next.deepLink.reset();
        } else if (v.IsString() && !v.AsString().empty()) {
            next.deepLink = v.AsString();
        } else {
            ok = r.Fail("deepLink", "expected null or a link");
        }
    }
    if (ok && doc.Contains("reportDelay"))
        ok = r.Number(doc.Get("reportDelay"), "reportDelay", &next.reportDelay, 0, 60);
    if (!ok) {
        error = r.error;
        return false;
    }
    settings = next;
    return true;
}

const MeasurementSdkSettings& MeasurementSettings() {
    return Settings().values;
}

void OverrideMeasurementSettings(const host::Json& values) {
    std::string error;
    // Settings() reads the file first if that has not happened yet, so the override lands on the
    // file's values and no later first read can overwrite it.
    if (!ReadMeasurementSettings(values, Settings().values, error)) {
        host::Host::Current().GetLog().Error(
            "Measurement SDK settings override: " + error + "; nothing changed", kTag);
    }
}

}  // namespace sdk
