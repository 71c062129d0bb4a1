/*
 * Checks clip playback end to end: JSON clips are written into a temporary assets folder, played
 * by name on a small node tree, and the resulting node state is compared with values worked out by
 * hand. The fixture builds its own host over that folder and keeps the log, so failed loads can be
 * checked by their error text. Time moves only through Step, so a pose can be read at a chosen
 * instant. One test skips the files and gives parsed JSON straight to the clip reader.
 */
#include "host/motion/AnimationPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "host/scene/GroupOpacity.h"
#include "tests/support/HostFixture.h"

namespace host {
namespace {

// A quarter is exact in binary floating point, so repeated steps land precisely on key times such
// as 0.5 and 0.75. A step like 0.1 would drift and could miss the instant at which a key takes
// over.
constexpr float kQuarter = 0.25f;

// Paths are relative to the node that holds the player, and a track without a path drives that
// node itself: here alpha goes to the screen. The tracks begin and end at different times on
// purpose, so holding before the first key and after the last one is covered too.
constexpr const char* kOpenClip = R"({
  "length": 1,
  "tracks": [
    {"path": "Panel", "property": "anchoredPosition.x", "keys": [[0, -100], [0.5, 100]]},
    {"path": "Panel", "property": "scale.y", "keys": [[0, 0], [1, 2]]},
    {"property": "alpha", "keys": [[0.25, 0], [1, 1]]},
    {"path": "Panel/Star", "property": "active", "keys": [[0, false], [0.75, true]]}
  ]
})";

// A host whose assets folder is a fresh temporary one, for clips written by the test.
class AnimationPlayerTest : public testing_support::HostFixture {
  protected:
    // Builds the host here instead of calling the base SetUp, because the assets folder has to be
    // in the options when the host is made.
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The random suffix keeps repeated or parallel runs of the same test from sharing a
        // folder.
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("clips-" + test + "-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_ / "Animator");
        platform_ = std::make_unique<platform::HeadlessPlatform>();
        HostOptions options;
        options.assetsFolder = folder_;
        options.logListener = [this](const LogEntry& e) { logLines_.push_back(e); };
        host_ = std::make_unique<host::Host>(*platform_, options);

        screen_ = Scene().CreateRoot("Screen");
        screen_->AddComponent<GroupOpacity>();
        panel_ = screen_->CreateChild("Panel");
        star_ = panel_->CreateChild("Star");
        player_ = &screen_->AddComponent<AnimationPlayer>();
        WriteClip("Open", kOpenClip);
    }
    void TearDown() override {
        // The base teardown goes first, so the assets folder still exists while it runs.
        HostFixture::TearDown();
        std::error_code ec;
        // The error_code overload reports failure without throwing, so a folder that can't be
        // removed does not fail the test.
        std::filesystem::remove_all(folder_, ec);
    }
    void WriteClip(const std::string& name, const std::string& json) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a following Play reads it.
        std::ofstream(folder_ / "Animator" / (name + ".json")) << json;
    }
    // Gives the newest error message, or an empty string when none was logged.
    std::string LastError() const {
        const auto errors = Messages(static_cast<int>(LogLevel::Error));
        return errors.empty() ? "" : errors.back();
    }

    std::filesystem::path folder_;
    Node* screen_ = nullptr;
    Node* panel_ = nullptr;
    Node* star_ = nullptr;
    AnimationPlayer* player_ = nullptr;
};

TEST_F(AnimationPlayerTest, AClipMovesNodesBetweenKeysAtChosenInstants) {
    struct Pose {
        float time, x, scaleY, alpha;
        bool star;
    };
    // Worked values: x runs from -100 to 100 over half a second, so it is 0 at 0.25 and then holds
    // 100. Alpha starts at its 0.25 key, so at 0.5 it is 0.25 / 0.75 = 1/3. The star flips exactly
    // at its 0.75 key, with no blending.
    const Pose poses[] = {
        {0, -100, 0, 0, false},
        {0.25f, 0, 0.5f, 0, false},
        {0.5f, 100, 1, 1.0f / 3, false},
        {0.75f, 100, 1.5f, 2.0f / 3, true},
        {1, 100, 2, 1, true},
    };
    ASSERT_TRUE(player_->Play("Open"));
    for (const Pose& p : poses) {
        SCOPED_TRACE(p.time);
        // The first pose is read without a step, which shows that Play applies time 0 at once.
        if (p.time > 0) Step(1, kQuarter);
        EXPECT_FLOAT_EQ(panel_->AnchoredPosition().x, p.x);
        EXPECT_FLOAT_EQ(panel_->Scale().y, p.scaleY);
        EXPECT_FLOAT_EQ(screen_->GetComponent<GroupOpacity>()->Alpha(), p.alpha);
        EXPECT_EQ(star_->ActiveSelf(), p.star);
        // On reaching its length the clip counts as finished, yet its final pose has been applied.
        EXPECT_EQ(player_->IsPlaying("Open"), p.time < 1);
    }
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_TRUE(Messages(static_cast<int>(LogLevel::Error)).empty());
}

