/*
 * Steps the game from start-up and reads what the measurement SDKs left behind: two tests look in
 * the message log, the third in the scene dump. A setting that changes an outcome has to be in
 * place before the first frame, because start-up happens there. Reports follow some frames later,
 * so the tests step on before they look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/scene/SceneDump.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/MeasurementSdkSettings.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SceneJson.h"

namespace {

using Lines = std::vector<std::string>;

class MeasurementStartupTest : public testing_support::GameFixture {
  protected:
    // The `count` lines from the first that reads `first`; fewer when the log ends before.
    Lines From(const std::string& first, std::size_t count) const {
        const Lines all = Messages();
        // Matches a whole line, not a part of one. Without a match nothing is copied, so an empty
        // result means the line was never written, which the tests use to prove absence.
        auto at = std::find(all.begin(), all.end(), first);
        Lines out;
        for (; at != all.end() && out.size() < count; ++at) out.push_back(*at);
        return out;
    }
};

TEST_F(MeasurementStartupTest, TheGameStartReportsATrackedSessionAndAnOrganicInstall) {
    Step(1);
    EXPECT_TRUE(From("Session tracked successfully!", 1).empty());
    Step(40);
    // Four session lines and three attribution lines. Taking them as one run also proves that the
    // attribution follows the session report directly.
    const Lines lines = From("Session tracked successfully!", 7);
    ASSERT_EQ(lines.size(), 7u) << testing::PrintToString(Messages());
    EXPECT_EQ(lines[1], "Message: Session recorded on this device; nothing was sent");
    EXPECT_EQ(lines[2].rfind("Timestamp: ", 0), 0u);
    EXPECT_EQ(lines[3], R"(JsonResponse: {"recordedOnDevice":true,"sent":false})");
    EXPECT_EQ(Lines(lines.begin() + 4, lines.end()),
              (Lines{"Attribution changed!", "Tracker name: Organic", "Network: Organic"}));
    EXPECT_TRUE(From("Deferred deeplink reported!", 1).empty());
    // The SDK's own lines came first, from start-up.
    EXPECT_EQ(From("[AttributionSdk] info: Started in the sandbox environment: reports stay on "
                   "this device",
                   1)
                  .size(),
              1u);
}

TEST_F(MeasurementStartupTest, AFailedSessionStopsAfterWillRetryAndAttributesNothing) {
    // Comes before the first Step, so the session that starts with the game already sees it.
    sdk::OverrideMeasurementSettings(*host::Json::Parse(R"({"sessionSucceeds": false})"));
    Step(41);
    // A failed session writes four lines here; the fifth is whatever comes next in the log,
    // fetched to show that it is not a JsonResponse.
    const Lines lines = From("Session tracking failed!", 5);
    ASSERT_EQ(lines.size(), 5u) << testing::PrintToString(Messages());
    EXPECT_EQ(lines[1], "Message: Session failed (as the settings ask); nothing was sent");
    EXPECT_EQ(lines[2].rfind("Timestamp: ", 0), 0u);
    EXPECT_EQ(lines[3], "WillRetry: False");
    EXPECT_NE(lines[4].rfind("JsonResponse", 0), 0u);
    EXPECT_TRUE(From("Attribution changed!", 1).empty());
}

TEST_F(MeasurementStartupTest, AnalyticsSessionsFollowPauseAndResumeInTheSceneDump) {
    Step(1);  // start-up at clock 1/64
    // Together with the first frame this makes 64; sending the pause takes one more, hence 65/64 =
    // 1.015625, dumped as 1.016. Likewise 65 + 64 + 1 = 130, and 130/64 = 2.03125 gives 2.031. The
    // second session is still open, so its end is null.
    Step(63);
    SendApp(host::AppEvent::Pause);  // 65/64
    Step(64);
    SendApp(host::AppEvent::Resume);  // 130/64
    const host::Json node = testing_support::NodeIn(host::DumpScene(Host()), "AnalyticsSdk");
    EXPECT_EQ(node.Get("components").At(0).Dump(),
              R"({"kind":"AnalyticsSdkNode","sessionHandling":"automatic","sessionCount":2,)"
              R"("sessions":[{"start":0.016,"end":1.016},{"start":2.031,"end":null}]})");
}

}  // namespace
