// Starting the attribution SDK, uploading events, and logging every report it sends back.
#include "ads/AttributionManager.h"

#include "sdk/AttributionSdk.h"

// Hands the attribution SDK a config holding the app token, the environment and the callbacks for
// its reports, then turns what comes back into lines of the host log. A report enters through its
// delegate, which passes the fields to the Write overloads, and these end in the host's Info log.
// Events go the other way: the upload methods share Track, which sends nothing until Initialize
// has started the SDK. The callbacks are bound to this object, so its destruction must also clear
// them from the SDK.
void AttributionManager::Initialize() {
    sdk::AttributionConfig config(apptoken, environment);
    config.SetLogLevel(sdk::AttributionLogLevel::Verbose);
    config.SetLogDelegate(
        host::Callback<const std::string&>::Bind(this, &AttributionManager::LogDelegate));
    config.SetSendInBackground(true);
    config.SetLaunchDeferredDeeplink(true);
    config.SetEventSuccessDelegate(host::Callback<const sdk::EventSuccessReport&>::Bind(
        this, &AttributionManager::EventSuccessDelegate));
    config.SetEventFailureDelegate(host::Callback<const sdk::EventFailureReport&>::Bind(
        this, &AttributionManager::EventFailureDelegate));
    config.SetSessionSuccessDelegate(host::Callback<const sdk::SessionSuccessReport&>::Bind(
        this, &AttributionManager::SessionSuccessDelegate));
    config.SetSessionFailureDelegate(host::Callback<const sdk::SessionFailureReport&>::Bind(
        this, &AttributionManager::SessionFailureDelegate));
    config.SetDeferredDeeplinkDelegate(host::Callback<const sdk::ReportText&>::Bind(
        this, &AttributionManager::DeferredDeeplinkDelegate));
    config.SetAttributionChangedDelegate(host::Callback<const sdk::AttributionInfo&>::Bind(
        this, &AttributionManager::AttributionChangedDelegate));
    sdk::Attribution().Start(config);
}

// The SDK is not owned here and may outlive this component. Without ForgetCallbacks a late report
// could call into a destroyed object.
void AttributionManager::OnDestroyed() {
    MonoSingleton<AttributionManager>::OnDestroyed();
    sdk::Attribution(GetHost()).ForgetCallbacks();
}

void AttributionManager::UploadSimpleEvent(const std::string& eventToken) {
    // With an empty map Track's loop adds nothing, so the partner flag has no effect here.
    Track(eventToken, {}, false);
}

void AttributionManager::UploadCallbackEvent(const std::string& eventToken,
                                             const std::map<std::string, std::string>& data) {
    Track(eventToken, data, false);
}

void AttributionManager::UploadPartnerEvent(const std::string& eventToken,
                                            const std::map<std::string, std::string>& data) {
    Track(eventToken, data, true);
}

// One flag decides for the whole map: {"level": "3"} becomes the partner parameter level=3 when
// partner is true, and the callback parameter level=3 when it is false. One call cannot mix the
// two kinds.
void AttributionManager::Track(const std::string& eventToken,
                               const std::map<std::string, std::string>& data, bool partner) {
    // An event that comes too early is dropped, not queued. The caller gets no result back, so the
    // warning is the only sign, and the event has to be uploaded again once the SDK has started.
    if (!sdk::Attribution().IsStarted()) {
        GetHost().GetLog().Warning("Attribution event '" + eventToken +
                                   "' not sent: the attribution SDK has not started");
        return;
    }
    sdk::AttributionEvent event(eventToken);
    for (const auto& [key, value] : data) {
        if (partner) {
            event.AddPartnerParameter(key, value);
        } else {
            event.AddCallbackParameter(key, value);
        }
    }
    sdk::Attribution().TrackEvent(event);
}

void AttributionManager::Write(const std::string& line) const {
    GetHost().GetLog().Info(line);
}

// An absent value writes no line at all, so the number of lines per report varies. The dereference
// is valid only behind this test.
void AttributionManager::Write(const char* label, const sdk::ReportText& value) const {
    if (value) Write(label + *value);
}

// The field's type picks this overload, which lets the delegates call Write alike for text and
// JSON.
void AttributionManager::Write(const char* label, const std::optional<host::Json>& json) const {
    if (json) Write(label + json->Dump());
}

void AttributionManager::AttributionChangedDelegate(const sdk::AttributionInfo& attribution) {
    Write("Attribution changed!");
    Write("Tracker name: ", attribution.trackerName);
    Write("Tracker token: ", attribution.trackerToken);
    Write("Network: ", attribution.network);
    Write("Campaign: ", attribution.campaign);
    Write("Adgroup: ", attribution.adgroup);
    Write("Creative: ", attribution.creative);
    Write("Click label: ", attribution.clickLabel);
    Write("ADID: ", attribution.adid);
}

void AttributionManager::EventSuccessDelegate(const sdk::EventSuccessReport& report) {
    Write("Event tracked successfully!");
    Write("Message: ", report.message);
    Write("Timestamp: ", report.timestamp);
    Write("Adid: ", report.adid);
    Write("EventToken: ", report.eventToken);
    Write("JsonResponse: ", report.jsonResponse);
}

void AttributionManager::EventFailureDelegate(const sdk::EventFailureReport& report) {
    Write("Event tracking failed!");
    Write("Message: ", report.message);
    Write("Timestamp: ", report.timestamp);
    Write("Adid: ", report.adid);
    Write("EventToken: ", report.eventToken);
    // The flag has a value in every report, so its line is written unconditionally. The
    // std::string wrap is needed because + cannot join two C strings.
    Write(std::string("WillRetry: ") + (report.willRetry ? "True" : "False"));
    Write("JsonResponse: ", report.jsonResponse);
}

void AttributionManager::SessionSuccessDelegate(const sdk::SessionSuccessReport& report) {
    Write("Session tracked successfully!");
    Write("Message: ", report.message);
    Write("Timestamp: ", report.timestamp);
    Write("Adid: ", report.adid);
    Write("JsonResponse: ", report.jsonResponse);
}

void AttributionManager::SessionFailureDelegate(const sdk::SessionFailureReport& report) {
    Write("Session tracking failed!");
    Write("Message: ", report.message);
    Write("Timestamp: ", report.timestamp);
    Write("Adid: ", report.adid);
    Write(std::string("WillRetry: ") + (report.willRetry ? "True" : "False"));
    Write("JsonResponse: ", report.jsonResponse);
}

// The deeplink is all this report carries, so a missing one is spelled out; skipping it as the
// other delegates do would leave the heading alone in the log.
void AttributionManager::DeferredDeeplinkDelegate(const sdk::ReportText& deeplink) {
    Write("Deferred deeplink reported!");
    Write(deeplink ? "Deeplink URL: " + *deeplink : std::string("Deeplink URL is null!"));
}

// The SDK's own messages arrive as bare text without a severity, so they all land at Info level;
// the log level set in Initialize governs how much arrives.
void AttributionManager::LogDelegate(const std::string& message) {
    Write(message);
}
