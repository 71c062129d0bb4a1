// AnalyticsSdk: our simulated analytics SDK, recording sessions of play on this device.
#pragma once

#include <optional>
#include <vector>

namespace host {
class Host;
class Json;
}  // namespace host

namespace sdk {

// One session of play: game-clock seconds; no end while it runs.
struct AnalyticsSession {
    double start = 0;
    std::optional<double> end;
};

// Our simulated analytics SDK. It records sessions on this device and sends nothing anywhere.
// Under automatic session handling (the default) a session starts at initialisation and on every
// resume, and ends on every pause and at quit; under manual handling only StartSession and
// EndSession do. The sessions show in scene dumps on the SDK's node "/AnalyticsSdk".
//
// One per host: Analytics() answers the running host's, Analytics(host) that host's; a fresh
// host has a fresh SDK.
class AnalyticsSdk {
  public:
    // Once; a second call changes nothing.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    void SetManualSessionHandling(bool manual) { manual_ = manual; }
    bool ManualSessionHandling() const { return manual_; }

    // Start a session unless one runs, end the running one if any. Before initialisation they
    // only write a warning.
    void StartSession();
    void EndSession();

    const std::vector<AnalyticsSession>& Sessions() const { return sessions_; }
    bool SessionRunning() const { return !sessions_.empty() && !sessions_.back().end; }

    // From the SDK's node: what automatic handling follows.
    void OnAppPause(bool paused);
    void OnQuit();
    void Describe(host::Json& out) const;

  private:
    bool Ready(const char* what) const;

    bool initialized_ = false;
    bool manual_ = false;
    std::vector<AnalyticsSession> sessions_;
};

AnalyticsSdk& Analytics();
AnalyticsSdk& Analytics(host::Host& host);

}  // namespace sdk
