// AttributionSdk: our simulated install-attribution SDK, which sends nothing anywhere.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/core/Function.h"
#include "sdk/AttributionTypes.h"

namespace host {
class Host;
}

namespace sdk {

// Our simulated install-attribution SDK. It sends nothing anywhere and keeps no device id: a
// start records a session on this device and reports it a little later on the game clock,
// followed on success by an organic attribution and, when the settings give one, a deferred
// deep link; a tracked event is reported likewise. Success or failure comes from the
// measurement settings (sdk/MeasurementSdkSettings.h). Reports arrive through the
// configuration's callbacks during a frame, from the SDK's node "/AttributionSdk"; while the app
// is paused they wait unless sending in the background is on. Its own messages go to the log
// callback only.
//
// One per host: Attribution() answers the running host's, Attribution(host) that host's; a fresh
// host has a fresh SDK.
class AttributionSdk {
  public:
    // Starts once; a malformed app token (12 lowercase letters and digits) or a second start is
    // refused with a message.
    void Start(const AttributionConfig& config);
    bool IsStarted() const { return config_.has_value(); }

    // Records the event (a 6-character token of lowercase letters and digits) and reports it; a
    // malformed token is refused with a message. Before the start it does nothing.
    void TrackEvent(const AttributionEvent& event);

    // Drops the callbacks of the configuration it started with, for an app whose receiver goes
    // away: later reports still happen, unheard, and the SDK's messages go nowhere.
    void ForgetCallbacks();

    // Delivers the reports that are due; the SDK's node calls it every frame.
    void DeliverDue();
    std::size_t PendingReports() const { return pending_.size(); }
    // What a scene dump shows of the SDK.
    void Describe(host::Json& out) const;

  private:
    struct Pending {
        double due;
        host::Function<void()> deliver;
    };

    void Write(AttributionLogLevel level, const std::string& message) const;
    void Schedule(host::Function<void()> deliver);
    void ReportSession();

    std::optional<AttributionConfig> config_;
    std::vector<Pending> pending_;
    int eventsTracked_ = 0;
};

AttributionSdk& Attribution();
AttributionSdk& Attribution(host::Host& host);

}  // namespace sdk
