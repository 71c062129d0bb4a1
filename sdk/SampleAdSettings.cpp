// The simulated mediation SDK's settings: their keys and checks, the file and the override.
#include "sdk/SampleAdSettings.h"

#include "host/assets/AssetReader.h"
#include "host/runtime/Host.h"
#include "sdk/SimulatedMediationSdk.h"

namespace sdk {

namespace {

constexpr const char* kTag = "MediationSdk";
constexpr const char* kAsset = "Config/AdsSdk";
constexpr const char* kFile = "Config/AdsSdk.json";
// Upper limit, in seconds, for each delay and duration in the table below: one hour.
constexpr double kLongestDelay = 3600;

// One key of the settings: a number in a range, a word from a list, or a flag.
struct Field {
    const char* key = "";
    // Number(), Word() and Flag() each set just one of the three member pointers. Apply picks its
    // check by the one that is not null and takes a field with neither number nor flag as a word.
    float SampleAdSettings::*number = nullptr;
    double lo = 0, hi = 0;
    std::string SampleAdSettings::*word = nullptr;
    std::vector<const char*> words;
    bool SampleAdSettings::*flag = nullptr;
};

Field Number(const char* key, float SampleAdSettings::*member, double lo, double hi) {
    Field f;
    f.key = key;
    f.number = member;
    f.lo = lo;
    f.hi = hi;
    return f;
}

Field Word(const char* key, std::string SampleAdSettings::*member, std::vector<const char*> words) {
    Field f;
    f.key = key;
    f.word = member;
    f.words = std::move(words);
    return f;
}

Field Flag(const char* key, bool SampleAdSettings::*member) {
    Field f;
    f.key = key;
    f.flag = member;
    return f;
}

// The one list of known keys. The file, the override and CheckSampleAdSettings all look keys up
// here, so a new setting needs its entry in this table before any of them accepts it.
const std::vector<Field>& Fields() {
    using S = SampleAdSettings;
    // Built once and never changed afterwards, so the pointers FindField returns into it stay
    // valid.
    static const std::vector<Field> fields = {
        Number("fillRate", &S::fillRate, 0, 1),
        Number("loadDelay", &S::loadDelay, 0, kLongestDelay),
        Number("loadFailureRate", &S::loadFailureRate, 0, 1),
        Number("showFailureRate", &S::showFailureRate, 0, 1),
        Number("expireAfter", &S::expireAfter, 0, kLongestDelay),
        Word("video", &S::video, {"player", "reward", "skip", "fail"}),
        Word("interstitial", &S::interstitial, {"player", "close"}),
        Number("videoSeconds", &S::videoSeconds, 0, kLongestDelay),
        Number("interstitialCloseDelay", &S::interstitialCloseDelay, 0, kLongestDelay),
        Number("bannerHeight", &S::bannerHeight, 1, 500),
        Flag("consentDialog", &S::consentDialog),
        Number("initDelay", &S::initDelay, 0, kLongestDelay),
    };
    return fields;
}

// Null means an unknown key; callers that take unchecked keys must test for it before calling
// Apply.
const Field* FindField(const std::string& key) {
    for (const Field& f : Fields()) {
        if (key == f.key) return &f;
    }
    return nullptr;
}

// Empty when `value` suits the field, and then it is stored in `into`; else what is wrong.
std::string Apply(const Field& f, const host::Json& value, SampleAdSettings& into) {
    if (f.number) {
        host::AssetReader reader;
        float v = 0;
        // The number is read into a local first, so a value of the wrong type or out of range
        // leaves the field in `into` as it was.
        if (!reader.Number(value, f.key, &v, f.lo, f.hi)) return reader.error;
        into.*f.number = v;
        return {};
    }
    if (f.flag) {
        if (!value.IsBool()) return std::string(f.key) + ": expected true or false";
        into.*f.flag = value.AsBool();
        return {};
    }
    // A value that is not a string matches no word and ends in the same message as a wrong word.
    for (const char* w : f.words) {
        if (value.IsString() && value.AsString() == w) {
            into.*f.word = w;
            return {};
        }
    }
    // Lists the allowed words for the message, as in "interstitial: expected one of player,
    // close".
    std::string choices;
    for (const char* w : f.words) choices += (choices.empty() ? "" : ", ") + std::string(w);
    return std::string(f.key) + ": expected one of " + choices;
}

// Applies every good member of `values`; each bad one is one error line. Returns the good ones.
host::Json ApplyAll(const host::Json& values, const std::string& source, const char* consequence,
                    SampleAdSettings& into, host::Log& log) {
    // Members are judged one by one, so a bad one does not hold back the others: {"fillRate": 2,
    // "loadDelay": 3} stores the delay of 3, returns only loadDelay and logs an error for
    // fillRate, whose limit is 1.
    host::Json good = host::Json::MakeObject();
    for (const auto& [key, value] : values.Members()) {
        const Field* f = FindField(key);
        const std::string problem = f ? Apply(*f, value, into) : key + ": unknown field";
        if (problem.empty()) {
            good.Set(key, value);
        } else {
            log.Error(source + ": " + problem + ", " + consequence, kTag);
        }
    }
    return good;
}

// The override of the running host, already checked.
struct SettingsOverride {
    // Holds only members that passed ApplyAll in OverrideSampleAdSettings. ReadSampleAdSettings
    // relies on this when it dereferences the result of FindField without a test, so nothing
    // unchecked may be put in here.
    host::Json values = host::Json::MakeObject();
};

// Keeps no result between calls: each call goes through the file again and logs its faults again,
// also when an override makes a running SDK reread its settings.
SampleAdSettings FromFile(host::Host& host) {
    SampleAdSettings settings;
    host::Log& log = host.GetLog();
    // A host without assets runs on the defaults by design.
    if (host.Resources().Root().empty()) return settings;
    auto asset = std::dynamic_pointer_cast<const host::TextAsset>(
        host.Resources().Load(kAsset, host::AssetKind::TextAsset));
    if (!asset) {
        log.Error(std::string(kFile) + ": missing, so the defaults are used", kTag);
        return settings;
    }
    std::string error;
    const auto doc = host::Json::Parse(asset->Text(), &error);
    // Two faults share this branch: text that does not parse, reported with the parser's error,
    // and valid JSON whose top level is not an object.
    if (!doc || !doc->IsObject()) {
        log.Error(std::string(kFile) + ": " + (doc ? "expected an object" : error) +
                      ", so the defaults are used",
                  kTag);
        return settings;
    }
    ApplyAll(*doc, kFile, "so it keeps its default", settings, log);
    return settings;
}

}  // namespace

// Starts from the file's values and lays the override on top, so an overridden key wins whatever
// the file says.
SampleAdSettings ReadSampleAdSettings(host::Host& host) {
    SampleAdSettings settings = FromFile(host);
    // Checked when it was set: nothing here can be wrong.
    for (const auto& [key, value] : host.GetSingletons().Plain<SettingsOverride>().values.Members())
        Apply(*FindField(key), value, settings);
    return settings;
}

void OverrideSampleAdSettings(const host::Json& values, const std::string& source) {
    host::Host& h = host::Host::Current();
    if (!values.IsObject()) {
        h.GetLog().Error(source + ": expected an object of ad settings, so it is ignored", kTag);
        return;
    }
    // Apply needs somewhere to store what it accepts, but here only the verdicts matter. The
    // scratch settings are dropped and the accepted members are kept as JSON.
    SampleAdSettings scratch;
    const host::Json good = ApplyAll(values, source, "so it is ignored", scratch, h.GetLog());
    host::Json& stored = h.GetSingletons().Plain<SettingsOverride>().values;
    // Merged key by key, so overrides add up: setting loadDelay and later video keeps both, while
    // a second loadDelay replaces the first.
    for (const auto& [key, value] : good.Members()) stored.Set(key, value);
    // A running SDK takes the new values for what it does next.
    if (SimulatedMediationSdk* running = FindSimulatedMediation())
        running->SetSettings(ReadSampleAdSettings(h));
}

// Uses the same lookup and checks as the override, so both accept the same members. It logs
// nothing and stops at the first fault, where ApplyAll goes on to report each one.
std::string CheckSampleAdSettings(const host::Json& values) {
    if (!values.IsObject()) return "expected a JSON object of ad settings";
    SampleAdSettings scratch;
    for (const auto& [key, value] : values.Members()) {
        const Field* f = FindField(key);
        const std::string problem = f ? Apply(*f, value, scratch) : key + ": unknown field";
        if (!problem.empty()) return problem;
    }
    return "";
}

void OverrideSampleAdSetting(const std::string& key, const std::string& valueText) {
    auto parsed = host::Json::Parse(valueText);
    host::Json values = host::Json::MakeObject();
    // Text that does not parse as JSON is taken as a plain string. So 0.5 becomes a number and
    // true a flag, while a bare skip fails to parse and becomes the string "skip".
    values.Set(key, parsed ? *parsed : host::Json(valueText));
    // The key becomes part of the source, so an error line begins with, for example, "ad setting
    // video: ".
    OverrideSampleAdSettings(values, "ad setting " + key);
}

}  // namespace sdk
