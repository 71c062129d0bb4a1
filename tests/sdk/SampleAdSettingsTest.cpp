/*
 * Checks the settings of the simulated ads: their defaults, the file they are read from, and
 * overrides made while a host runs. Fields are judged one by one: a bad field gets a log line and
 * keeps the value it had, and the good fields beside it are still taken. HostWithFile swaps the
 * fixture's host for one over a temporary folder, and ExpectDefaults compares a result with
 * default-built settings. Overrides end with their host, so a new host is back at the defaults.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "host/runtime/Host.h"
#include "sdk/SampleAdSettings.h"
#include "tests/support/MediationFixture.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// The fields are compared one at a time, so a field added to the settings needs a line here or its
// default goes unchecked.
void ExpectDefaults(const sdk::SampleAdSettings& s) {
    const sdk::SampleAdSettings d;
    EXPECT_EQ(s.fillRate, d.fillRate);
    EXPECT_EQ(s.loadDelay, d.loadDelay);
    EXPECT_EQ(s.loadFailureRate, d.loadFailureRate);
    EXPECT_EQ(s.showFailureRate, d.showFailureRate);
    EXPECT_EQ(s.expireAfter, d.expireAfter);
    EXPECT_EQ(s.video, d.video);
    EXPECT_EQ(s.interstitial, d.interstitial);
    EXPECT_EQ(s.videoSeconds, d.videoSeconds);
    EXPECT_EQ(s.interstitialCloseDelay, d.interstitialCloseDelay);
    EXPECT_EQ(s.bannerHeight, d.bannerHeight);
    EXPECT_EQ(s.consentDialog, d.consentDialog);
    EXPECT_EQ(s.initDelay, d.initDelay);
}

class SampleAdSettingsTest : public testing_support::MediationFixture {
  protected:
    void TearDown() override {
        MediationFixture::TearDown();
        // The path is empty in a test that did not call HostWithFile, and then there is nothing to
        // remove.
        if (!folder.empty()) fs::remove_all(folder);
    }

    // A host whose assets folder holds only this settings file (none when `text` is null).
    void HostWithFile(const char* text) {
        // The process id keeps test processes that run side by side out of each other's folder.
        folder =
            fs::temp_directory_path() / ("concentric-ad-settings-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "Config");
        if (text) std::ofstream(folder / "Config/AdsSdk.json") << text;
        // The host was built on a reference to the platform, so it has to go before the platform
        // is replaced.
        host_.reset();
        platform_ = std::make_unique<platform::HeadlessPlatform>();
        host::HostOptions options;
        options.assetsFolder = folder;
        options.logListener = [this](const host::LogEntry& e) { logLines_.push_back(e); };
        // Cleared after the old host is gone and before the new one is built, so Messages holds
        // what the new one logs from its construction on.
        logLines_.clear();
        host_ = std::make_unique<host::Host>(*platform_, options);
    }

    fs::path folder;
};

TEST_F(SampleAdSettingsTest, TheShippedFileHoldsTheDefaults) {
    ExpectDefaults(sdk::ReadSampleAdSettings(Host()));
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(SampleAdSettingsTest, EachFaultOfTheFileIsOneLineAndKeepsTheDefaultOfWhatWasWrong) {
    // `line` is the start of the expected message and need not be all of it. The cut-off file has
    // 13 characters, so its fault is at column 14, and the parser's wording after that is left
    // open.
    struct Case {
        const char* file;  // null: no file
        const char* line;
    } cases[] = {
        {nullptr, "Config/AdsSdk.json: missing, so the defaults are used"},
        {"{\"fillRate\": ", "Config/AdsSdk.json: line 1, column 14: "},
        {"[1, 2]", "Config/AdsSdk.json: expected an object, so the defaults are used"},
        {R"({"fillRate": "high", "loadDelay": 3})",
         "Config/AdsSdk.json: fillRate: expected a number, so it keeps its default"},
        {R"({"showFailureRate": 2, "loadDelay": 3})",
         "Config/AdsSdk.json: showFailureRate: must be from 0 to 1, so it keeps its default"},
        {R"({"video": "watch", "loadDelay": 3})",
         "Config/AdsSdk.json: video: expected one of player, reward, skip, fail, so it keeps its "
         "default"},
        {R"({"consentDialog": 1, "loadDelay": 3})",
         "Config/AdsSdk.json: consentDialog: expected true or false, so it keeps its default"},
        {R"({"colour": "red", "loadDelay": 3})",
         "Config/AdsSdk.json: colour: unknown field, so it keeps its default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        HostWithFile(c.file);
        sdk::SampleAdSettings s = sdk::ReadSampleAdSettings(Host());
        const auto errors = Messages(static_cast<int>(host::LogLevel::Error));
        // Asserted, because the next check indexes the first message.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind(c.line, 0), 0u) << errors[0];
        // The good fields next to a bad one still count.
        const bool partly = c.file && std::string(c.file).find("loadDelay") != std::string::npos;
        // A file with a loadDelay of 3 beside its fault must give 3. A file that is missing, cut
        // off or not an object gives the default of 1.5.
        EXPECT_EQ(s.loadDelay, partly ? 3 : 1.5f);
        // Put back to its default, so one call can check that the other fields, the faulty one
        // included, kept theirs.
        s.loadDelay = 1.5f;
        ExpectDefaults(s);
    }
}

TEST_F(SampleAdSettingsTest, TheOverrideWinsOverTheFileReachesARunningSdkAndEndsWithTheHost) {
    sdk::OverrideSampleAdSetting("video", "skip");
    // Values come as text here, and the field decides how they are read: "0.25" becomes a number
    // for fillRate.
    sdk::OverrideSampleAdSetting("fillRate", "0.25");
    // The JSON is already parsed; the name beside it is a label that starts the log lines about
    // it.
    sdk::OverrideSampleAdSettings(*host::Json::Parse(R"({"consentDialog": true})"), "ads.json");
    EXPECT_THAT(Messages(), IsEmpty());
    sdk::SimulatedMediationSdk& running = *sdk::SimulatedMediation();
    EXPECT_EQ(running.Settings().video, "skip");
    EXPECT_EQ(running.Settings().fillRate, 0.25f);
    EXPECT_TRUE(running.Settings().consentDialog);

    // A bad value is refused with its line; the value before it stays.
    sdk::OverrideSampleAdSetting("fillRate", "lots");
    // speed is refused, while videoSeconds in the same object still reaches the running SDK.
    sdk::OverrideSampleAdSettings(*host::Json::Parse(R"({"speed": 2, "videoSeconds": 9})"),
                                  "ads.json");
    EXPECT_THAT(Messages(static_cast<int>(host::LogLevel::Error)),
                ElementsAre("ad setting fillRate: fillRate: expected a number, so it is ignored",
                            "ads.json: speed: unknown field, so it is ignored"));
    EXPECT_EQ(running.Settings().fillRate, 0.25f);
    EXPECT_EQ(running.Settings().videoSeconds, 9);

    // `running` belongs to the host that ends here, so the SDK is asked for again below.
    StartHost();
    ExpectDefaults(sdk::ReadSampleAdSettings(Host()));
    ExpectDefaults(sdk::SimulatedMediation()->Settings());
}

}  // namespace
