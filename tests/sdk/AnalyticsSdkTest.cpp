/*
 * Checks how sessions are recorded from app events and from explicit start and end calls. App
 * sends one event through a 0.25 s frame, the SDK stamps the clock as it stands in that frame, and
 * Dumped reads the result back from the scene dump as exact JSON text. The two tests differ in
 * whether pause, resume and quit may open or end a session.
 */
#include <gtest/gtest.h>

#include "host/scene/SceneDump.h"
#include "sdk/AnalyticsSdk.h"
#include "tests/support/HostFixture.h"
#include "tests/support/SceneJson.h"

namespace {

class AnalyticsSdkTest : public testing_support::HostFixture {
  protected:
    void App(host::AppEvent e) {
        host::FrameInput in;
        // Quarter and half seconds are exact in binary, so the sums can be compared without a
        // tolerance.
        in.deltaTime = 0.25f;
        in.appEvents = {e};
        StepInput(in);
    }
    // The sessions as a scene dump shows them on the SDK's node.
    std::string Dumped() {
        const host::Json node = testing_support::NodeIn(host::DumpScene(Host()), "AnalyticsSdk");
        return node.Get("components").At(0).Dump();
    }
};

TEST_F(AnalyticsSdkTest, AutomaticHandlingRecordsASessionPerStretchInFront) {
    Step(1, 0.5f);
    sdk::Analytics().Initialize();
    sdk::Analytics().Initialize();  // a second call starts nothing more
    App(host::AppEvent::Pause);     // clock 0.75
    App(host::AppEvent::Pause);     // a pause while paused ends nothing more
    // The clock runs on while paused: 0.75, 0.25 for the second pause, 1.0 here and 0.25 for the
    // resume frame make 2.25.
    Step(4, 0.25f);
    App(host::AppEvent::Resume);  // 2.25
    App(host::AppEvent::Resume);  // nor does a resume start a second session
    Step(2, 0.5f);
    EXPECT_EQ(Dumped(), R"({"kind":"AnalyticsSdkNode","sessionHandling":"automatic",)"
                        R"("sessionCount":2,"sessions":[{"start":0.5,"end":0.75},)"
                        R"({"start":2.25,"end":null}]})");
    App(host::AppEvent::Quit);  // 3.75
    ASSERT_EQ(sdk::Analytics().Sessions().size(), 2u);
    EXPECT_EQ(sdk::Analytics().Sessions().back().end, std::optional<double>(3.75));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(AnalyticsSdkTest, ManualHandlingRecordsOnlyWhatTheAppStartsAndEnds) {
    sdk::Analytics().StartSession();  // before initialisation
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "AnalyticsSdk: StartSession ignored: the SDK is not initialised"});
    // Set before Initialize, so that no session opens by itself.
    sdk::Analytics().SetManualSessionHandling(true);
    sdk::Analytics().Initialize();
    App(host::AppEvent::Pause);
    App(host::AppEvent::Resume);
    EXPECT_TRUE(sdk::Analytics().Sessions().empty());
    sdk::Analytics().StartSession();  // 0.5
    sdk::Analytics().StartSession();
    App(host::AppEvent::Pause);
    sdk::Analytics().EndSession();  // 0.75
    sdk::Analytics().EndSession();
    // The session ended at 0.75, so quitting at 1.0 must not move its end.
    App(host::AppEvent::Quit);
    EXPECT_EQ(Dumped(), R"({"kind":"AnalyticsSdkNode","sessionHandling":"manual",)"
                        R"("sessionCount":1,"sessions":[{"start":0.5,"end":0.75}]})");
}

}  // namespace
