// The simulated analytics SDK: its sessions, the app's pauses and quit, its scene dump.
#include "sdk/AnalyticsSdk.h"

#include "host/runtime/Host.h"
#include "sdk/SdkNode.h"

namespace sdk {

// Passes the app's pause, resume and quit on to the SDK and shows its sessions in scene dumps.
class AnalyticsSdkNode : public host::Component {
  public:
    // Records play sessions as start and end times on the game clock. The node made by Initialize
    // forwards pauses, resumes and the quit to the SDK, which turns them into EndSession and
    // StartSession unless handling is manual. Only the last entry of sessions_ can be running, and
    // both calls rely on that.
    void Describe(host::Json& out) const override { Sdk().Describe(out); }

  protected:
    void OnAppPause(bool paused) override { Sdk().OnAppPause(paused); }
    void OnQuit() override { Sdk().OnQuit(); }

  private:
    AnalyticsSdk& Sdk() const { return Analytics(GetHost()); }
};

namespace {

// Rounds to milliseconds by adding a half and truncating, which suits times of zero or more:
// 1.2346 becomes 1235.1, then 1235, then 1.235.
host::Json Rounded(double seconds) {
    return host::Json(static_cast<double>(static_cast<int64_t>(seconds * 1000 + 0.5)) / 1000);
}

}  // namespace

AnalyticsSdk& Analytics() {
    return Analytics(host::Host::Current());
}

AnalyticsSdk& Analytics(host::Host& host) {
    return host.GetSingletons().Plain<AnalyticsSdk>();
}

void AnalyticsSdk::Initialize() {
    if (initialized_) return;
    // Must be set before StartSession below, which Ready would otherwise refuse with a warning.
    initialized_ = true;
    SdkNode<AnalyticsSdkNode>(host::Host::Current(), "AnalyticsSdk");
    if (!manual_) StartSession();
}

bool AnalyticsSdk::Ready(const char* what) const {
    if (initialized_) return true;
    host::Host::Current().GetLog().Warning(std::string("AnalyticsSdk: ") + what +
                                           " ignored: the SDK is not initialised");
    return false;
}

void AnalyticsSdk::StartSession() {
    // Ready comes first, so a call before initialisation is warned about, while a start during a
    // running session is ignored silently.
    if (!Ready("StartSession") || SessionRunning()) return;
    sessions_.push_back({host::Host::Current().GetClock().Time(), std::nullopt});
}

void AnalyticsSdk::EndSession() {
    if (!Ready("EndSession") || !SessionRunning()) return;
    sessions_.back().end = host::Host::Current().GetClock().Time();
}

void AnalyticsSdk::OnAppPause(bool paused) {
    // Tested here so that an early pause does not cause Ready's warning.
    if (!initialized_ || manual_) return;
    if (paused) {
        EndSession();
    } else {
        StartSession();
    }
}

void AnalyticsSdk::OnQuit() {
    if (initialized_ && !manual_) EndSession();
}

void AnalyticsSdk::Describe(host::Json& out) const {
    out.Set("sessionHandling", manual_ ? "manual" : "automatic");
    out.Set("sessionCount", sessions_.size());
    host::Json list = host::Json::MakeArray();
    for (const AnalyticsSession& s : sessions_) {
        host::Json entry = host::Json::MakeObject();
        entry.Set("start", Rounded(s.start));
        // A running session still gets an "end" key, holding a default-made Json value.
        entry.Set("end", s.end ? Rounded(*s.end) : host::Json());
        list.Push(std::move(entry));
    }
    out.Set("sessions", std::move(list));
}

}  // namespace sdk
