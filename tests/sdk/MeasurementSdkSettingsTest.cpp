/*
 * Checks how the measurement SDK's settings are read from parsed JSON, from overrides at run time
 * and from the file in a host's assets folder. The thread through the tests is all or nothing:
 * input with one fault leaves the settings as they were, and the error names the field. Tests on
 * the shared fixture use its host and its log, while the file tests build a short-lived host over
 * a folder they write themselves. The defaults they lean on are both flags true, no deep link and
 * a delay of 0.5.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "host/runtime/Host.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sdk/MeasurementSdkSettings.h"
#include "tests/support/HostFixture.h"

namespace {

namespace fs = std::filesystem;

using MeasurementSdkSettingsTest = testing_support::HostFixture;

// Text that does not parse fails the test but still gives a default Json, because gtest's ASSERT
// macros cannot be used in a function that returns a value.
host::Json Parsed(const char* text) {
    auto json = host::Json::Parse(text);
    EXPECT_TRUE(json.has_value()) << text;
    return json.value_or(host::Json());
}

// The log is checked after the settings were asked for, so a complaint from reading them would be
// in it.
TEST_F(MeasurementSdkSettingsTest, TheShippedFileReadsCleanWithTheDocumentedValues) {
    const sdk::MeasurementSdkSettings& s = sdk::MeasurementSettings();
    EXPECT_TRUE(s.sessionSucceeds);
    EXPECT_TRUE(s.eventSucceeds);
    EXPECT_FALSE(s.deepLink.has_value());
    EXPECT_FLOAT_EQ(s.reportDelay, 0.5f);
    EXPECT_TRUE(Messages(static_cast<int>(host::LogLevel::Error)).empty());
}

TEST_F(MeasurementSdkSettingsTest, EachFaultNamesItsFieldAndChangesNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {R"([true])", "(top): expected an object"},
        {R"({"sessionSucceeds": "yes"})", "sessionSucceeds: expected true or false"},
        {R"({"eventSucceeds": 0})", "eventSucceeds: expected true or false"},
        {R"({"deepLink": 3})", "deepLink: expected null or a link"},
        {R"({"deepLink": ""})", "deepLink: expected null or a link"},
        {R"({"reportDelay": "1"})", "reportDelay: expected a number"},
        {R"({"reportDelay": -0.5})", "reportDelay: must be from 0 to 60"},
        {R"({"reportDelay": 1, "sessionSucceed": false})", "sessionSucceed: unknown field"},
        // A good field before a bad one is not taken either.
        {R"({"eventSucceeds": false, "reportDelay": 99})", "reportDelay: must be from 0 to 60"},
    };
    for (const auto& [text, expected] : cases) {
        // Fresh defaults for each case, so that a field taken before the fault was met would show:
        // with eventSucceeds false beside a delay of 99, eventSucceeds must still be true.
        sdk::MeasurementSdkSettings s;
        std::string error;
        EXPECT_FALSE(sdk::ReadMeasurementSettings(Parsed(text), s, error)) << text;
        EXPECT_EQ(error, expected) << text;
        EXPECT_TRUE(s.sessionSucceeds && s.eventSucceeds && !s.deepLink) << text;
        EXPECT_FLOAT_EQ(s.reportDelay, 0.5f) << text;
    }
}

// The overrides build on one another: each starts from what the one before left, not from the
// defaults.
TEST_F(MeasurementSdkSettingsTest, AnOverrideReplacesOnlyItsFieldsAndABadOneChangesNothing) {
    sdk::OverrideMeasurementSettings(Parsed(R"({"sessionSucceeds": false, "deepLink": "x://a"})"));
    EXPECT_FALSE(sdk::MeasurementSettings().sessionSucceeds);
    EXPECT_EQ(sdk::MeasurementSettings().deepLink, std::optional<std::string>("x://a"));
    EXPECT_TRUE(sdk::MeasurementSettings().eventSucceeds);

    // The null alone would clear the link, as the last override does, but the bad delay beside it
    // throws out the whole override.
    sdk::OverrideMeasurementSettings(Parsed(R"({"deepLink": null, "reportDelay": "soon"})"));
    EXPECT_EQ(sdk::MeasurementSettings().deepLink, std::optional<std::string>("x://a"));
    EXPECT_EQ(Messages(static_cast<int>(host::LogLevel::Error)),
              std::vector<std::string>{"Measurement SDK settings override: reportDelay: expected "
                                       "a number; nothing changed"});

    // A null clears the link, while a field left out keeps its value, as eventSucceeds did in the
    // first override.
    sdk::OverrideMeasurementSettings(Parsed(R"({"deepLink": null})"));
    EXPECT_FALSE(sdk::MeasurementSettings().deepLink.has_value());
}

// A host of its own over an assets folder holding only the settings file given (none: no file).
class SettingsFileTest : public ::testing::Test {
  protected:
    // Answers the error lines logged while a new host starts and reads its settings, and copies
    // those settings into `read`.
    std::vector<std::string> ErrorsReading(const std::optional<std::string>& content,
                                           sdk::MeasurementSdkSettings& read) {
        // A folder per test and process: ctest runs the tests of this file side by side, and
        // other builds' suites may run the same test at the same time.
        const fs::path root = fs::path(::testing::TempDir()) /
                              (std::string("measurement-settings-") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                               "-" + std::to_string(::getpid()));
        // Cases of one test share this folder, so it is emptied first; a file left from before
        // would spoil the case that needs none.
        fs::remove_all(root);
        fs::create_directories(root / "Config");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the host reads it.
        if (content) std::ofstream(root / "Config" / "MeasurementSdk.json") << *content;
        platform::HeadlessPlatform platform;
        // Declared before the host, which is destroyed first, so the listener's reference to it
        // stays good for the host's whole life.
        std::vector<std::string> errors;
        host::HostOptions options;
        options.assetsFolder = root;
        options.logListener = [&errors](const host::LogEntry& e) {
            if (e.level == host::LogLevel::Error) errors.push_back(e.message);
        };
        host::Host h(platform, options);
        read = sdk::MeasurementSettings();
        sdk::MeasurementSettings();  // read once: asking again says nothing more
        return errors;
    }
};

TEST_F(SettingsFileTest, AMissingUnreadableOrWrongFileIsOneLineNamingItAndTheDefaultsStay) {
    // Column 21 is where the cut-off literal starts: the brace, the quoted 15-letter name, the
    // colon and the space take columns 1 to 20.
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {std::nullopt,
         "Measurement SDK settings 'Config/MeasurementSdk.json' missing; defaults kept"},
        {std::string("{\"sessionSucceeds\": fals"),
         "Measurement SDK settings 'Config/MeasurementSdk.json' unreadable: line 1, column 21: "
         "invalid literal; defaults kept"},
        {std::string(R"({"sessionSucceeds": false, "reportDelay": [1]})"),
         "Measurement SDK settings 'Config/MeasurementSdk.json': reportDelay: expected a "
         "number; defaults kept"},
        {std::string(R"({"sessionSucceeds": false, "retries": 2})"),
         "Measurement SDK settings 'Config/MeasurementSdk.json': retries: unknown field; "
         "defaults kept"},
    };
    for (const auto& [content, expected] : cases) {
        sdk::MeasurementSdkSettings read;
        // Set against the default, so that the true expected below can only have come from the
        // settings read.
        read.sessionSucceeds = false;
        EXPECT_EQ(ErrorsReading(content, read), std::vector<std::string>{expected});
        EXPECT_TRUE(read.sessionSucceeds);
        EXPECT_FLOAT_EQ(read.reportDelay, 0.5f);
    }
}

// All four values differ from their defaults, so a field that was skipped would show.
TEST_F(SettingsFileTest, AGoodFileIsTakenAsItSays) {
    sdk::MeasurementSdkSettings read;
    EXPECT_TRUE(ErrorsReading(std::string(R"({"sessionSucceeds": false, "eventSucceeds": false,
        "deepLink": "concentric://daily", "reportDelay": 2})"),
                              read)
                    .empty());
    EXPECT_FALSE(read.sessionSucceeds);
    EXPECT_FALSE(read.eventSucceeds);
    EXPECT_EQ(read.deepLink, std::optional<std::string>("concentric://daily"));
    EXPECT_FLOAT_EQ(read.reportDelay, 2.0f);
}

}  // namespace
