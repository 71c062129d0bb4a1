// The attribution SDK's types: environment, log levels, reports, events and the config.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Callback.h"
#include "host/data/Json.h"

namespace sdk {

// AttributionSdk treats both alike: the choice changes the name in its messages and scene dump,
// and reports stay on the device either way.
enum class AttributionEnvironment { Sandbox = 0, Production = 1 };

// Messages at the chosen level and above reach the log callback.
enum class AttributionLogLevel { Verbose = 0, Debug, Info, Warn, Error, Suppress };

// A report field: absent when the SDK has nothing for it.
using ReportText = std::optional<std::string>;

// Where an install came from. The simulated SDK knows no campaigns: every install is organic.
struct AttributionInfo {
    // The SDK fills this and `network` with "Organic" and leaves the other fields absent, so a
    // receiver must test them before use.
    ReportText trackerName;
    ReportText trackerToken;
    ReportText network;
    ReportText campaign;
    ReportText adgroup;
    ReportText creative;
    ReportText clickLabel;
    ReportText adid;
};

// Sent once per accepted event when the settings let events succeed, with `eventToken` telling
// which event it answers.
struct EventSuccessReport {
    ReportText message;
    ReportText timestamp;
    // Left absent by the SDK in its reports, as it has no device id to give.
    ReportText adid;
    ReportText eventToken;
    std::optional<host::Json> jsonResponse;
};

struct EventFailureReport {
    ReportText message;
    ReportText timestamp;
    ReportText adid;
    ReportText eventToken;
    bool willRetry = false;
    std::optional<host::Json> jsonResponse;
};

// Arrives ahead of the attribution and any deep link from the same start.
struct SessionSuccessReport {
    ReportText message;
    ReportText timestamp;
    ReportText adid;
    std::optional<host::Json> jsonResponse;
};

// The only callback report of a failed session: no attribution follows it.
struct SessionFailureReport {
    ReportText message;
    ReportText timestamp;
    ReportText adid;
    bool willRetry = false;
    std::optional<host::Json> jsonResponse;
};

// How the app starts the attribution SDK: its token and environment, logging, background
// sending, deferred deep links and the callbacks its reports arrive through (on the main thread,
// during a frame).
class AttributionConfig {
  public:
    // The token is taken as it is. Start later demands 12 lowercase letters and digits and refuses
    // anything else.
    AttributionConfig(std::string appToken, AttributionEnvironment environment)
        : appToken_(std::move(appToken)), environment_(environment) {}

    void SetLogLevel(AttributionLogLevel level) { logLevel_ = level; }
    void SetLogDelegate(host::Callback<const std::string&> callback) { log_ = std::move(callback); }
    // When off, reports falling due during a pause wait for the resume.
    void SetSendInBackground(bool on) { sendInBackground_ = on; }
    void SetLaunchDeferredDeeplink(bool on) { launchDeferredDeeplink_ = on; }
    // A second call replaces the first callback. Start copies the configuration, so delegates set
    // after it do not reach the running SDK.
    void SetEventSuccessDelegate(host::Callback<const EventSuccessReport&> callback) {
        eventSuccess_ = std::move(callback);
    }
    void SetEventFailureDelegate(host::Callback<const EventFailureReport&> callback) {
        eventFailure_ = std::move(callback);
    }
    void SetSessionSuccessDelegate(host::Callback<const SessionSuccessReport&> callback) {
        sessionSuccess_ = std::move(callback);
    }
    void SetSessionFailureDelegate(host::Callback<const SessionFailureReport&> callback) {
        sessionFailure_ = std::move(callback);
    }
    // Called only after a successful session, and only when the settings hold a link.
    void SetDeferredDeeplinkDelegate(host::Callback<const ReportText&> callback) {
        deferredDeeplink_ = std::move(callback);
    }
    void SetAttributionChangedDelegate(host::Callback<const AttributionInfo&> callback) {
        attributionChanged_ = std::move(callback);
    }

    const std::string& AppToken() const { return appToken_; }
    AttributionEnvironment Environment() const { return environment_; }
    AttributionLogLevel LogLevel() const { return logLevel_; }
    bool SendInBackground() const { return sendInBackground_; }
    bool LaunchDeferredDeeplink() const { return launchDeferredDeeplink_; }

  private:
    // The callbacks have no getters, so the SDK reaches the private members directly to call them.
    friend class AttributionSdk;

    std::string appToken_;
    AttributionEnvironment environment_;
    // By default the Verbose and Debug messages are dropped, among them the configuration summary
    // written at start.
    AttributionLogLevel logLevel_ = AttributionLogLevel::Info;
    bool sendInBackground_ = false;
    bool launchDeferredDeeplink_ = true;
    host::Callback<const std::string&> log_;
    host::Callback<const EventSuccessReport&> eventSuccess_;
    host::Callback<const EventFailureReport&> eventFailure_;
    host::Callback<const SessionSuccessReport&> sessionSuccess_;
    host::Callback<const SessionFailureReport&> sessionFailure_;
    host::Callback<const ReportText&> deferredDeeplink_;
    host::Callback<const AttributionInfo&> attributionChanged_;
};

// An event to track: its token and the parameters added to it, in the order they were added.
class AttributionEvent {
  public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // Not checked here; TrackEvent refuses a token that is not 6 lowercase letters and digits.
    explicit AttributionEvent(std::string token) : token_(std::move(token)) {}

    // Appends without looking for the key, so adding one key twice keeps both pairs in this list.
    void AddCallbackParameter(std::string key, std::string value) {
        callbackParameters_.emplace_back(std::move(key), std::move(value));
    }
    void AddPartnerParameter(std::string key, std::string value) {
        partnerParameters_.emplace_back(std::move(key), std::move(value));
    }

    const std::string& Token() const { return token_; }
    const Parameters& CallbackParameters() const { return callbackParameters_; }
    const Parameters& PartnerParameters() const { return partnerParameters_; }

  private:
    std::string token_;
    Parameters callbackParameters_;
    Parameters partnerParameters_;
};

}  // namespace sdk