TEST_F(AnimationPlayerTest, ALoopingClipWrapsAroundAndPlaysOn) {
    WriteClip("Pulse", R"({"length": 0.5, "loop": true,
        "tracks": [{"path": "Panel", "property": "rotation", "keys": [[0, 0], [0.5, 50]]}]})");
    ASSERT_TRUE(player_->Play("Pulse"));
    // 0.75 s into a 0.5 s loop is 0.25 s into the second pass, halfway from 0 to 50.
    Step(3, kQuarter);
    EXPECT_FLOAT_EQ(panel_->Rotation(), 25);
    EXPECT_TRUE(player_->IsPlaying("Pulse"));
    EXPECT_FALSE(player_->IsPlaying("Open"));
}

TEST_F(AnimationPlayerTest, MissingOrFaultyClipsAreReportedByName) {
    ASSERT_TRUE(player_->Play("Open"));
    EXPECT_FALSE(player_->Play("Nope"));
    // A failed Play also ends the clip that was running before it.
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_NE(LastError().find("Animator/Nope"), std::string::npos) << LastError();

    WriteClip("Broken", R"({"length": 1, "tracks": [{"property": "colour", "keys": [[0, 1]]}]})");
    EXPECT_FALSE(player_->Play("Broken"));
    // The message joins the clip's name to the path of the faulty field, index included.
    EXPECT_NE(LastError().find("Animator/Broken: tracks[0].property"), std::string::npos)
        << LastError();

    // A track whose node is missing is reported; the others still play.
    WriteClip("Partial", R"({"length": 1, "tracks": [
        {"path": "Nowhere", "property": "scale.x", "keys": [[0, 3]]},
        {"path": "Panel", "property": "scale.x", "keys": [[0, 4]]}]})");
    EXPECT_TRUE(player_->Play("Partial"));
    EXPECT_NE(LastError().find("\"Nowhere\""), std::string::npos) << LastError();
    // The lone key at time 0 is applied by Play itself, so no step is needed.
    EXPECT_FLOAT_EQ(panel_->Scale().x, 4);
}

TEST_F(AnimationPlayerTest, ClipDocumentsAreCheckedFieldByField) {
    struct Case {
        const char* doc;
        const char* error;  // empty: the clip is good
    };
    const Case cases[] = {
        {R"({"tracks": []})", "length: must be a number above 0"},
        {R"({"length": 1, "tracks": [], "speed": 2})", "speed: unknown field"},
        {R"({"length": 1, "loop": "yes", "tracks": []})", "loop: must be true or false"},
        {R"({"length": 1, "tracks": [{"property": "alpha", "keys": []}]})", "tracks[0].keys:"},
        {R"({"length": 1, "tracks": [{"property": "alpha", "keys": [[0.5, 1], [0.25, 0]]}]})",
         "tracks[0].keys[1]: out of time order"},
        {R"({"length": 1, "tracks": [{"property": "alpha", "keys": [[2, 0]]}]})",
         "tracks[0].keys[0]: time outside 0..length"},
        {R"({"length": 1, "tracks": [{"property": "active", "keys": [[0, 1]]}]})",
         "tracks[0].keys[0]: value must be true or false"},
        {R"({"length": 1, "tracks": [{"property": "alpha", "keys": [[0, 0]], "ease": 1}]})",
         "tracks[0].ease: unknown field"},
        {R"({"length": 2, "loop": true, "tracks": [{"property": "alpha", "keys": [[0, 0]]}]})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        std::string error;
        // The parse result is dereferenced directly, so each document in the table must be
        // well-formed JSON; only the field checks are under test.
        const auto clip = ReadAnimationClip(*Json::Parse(c.doc), &error);
        EXPECT_EQ(clip.has_value(), *c.error == '\0');
        // Matched as a substring, so a table entry may give just the start of a message, as
        // "tracks[0].keys:" does.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(AnimationPlayerTest, PlayOnEnableStartsWhenTheNodeIsShown) {
    screen_->SetActive(false);
    // Set while the node is hidden, so that the activation below is what starts the clip.
    player_->playOnEnable = "Open";
    screen_->SetActive(true);
    EXPECT_TRUE(player_->IsPlaying("Open"));
    EXPECT_FLOAT_EQ(panel_->AnchoredPosition().x, -100);
}

}  // namespace
}  // namespace host
