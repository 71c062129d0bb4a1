/*
 * Drives the attribution manager on a running host and judges it by the log lines it leaves. One
 * test hands reports straight to the manager's delegates; the others go through Initialize or an
 * upload, so a report travels from the SDK back to a delegate some frames later. The log is shared
 * state that grows through a test, which is why LinesOf cuts out what one action wrote. Uploads
 * need Initialize first, and frames have to be stepped before their report can be looked for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/AttributionManager.h"
#include "sdk/AttributionSdk.h"
#include "sdk/MeasurementSdkSettings.h"
#include "tests/support/HostFixture.h"

namespace {

using Lines = std::vector<std::string>;

class AttributionManagerTest : public testing_support::HostFixture {
  protected:
    // The root is made after the base set-up, and a test that calls StartHost() again has to make
    // it again, as the production half of the Initialize test does.
    void SetUp() override {
        HostFixture::SetUp();
        Scene().CreateRoot("Main");
    }
    // Looks the instance up on each call instead of keeping it, so after a second StartHost() the
    // same helper serves the new host. The result is dereferenced unchecked, so it must not be
    // called once the manager's node is destroyed.
    AttributionManager& Manager() { return *AttributionManager::Instance(); }
    // The lines written from here on.
    Lines LinesOf(const std::function<void()>& act) {
        // Only the count is kept, so the log may grow but must not be cleared or restarted inside
        // `act`. With 3 lines before and 9 after, the result is the six at indexes 3 to 8.
        const std::size_t before = Messages().size();
        act();
        // Copied after the action, so both iterators below belong to one vector.
        const Lines all = Messages();
        return Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    }
};

// Dumps as {"ok":true}, the text the JsonResponse lines below expect.
host::Json Response() {
    host::Json json = host::Json::MakeObject();
    json.Set("ok", true);
    return json;
}

TEST_F(AttributionManagerTest, EachReportWritesItsPresentFieldsInOrder) {
    // Filled by position, so a change in the struct's field order shifts these values against the
    // expected lines: tracker name, tracker token, network, campaign, adgroup, creative, click
    // label, ADID.
    sdk::AttributionInfo full{"Organic", "abc123", "Organic", "Spring",
                              "Group",   "Banner", "tap",     "0f0f"};
    sdk::AttributionInfo some;
    // Two of the eight fields are set, so the report shrinks to its heading and two lines; an
    // unset field leaves no line at all, not an empty one.
    some.network = "Organic";
    some.adid = "0f0f";
    sdk::EventSuccessReport eventOk{"Tracked", "1.500", "0f0f", "abc123", Response()};
    sdk::EventFailureReport eventFailed{"Failed", "2.000", "0f0f", "abc123", true, Response()};
    // WillRetry is a plain flag, not an optional field: left unset it still writes "WillRetry:
    // False", unlike the missing message, timestamp and adid.
    sdk::EventFailureReport eventFailedBare;
    eventFailedBare.eventToken = "abc123";
    sdk::SessionSuccessReport sessionOk{"Tracked", "0.500", std::nullopt, Response()};
    sdk::SessionFailureReport sessionFailed{"Failed", "0.500", "0f0f", true, Response()};
    // No JSON response: the lines stop after WillRetry.
    sdk::SessionFailureReport sessionFailedNoJson{"Failed", "0.500", "0f0f", false, std::nullopt};

    AttributionManager& m = Manager();
    // The lambdas hold the reports and `m` by reference and run later in the loop, so these locals
    // have to outlive the table. Whole lists are compared, so an extra line fails a case just as a
    // missing one does.
    const std::pair<std::function<void()>, Lines> cases[] = {
        {[&] { m.AttributionChangedDelegate(full); },
         {"Attribution changed!", "Tracker name: Organic", "Tracker token: abc123",
          "Network: Organic", "Campaign: Spring", "Adgroup: Group", "Creative: Banner",
          "Click label: tap", "ADID: 0f0f"}},
        {[&] { m.AttributionChangedDelegate(some); },
         {"Attribution changed!", "Network: Organic", "ADID: 0f0f"}},
        {[&] { m.AttributionChangedDelegate({}); }, {"Attribution changed!"}},
        {[&] { m.EventSuccessDelegate(eventOk); },
         {"Event tracked successfully!", "Message: Tracked", "Timestamp: 1.500", "Adid: 0f0f",
          "EventToken: abc123", R"(JsonResponse: {"ok":true})"}},
        {[&] { m.EventSuccessDelegate({}); }, {"Event tracked successfully!"}},
        {[&] { m.EventFailureDelegate(eventFailed); },
         {"Event tracking failed!", "Message: Failed", "Timestamp: 2.000", "Adid: 0f0f",
          "EventToken: abc123", "WillRetry: True", R"(JsonResponse: {"ok":true})"}},
        {[&] { m.EventFailureDelegate(eventFailedBare); },
         {"Event tracking failed!", "EventToken: abc123", "WillRetry: False"}},
        {[&] { m.SessionSuccessDelegate(sessionOk); },
         {"Session tracked successfully!", "Message: Tracked", "Timestamp: 0.500",
          R"(JsonResponse: {"ok":true})"}},
        {[&] { m.SessionFailureDelegate(sessionFailed); },
         {"Session tracking failed!", "Message: Failed", "Timestamp: 0.500", "Adid: 0f0f",
          "WillRetry: True", R"(JsonResponse: {"ok":true})"}},
        {[&] { m.SessionFailureDelegate(sessionFailedNoJson); },
         {"Session tracking failed!", "Message: Failed", "Timestamp: 0.500", "Adid: 0f0f",
          "WillRetry: False"}},
        {[&] { m.SessionFailureDelegate({}); }, {"Session tracking failed!", "WillRetry: False"}},
        {[&] { m.DeferredDeeplinkDelegate(std::string("concentric://daily")); },
         {"Deferred deeplink reported!", "Deeplink URL: concentric://daily"}},
        {[&] { m.DeferredDeeplinkDelegate(std::nullopt); },
         {"Deferred deeplink reported!", "Deeplink URL is null!"}},
    };
    int i = 0;
    for (const auto& [act, expected] : cases) EXPECT_EQ(LinesOf(act), expected) << "case " << i++;
}

// The start-up text is compared in full, so a new or reworded SDK message fails here. The last
// test in this suite also relies on there being exactly three of these lines.
TEST_F(AttributionManagerTest, InitializeStartsTheSdkVerboseInTheChosenEnvironment) {
    Manager().Initialize();
    EXPECT_TRUE(sdk::Attribution().IsStarted());
    // The SDK's own messages, unchanged, the verbose one included.
    EXPECT_EQ(Messages(), (Lines{"[AttributionSdk] verbose: Configuration: app token concentric26, "
                                 "environment sandbox, send in background on, deferred deep links "
                                 "opened",
                                 "[AttributionSdk] info: Started in the sandbox environment: "
                                 "reports stay on this device",
                                 "[AttributionSdk] debug: Session recorded on this device"}));

    // A second host gives the production run a fresh start: its configuration line is expected at
    // index 0, not after the three sandbox lines.
    StartHost();
    Scene().CreateRoot("Main");
    // Has to be set before Initialize, because the configuration message written there already
    // names the environment.
    Manager().environment = sdk::AttributionEnvironment::Production;
    Manager().Initialize();
    // Stops the test on an empty log, since indexing it below would be undefined.
    ASSERT_FALSE(Messages().empty());
    EXPECT_NE(Messages()[0].find("environment production"), std::string::npos) << Messages()[0];
}

TEST_F(AttributionManagerTest, UploadsCarryTheirDataAsCallbackOrPartnerParameters) {
    // Before Initialize an upload leaves just a refusal line. It is not queued either: the first
    // case below would otherwise find its lines mixed with this event's.
    Manager().UploadSimpleEvent("abc123");
    EXPECT_EQ(Messages(), Lines{"Attribution event 'abc123' not sent: the attribution SDK has "
                                "not started"});
    Manager().Initialize();
    // Lets the session's own report come out now, so it does not land among the lines measured for
    // the first upload.
    Step(40);
    // Written with "mode" first, but the map sorts by key, so the expected JSON has "best" before
    // "mode".
    const std::map<std::string, std::string> data{{"mode", "Classic"}, {"best", "120"}};
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { Manager().UploadSimpleEvent("abc123"); },
         R"(JsonResponse: {"recordedOnDevice":true,"sent":false})"},
        {[&] { Manager().UploadCallbackEvent("abc123", data); },
         R"(JsonResponse: {"recordedOnDevice":true,"sent":false,)"
         R"("callbackParameters":{"best":"120","mode":"Classic"}})"},
        {[&] { Manager().UploadPartnerEvent("abc123", data); },
         R"(JsonResponse: {"recordedOnDevice":true,"sent":false,)"
         R"("partnerParameters":{"best":"120","mode":"Classic"}})"},
    };
    for (const auto& [upload, response] : cases) {
        // The frames are stepped inside the measured action because the SDK reports an event's
        // outcome on a later frame; measured around the upload alone, the delegate's lines would
        // be missed.
        const Lines lines = LinesOf([&] {
            upload();
            Step(40);
        });
        // An assertion that stops the test, because the checks below index up to 5. Index 0 is the
        // SDK's own line and 1 the delegate's heading; two optional fields then come before the
        // token at 4.
        ASSERT_EQ(lines.size(), 6u) << response;
        EXPECT_EQ(lines[0], "[AttributionSdk] debug: Event 'abc123' recorded on this device");
        EXPECT_EQ(lines[1], "Event tracked successfully!");
        EXPECT_EQ(lines[4], "EventToken: abc123");
        EXPECT_EQ(lines[5], response);
    }

    // Overridden while the SDK is already running: the outcome setting applies to the next event
    // without another Initialize.
    sdk::OverrideMeasurementSettings(*host::Json::Parse(R"({"eventSucceeds": false})"));
    const Lines failed = LinesOf([&] {
        Manager().UploadSimpleEvent("abc123");
        Step(40);
    });
    ASSERT_EQ(failed.size(), 6u);
    EXPECT_EQ(failed[1], "Event tracking failed!");
    // rfind from position 0 is a prefix test; the time itself depends on the clock and is left
    // open.
    EXPECT_EQ(failed[3].rfind("Timestamp: ", 0), 0u);
    EXPECT_EQ(failed[4], "EventToken: abc123");
    EXPECT_EQ(failed[5], "WillRetry: False");  // and no response: nothing answered
}

TEST_F(AttributionManagerTest, ReportsDueAfterTheManagerIsGoneReachNobody) {
    Manager().Initialize();
    // Destroyed before any frame is stepped, so the session's report is still waiting when its
    // receiver goes.
    Manager().GetNode().Destroy();
    Step(40);                          // past the session's report
    EXPECT_EQ(Messages().size(), 3u);  // the SDK's start-up messages only
    // Zero shows the report was used up, not left in the queue for a later listener.
    EXPECT_EQ(sdk::Attribution().PendingReports(), 0u);
}

}  // namespace
