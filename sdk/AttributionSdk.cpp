// The simulated attribution SDK: start, sessions, events, and their reports on the game clock.
#include "sdk/AttributionSdk.h"

#include <algorithm>
#include <cctype>

#include "host/data/NumberText.h"
#include "host/runtime/Host.h"
#include "sdk/MeasurementSdkSettings.h"
#include "sdk/SdkNode.h"

namespace sdk {

// Ticks the SDK and shows it in scene dumps.
class AttributionSdkNode : public host::Component {
  public:
    // Accepts a start and tracked events, queues a report for each and later hands it to the
    // configuration's callbacks. Start must succeed first: a stored config_ is what marks the SDK
    // as started, and Write, the reports and DeliverDue all read it. Schedule stamps each closure
    // with a due time, and the node's OnFrame calls DeliverDue, which runs those whose time has
    // come. Success or failure is read from the settings when a report is delivered, not when it
    // is queued.
    void Describe(host::Json& out) const override { Attribution(GetHost()).Describe(out); }

  protected:
    void OnFrame() override { Attribution(GetHost()).DeliverDue(); }
};

namespace {

constexpr const char* kNodeName = "AttributionSdk";
constexpr const char* kNothingSent = "; nothing was sent";

// Needs the exact length and only lowercase letters and digits: with length 6, "abc123" passes
// while "ABC123" and "abc12" do not. The casts keep negative char values away from islower and
// isdigit, where they are undefined.
bool IsToken(const std::string& token, std::size_t length) {
    return token.size() == length && std::all_of(token.begin(), token.end(), [](char c) {
               return std::islower(static_cast<unsigned char>(c)) ||
                      std::isdigit(static_cast<unsigned char>(c));
           });
}

const char* LevelName(AttributionLogLevel level) {
    switch (level) {
        case AttributionLogLevel::Verbose:
            return "verbose";
        case AttributionLogLevel::Debug:
            return "debug";
        case AttributionLogLevel::Info:
            return "info";
        case AttributionLogLevel::Warn:
            return "warn";
        case AttributionLogLevel::Error:
            return "error";
        case AttributionLogLevel::Suppress:
            break;
    }
    // Reached through the break for Suppress, and also by a value outside the enumeration, so the
    // function always returns a name.
    return "suppress";
}

const char* EnvironmentName(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

double Now() {
    return host::Host::Current().GetClock().Time();
}

// Reports carry the game clock in seconds: the SDK has no other clock to tell.
std::string Timestamp() {
    return host::FormatFixed(Now(), 3);
}

host::Json LocalResponse() {
    host::Json json = host::Json::MakeObject();
    json.Set("recordedOnDevice", true);
    json.Set("sent", false);
    return json;
}

host::Json ParametersJson(const AttributionEvent::Parameters& parameters) {
    host::Json json = host::Json::MakeObject();
    for (const auto& [key, value] : parameters) json.Set(key, value);
    return json;
}

}  // namespace

AttributionSdk& Attribution() {
    return Attribution(host::Host::Current());
}

AttributionSdk& Attribution(host::Host& host) {
    return host.GetSingletons().Plain<AttributionSdk>();
}

// Drops messages below the configured level: with the level at Warn, an Info message is dropped
// and an Error goes out. Before a successful start there is no callback to use, so nothing is
// written.
void AttributionSdk::Write(AttributionLogLevel level, const std::string& message) const {
    if (!config_ || level < config_->logLevel_) return;  // Suppress is above every level
    config_->log_("[AttributionSdk] " + std::string(LevelName(level)) + ": " + message);
}

void AttributionSdk::Schedule(host::Function<void()> deliver) {
    SdkNode<AttributionSdkNode>(host::Host::Current(), kNodeName);
    // The delay is read now and fixed into the due time, so changing the settings later does not
    // move a queued report. With a reportDelay of 0.5, a report queued at 10.0 is due at 10.5.
    pending_.push_back({Now() + MeasurementSettings().reportDelay, std::move(deliver)});
}

void AttributionSdk::Start(const AttributionConfig& config) {
    if (config_) {
        Write(AttributionLogLevel::Warn, "Start ignored: the SDK has already started");
        return;
    }
    if (!IsToken(config.AppToken(), 12)) {
        // Not started, so the message goes through this configuration's callback alone.
        if (config.logLevel_ <= AttributionLogLevel::Error)
            config.log_("[AttributionSdk] error: Malformed app token '" + config.AppToken() +
                        "': 12 lowercase letters and digits expected; not started");
        return;
    }
    // Stored before the messages below, because Write stays silent without config_. It is a copy,
    // so the caller's configuration need not outlive this call.
    config_ = config;
    Write(AttributionLogLevel::Verbose,
          std::string("Configuration: app token ") + config.AppToken() + ", environment " +
              EnvironmentName(config.Environment()) + ", send in background " +
              (config.SendInBackground() ? "on" : "off") + ", deferred deep links " +
              (config.LaunchDeferredDeeplink() ? "opened" : "not opened"));
    Write(AttributionLogLevel::Info, std::string("Started in the ") +
                                         EnvironmentName(config.Environment()) +
                                         " environment: reports stay on this device");
    Write(AttributionLogLevel::Debug, "Session recorded on this device");
    Schedule([this] { ReportSession(); });
}

// Runs only from the queue after a successful start, and config_ is never emptied afterwards, so
// it is used here without a test. On success the callbacks come in a fixed order: session,
// attribution, then deep link. A failed session reports neither of the last two.
void AttributionSdk::ReportSession() {
    const MeasurementSdkSettings& settings = MeasurementSettings();
    if (!settings.sessionSucceeds) {
        SessionFailureReport report;
        report.message = std::string("Session failed (as the settings ask)") + kNothingSent;
        report.timestamp = Timestamp();
        config_->sessionFailure_(report);
        return;
    }
    SessionSuccessReport report;
    report.message = std::string("Session recorded on this device") + kNothingSent;
    report.timestamp = Timestamp();
    report.jsonResponse = LocalResponse();
    config_->sessionSuccess_(report);

    AttributionInfo organic;
    organic.trackerName = "Organic";
    organic.network = "Organic";
    config_->attributionChanged_(organic);

    if (!settings.deepLink) return;
    config_->deferredDeeplink_(settings.deepLink);
    // The callback above gets the link either way; this option only adds the log line.
    if (config_->LaunchDeferredDeeplink())
        Write(AttributionLogLevel::Info,
              "Deferred deep link '" + *settings.deepLink + "' not opened: the app has no links");
}

void AttributionSdk::TrackEvent(const AttributionEvent& event) {
    if (!config_) return;  // no log callback to say so yet: the app checks IsStarted
    if (!IsToken(event.Token(), 6)) {
        Write(AttributionLogLevel::Error,
              "Malformed event token '" + event.Token() +
                  "': 6 lowercase letters and digits expected; not tracked");
        return;
    }
    // Counts accepted events, including those whose report later turns out a failure.
    ++eventsTracked_;
    Write(AttributionLogLevel::Debug, "Event '" + event.Token() + "' recorded on this device");
    // The event is captured by value because the caller's object may be gone when the report is
    // delivered. Callbacks are looked up through config_ at that time, so a ForgetCallbacks in
    // between also affects reports already queued.
    Schedule([this, event] {
        if (!MeasurementSettings().eventSucceeds) {
            EventFailureReport report;
            report.message = std::string("Event failed (as the settings ask)") + kNothingSent;
            report.timestamp = Timestamp();
            report.eventToken = event.Token();
            config_->eventFailure_(report);
            return;
        }
        EventSuccessReport report;
        report.message = std::string("Event recorded on this device") + kNothingSent;
        report.timestamp = Timestamp();
        report.eventToken = event.Token();
        host::Json json = LocalResponse();
        // Without parameters the key is left out rather than set to an empty object.
        if (!event.CallbackParameters().empty())
            json.Set("callbackParameters", ParametersJson(event.CallbackParameters()));
        if (!event.PartnerParameters().empty())
            json.Set("partnerParameters", ParametersJson(event.PartnerParameters()));
        report.jsonResponse = std::move(json);
        config_->eventSuccess_(report);
    });
}

void AttributionSdk::ForgetCallbacks() {
    if (!config_) return;
    // Carries over only the token, the environment and the two switches; the callbacks and the log
    // level fall back to what a newly built configuration has. config_ stays filled, so the SDK
    // still counts as started and queued reports can still use it.
    AttributionConfig bare(config_->AppToken(), config_->Environment());
    bare.SetSendInBackground(config_->SendInBackground());
    bare.SetLaunchDeferredDeeplink(config_->LaunchDeferredDeeplink());
    config_ = bare;
}

void AttributionSdk::DeliverDue() {
    if (!config_) return;
    host::Host& h = host::Host::Current();
    // Waiting reports keep their due times, so those that came due during a pause all go out in
    // the first pass after it.
    if (h.IsPaused() && !config_->SendInBackground()) return;
    const double now = Now();
    // A report may schedule more; those wait for a later pass.
    std::vector<Pending> due;
    // Due reports leave pending_ before any of them runs, because a callback may call TrackEvent,
    // which appends to pending_ and would invalidate the iterator. At 5.0, reports due at 4.9 and
    // 5.0 are taken and one due at 5.2 stays. They run in the order they were queued.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Pending& p : due) p.deliver();
}

void AttributionSdk::Describe(host::Json& out) const {
    out.Set("started", IsStarted());
    if (!config_) return;
    out.Set("environment", EnvironmentName(config_->Environment()));
    out.Set("eventsTracked", eventsTracked_);
    out.Set("pendingReports", pending_.size());
}

}  // namespace sdk
