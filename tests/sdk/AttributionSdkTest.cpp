/*
 * Exercises the attribution SDK through its callbacks: Config builds a configuration whose
 * delegates append a word to reports and keep the last payload, and Settings overrides the outcome
 * to simulate. A test starts the SDK, steps the host in frames of 1/64 s and compares reports,
 * whose order is the order of the callbacks. Reports come from host frames and not from inside
 * Start, so a test has to step past the report delay before it looks. StartHost gives a fresh SDK
 * without the earlier overrides, but the vectors of the fixture persist and are cleared by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/scene/SceneDump.h"
#include "sdk/AttributionSdk.h"
#include "sdk/MeasurementSdkSettings.h"
#include "tests/support/HostFixture.h"
#include "tests/support/SceneJson.h"

namespace {

// Records what reaches the callbacks of one configuration, a word per report.
class AttributionSdkTest : public testing_support::HostFixture {
  protected:
    // The default token keeps the rule of 12 lowercase letters and digits. A test can still change
    // single options on the returned configuration before it passes it to Start.
    sdk::AttributionConfig Config(const std::string& token = "abcdefgh1234") {
        sdk::AttributionConfig config(token, sdk::AttributionEnvironment::Sandbox);
        config.SetLogLevel(sdk::AttributionLogLevel::Verbose);
        config.SetLogDelegate([this](const std::string& m) { sdkLog.push_back(m); });
        config.SetSessionSuccessDelegate([this](const sdk::SessionSuccessReport& r) {
            reports.push_back("session");
            sessionSuccess = r;
        });
        config.SetSessionFailureDelegate([this](const sdk::SessionFailureReport& r) {
            reports.push_back("session failed");
            sessionFailure = r;
        });
        config.SetAttributionChangedDelegate([this](const sdk::AttributionInfo& a) {
            reports.push_back("attribution");
            attribution = a;
        });
        config.SetDeferredDeeplinkDelegate([this](const sdk::ReportText& link) {
            // A report without a link becomes a word of its own here, so it would show up in a
            // comparison of reports.
            reports.push_back("deeplink " + link.value_or("none"));
        });
        config.SetEventSuccessDelegate([this](const sdk::EventSuccessReport& r) {
            reports.push_back("event " + r.eventToken.value_or("?"));
            eventSuccess = r;
        });
        config.SetEventFailureDelegate([this](const sdk::EventFailureReport& r) {
            reports.push_back("event failed " + r.eventToken.value_or("?"));
            eventFailure = r;
        });
        return config;
    }
    // The JSON must be well formed, since the parse result is dereferenced straight away.
    void Settings(const char* json) { sdk::OverrideMeasurementSettings(*host::Json::Parse(json)); }

    std::vector<std::string> sdkLog;
    std::vector<std::string> reports;
    sdk::SessionSuccessReport sessionSuccess;
    sdk::SessionFailureReport sessionFailure;
    sdk::AttributionInfo attribution;
    sdk::EventSuccessReport eventSuccess;
    sdk::EventFailureReport eventFailure;
};

TEST_F(AttributionSdkTest, AStartReportsItsSessionAndAnOrganicInstallAfterTheDelay) {
    Step(4);  // clock 0.0625
    sdk::Attribution().Start(Config());
    EXPECT_TRUE(reports.empty());  // never inside the call
    // 4 + 31 frames give 35/64 = 0.546875, while the report is due at 0.0625 + 0.5 = 0.5625, one
    // frame later.
    Step(31);                      // 0.546875: not yet 0.5 s after the start
    EXPECT_TRUE(reports.empty());
    Step(1);
    EXPECT_EQ(reports, (std::vector<std::string>{"session", "attribution"}));
    // The clock stands at 36/64 = 0.5625, which the report writes with three decimals.
    EXPECT_EQ(sessionSuccess.timestamp, std::optional<std::string>("0.562"));
    EXPECT_EQ(sessionSuccess.message,
              std::optional<std::string>("Session recorded on this device; nothing was sent"));
    EXPECT_FALSE(sessionSuccess.adid.has_value());  // no device id is made
    EXPECT_EQ(sessionSuccess.jsonResponse->Dump(), R"({"recordedOnDevice":true,"sent":false})");
    EXPECT_EQ(attribution.trackerName, std::optional<std::string>("Organic"));
    EXPECT_EQ(attribution.network, std::optional<std::string>("Organic"));
    EXPECT_FALSE(attribution.campaign || attribution.trackerToken || attribution.adid);
    // Over 1.5 s more must not bring a second round of the same reports.
    Step(100);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(AttributionSdkTest, TheSettingsChooseAFailedSessionOrADeepLinkAndTheDelay) {
    // Even with a delay of 0 the report waits for the next frame.
    Settings(R"({"sessionSucceeds": false, "reportDelay": 0})");
    sdk::Attribution().Start(Config());
    Step(1);
    ASSERT_EQ(reports, std::vector<std::string>{"session failed"});  // nothing follows it
    EXPECT_FALSE(sessionFailure.willRetry);
    EXPECT_FALSE(sessionFailure.jsonResponse.has_value());  // no server answered
    EXPECT_TRUE(sessionFailure.message.has_value() && sessionFailure.timestamp.has_value());

    // The new host drops the override of sessionSucceeds, so the session below succeeds although
    // its settings don't mention that field.
    StartHost();
    reports.clear();
    Settings(R"({"deepLink": "concentric://daily", "reportDelay": 2})");
    sdk::Attribution().Start(Config());
    // 2 s are 128 frames of 1/64 s, so 127 leave the reports one frame short.
    Step(127);
    EXPECT_TRUE(reports.empty());
    Step(1);
    EXPECT_EQ(reports,
              (std::vector<std::string>{"session", "attribution", "deeplink concentric://daily"}));
}

TEST_F(AttributionSdkTest, EventsAreReportedWithTheirParametersOrFailAsTheSettingsSay) {
    sdk::AttributionEvent early("abc123");
    sdk::Attribution().TrackEvent(early);  // before the start: nothing at all
    sdk::Attribution().Start(Config());
    // 40 frames are 0.625 s, past the default delay of 0.5 s, so the session reports are out and
    // can be cleared before events are looked at.
    Step(40);
    reports.clear();

    sdk::AttributionEvent event("abc123");
    event.AddCallbackParameter("mode", "Classic");
    event.AddPartnerParameter("score", "120");
    sdk::Attribution().TrackEvent(event);
    // This token has the right length but capitals, the next one is lowercase but has five
    // characters: each breaks one part of the rule.
    sdk::Attribution().TrackEvent(sdk::AttributionEvent("ABC123"));
    sdk::Attribution().TrackEvent(sdk::AttributionEvent("abc12"));
    Step(40);
    EXPECT_EQ(reports, std::vector<std::string>{"event abc123"});
    EXPECT_EQ(eventSuccess.jsonResponse->Dump(),
              R"({"recordedOnDevice":true,"sent":false,"callbackParameters":{"mode":"Classic"},)"
              R"("partnerParameters":{"score":"120"}})");
    // Counts whole log lines, so a refusal that is logged twice or worded differently fails the
    // test.
    const auto malformed = [this](const std::string& token) {
        return std::count(sdkLog.begin(), sdkLog.end(),
                          "[AttributionSdk] error: Malformed event token '" + token +
                              "': 6 lowercase letters and digits expected; not tracked");
    };
    EXPECT_EQ(malformed("ABC123"), 1);
    EXPECT_EQ(malformed("abc12"), 1);

    // The override reaches the SDK that is already running; no new start is needed.
    Settings(R"({"eventSucceeds": false})");
    sdk::Attribution().TrackEvent(sdk::AttributionEvent("xyz789"));
    Step(40);
    EXPECT_EQ(reports.back(), "event failed xyz789");
    EXPECT_FALSE(eventFailure.willRetry);
    EXPECT_FALSE(eventFailure.jsonResponse.has_value());
}

TEST_F(AttributionSdkTest, AMalformedTokenOrASecondStartIsRefusedThroughTheLogCallback) {
    // The token is twelve characters long, so the capital C alone makes it malformed.
    sdk::Attribution().Start(Config("Concentric26"));
    EXPECT_FALSE(sdk::Attribution().IsStarted());
    EXPECT_EQ(sdkLog, std::vector<std::string>{
                          "[AttributionSdk] error: Malformed app token 'Concentric26': 12 "
                          "lowercase letters and digits expected; not started"});
    Step(100);
    EXPECT_TRUE(reports.empty());

    // A refused start leaves the SDK unstarted, so a good token is still accepted; it is the call
    // after this one that is ignored.
    sdk::Attribution().Start(Config());
    sdk::Attribution().Start(Config());
    EXPECT_EQ(sdkLog.back(), "[AttributionSdk] warn: Start ignored: the SDK has already started");
    Step(100);
    EXPECT_EQ(reports, (std::vector<std::string>{"session", "attribution"}));
}

TEST_F(AttributionSdkTest, TheLogLevelFiltersTheSdksOwnMessages) {
    const std::pair<sdk::AttributionLogLevel, std::size_t> cases[] = {
        {sdk::AttributionLogLevel::Verbose, 3},  // configuration, started, session recorded
        {sdk::AttributionLogLevel::Debug, 2},   {sdk::AttributionLogLevel::Info, 1},
        {sdk::AttributionLogLevel::Warn, 0},    {sdk::AttributionLogLevel::Suppress, 0},
    };
    for (const auto& [level, count] : cases) {
        // Each level needs a fresh host, as a second Start on the same one is ignored with a
        // warning and would not log the usual lines.
        StartHost();
        sdkLog.clear();
        sdk::AttributionConfig config = Config();
        config.SetLogLevel(level);
        sdk::Attribution().Start(config);
        // No frame has run yet, so the count covers what Start itself logs. Each step from Verbose
        // to Warn drops one line.
        EXPECT_EQ(sdkLog.size(), count) << static_cast<int>(level);
    }
    EXPECT_TRUE(Messages().empty());  // the SDK writes to no other log
}

TEST_F(AttributionSdkTest, WhilePausedReportsWaitUnlessSendingInTheBackground) {
    for (bool background : {false, true}) {
        StartHost();
        reports.clear();
        sdk::AttributionConfig config = Config();
        config.SetSendInBackground(background);
        sdk::Attribution().Start(config);
        host::FrameInput pause;
        // One second in the pause frame alone passes the 0.5 s delay, so a report that is still
        // held back is held by the pause.
        pause.deltaTime = 1;
        pause.appEvents = {host::AppEvent::Pause};
        StepInput(pause);
        Step(10);
        EXPECT_EQ(reports.size(), background ? 2u : 0u) << background;
        host::FrameInput resume;
        resume.deltaTime = 1.0f / 64;
        resume.appEvents = {host::AppEvent::Resume};
        StepInput(resume);
        // Reports that waited come in the resume frame, and those sent in the background are not
        // repeated, so both cases end at two.
        EXPECT_EQ(reports.size(), 2u) << background;
    }
}

TEST_F(AttributionSdkTest, TheSdkBelongsToItsHostAndShowsInTheSceneDump) {
    sdk::Attribution().Start(Config());
    sdk::Attribution().TrackEvent(sdk::AttributionEvent("abc123"));
    const host::Json node = testing_support::NodeIn(host::DumpScene(Host()), "AttributionSdk");
    // No frame has run since the two calls, so both are still queued. The start counts as one
    // pending report although it leads to two callbacks.
    EXPECT_EQ(node.Get("components").At(0).Dump(),
              R"({"kind":"AttributionSdkNode","started":true,)"
              R"("environment":"sandbox","eventsTracked":1,"pendingReports":2})");
    StartHost();
    EXPECT_FALSE(sdk::Attribution().IsStarted());
    EXPECT_EQ(sdk::Attribution().PendingReports(), 0u);
}

}  // namespace
