/*
 * Plays effects and music through a hosted scene and judges the result by what reached the
 * platform's audio: the records of clips started and the voices still sounding. Time moves only
 * when a test steps frames, so gaps, fades and the return of sources to the pool can be placed
 * exactly. The default step is 1/64 s. The manager hangs under the "Main" node, so that root is
 * created first, then the manager is initialised, and a case that starts a new host repeats both
 * steps.
 */
#include <gtest/gtest.h>

#include "frame/Main.h"
#include "frame/SoundManager.h"
#include "tests/support/HostFixture.h"

namespace {

class SoundManagerTest : public testing_support::HostFixture {
  protected:
    // The root has to exist before S() is used: the component singleton answers null without
    // "Main", and S() dereferences the answer at once.
    void SetUp() override {
        HostFixture::SetUp();
        Scene().CreateRoot("Main");
        S().Initialize();
    }
    SoundManager& S() { return *SoundManager::Instance(); }
    const std::vector<platform::AudioRecord>& Heard() { return Platform().AudioRecords(); }
    int CountOf(const std::string& clip) {
        int n = 0;
        // Each comparison adds 0 or 1. The records keep clips that have ended, so this counts
        // starts, not voices now playing.
        for (const auto& r : Heard()) n += r.clip == clip;
        return n;
    }
};

TEST_F(SoundManagerTest, SameClipWithinATenthOfASecondIsHeardOnce) {
    const std::pair<float, int> cases[] = {{0.05f, 1}, {0.15f, 2}};
    for (const auto& [gap, heard] : cases) {
        // A new host per case keeps the starts of the 0.05 s case out of the count for the 0.15 s
        // case.
        StartHost();
        Scene().CreateRoot("Main");
        S().Initialize();
        Step(1, 0.25f);
        S().PlayerSound("Break_Ring", 0.8f);
        Step(1, gap);
        S().PlayerSound("Break_Ring", 0.8f);
        EXPECT_EQ(CountOf("Break_Ring"), heard) << "gap " << gap;
    }
    // These records belong to the last host started, the one of the 0.15 s case.
    EXPECT_FLOAT_EQ(Heard()[0].volume, 0.8f);  // the caller's volume, unscaled
    EXPECT_FALSE(Heard()[0].loop);
}

TEST_F(SoundManagerTest, FourthEffectInOneFrameGrowsThePoolByFour) {
    EXPECT_EQ(S().IdleSources(), 3u);
    // Four different names, so the limit on repeating one clip drops none of them although they
    // start in the same frame.
    for (const char* clip : {"Break_Ring", "Pickup_Ring", "GetScore", "Boom"}) {
        S().PlayerSound(clip, 0.8f);
    }
    EXPECT_EQ(Heard().size(), 4u);
    EXPECT_EQ(S().BusySources(), 4u);
    EXPECT_EQ(S().IdleSources(), 3u);  // 3 - 3 + 4 - 1
    EXPECT_NE(Scene().Find("/Main/SoundManager/audio3"), nullptr);

    // Sources go back a second after their clip ends.
    Step(5 * 64);
    EXPECT_EQ(S().BusySources(), 0u);
    // The pool keeps what it grew by: the first 3 sources and the 4 added ones are all idle again.
    EXPECT_EQ(S().IdleSources(), 7u);
    EXPECT_TRUE(Platform().PlayingVoices().empty());
}

TEST_F(SoundManagerTest, SwitchingOffSilencesAndOnResumesTheTrackWithAFadeIn) {
    S().PlayerBG("StartBgm");
    Step(4);
    ASSERT_EQ(Platform().PlayingVoices().size(), 1u);
    EXPECT_TRUE(Platform().PlayingVoices()[0].loop);

    S().SetMusicMute(true);
    EXPECT_TRUE(S().IsMute());
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_FLOAT_EQ(Host().Prefs().GetFloat("LOCAL_KEY_MUSIC", -1), 0);
    Step(8);  // 0.125 s: past the 0.1 s fade-out
    EXPECT_TRUE(Platform().PlayingVoices().empty());
    S().PlayerSound("Boom", 0.8f);
    S().PlayerBG("GameBgm");  // remembered, not played
    // Muted, neither call starts a voice. The effect is dropped for good, while the track replaces
    // StartBgm as the one to resume.
    EXPECT_TRUE(Platform().PlayingVoices().empty());

    S().SetMusicMute(false);
    EXPECT_FLOAT_EQ(Host().Prefs().GetFloat("LOCAL_KEY_MUSIC", -1), 1);
    const auto playing = Platform().PlayingVoices();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].clip, "GameBgm");
    const double start = playing[0].start;
    Step(3);  // 3/64 s into the 0.1 s fade-in: the volume climbs with time
    const auto changes = Platform().PlayingVoices()[0].volumeChanges;
    ASSERT_FALSE(changes.empty());
    // Each change is a pair of time and volume. The expected volume is worked out from the
    // change's own time, so it holds wherever in the frame the change was stamped: 0.04 s after
    // the start must give 0.4.
    EXPECT_NEAR(changes.back().second, (changes.back().first - start) / 0.1, 1e-3);
    // Seven frames in all make about 0.109 s, just past the end of the fade.
    Step(4);
    EXPECT_FLOAT_EQ(Platform().PlayingVoices()[0].volumeChanges.back().second, 1.0f);
}

TEST_F(SoundManagerTest, StoppingATrackThatIsNotPlayingChangesNothing) {
    S().PlayerBG("StartBgm");
    S().PlayerBG("StartBgm");  // not started twice
    EXPECT_EQ(Heard().size(), 1u);
    // A name other than the playing track is refused, and StartBgm goes on.
    EXPECT_FALSE(S().StopMusic("GameBgm"));
    EXPECT_TRUE(S().StopMusic("StartBgm"));
    // The track is forgotten at once, while its voice still needs the following frames to fade
    // out.
    EXPECT_TRUE(S().PlayingMusic().empty());
    Step(8);
    EXPECT_TRUE(Platform().PlayingVoices().empty());
}

TEST_F(SoundManagerTest, StopPlayStopWithinTheFadeLeavesNoVoicePlaying) {
    S().PlayerBG("StartBgm");
    Step(2);
    EXPECT_TRUE(S().StopMusic("StartBgm"));
    S().PlayerBG("StartBgm");  // while the first voice still fades out
    Step(1);
    EXPECT_TRUE(S().StopMusic("StartBgm"));
    // A quarter of a second outlasts both fades. Two starts were recorded, and the second stop has
    // to end the second voice as well as leave the first one ending.
    Step(16);
    EXPECT_EQ(Heard().size(), 2u);
    EXPECT_TRUE(Platform().PlayingVoices().empty());
}

TEST_F(SoundManagerTest, TheSwitchIsRememberedAcrossRuns) {
    EXPECT_FALSE(S().IsMute());  // a first run without the key has sound on
    Host().Prefs().SetFloat("LOCAL_KEY_MUSIC", 0);
    // The value was stored behind the manager's back, so only a new manager shows that it is read.
    // Destruction takes a frame, after which S() makes another one under "Main".
    Scene().Find("/Main/SoundManager")->Destroy();
    Step();
    S().Initialize();
    EXPECT_TRUE(S().IsMute());
}

// The switch comes from the saved file: another type or an odd value is read as the nearest
// sound setting with one line naming the key, never silently as the default.
TEST_F(SoundManagerTest, AStoredSwitchOfAnotherTypeOrRangeIsReadWithALine) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*store)(host::PreferenceStore&);
        bool mute;
        const char* said;  // part of the one line expected; none when nothing is wrong
    };
    const Case cases[] = {
        {"off as a float", [](host::PreferenceStore& p) { p.SetFloat("LOCAL_KEY_MUSIC", 0); }, true,
         nullptr},
        {"off as an int", [](host::PreferenceStore& p) { p.SetInt("LOCAL_KEY_MUSIC", 0); }, true,
         "holds the whole number 0"},
        {"a string", [](host::PreferenceStore& p) { p.SetString("LOCAL_KEY_MUSIC", "off"); }, false,
         "holds no number from 0 to 1; 1 is used"},
        {"below the range", [](host::PreferenceStore& p) { p.SetFloat("LOCAL_KEY_MUSIC", -3); },
         true, "= -3 is outside 0..1; 0 is used"},
        {"above the range", [](host::PreferenceStore& p) { p.SetFloat("LOCAL_KEY_MUSIC", 7); },
         false, "= 7 is outside 0..1; 1 is used"},
    };
    for (const Case& c : cases) {
        StartHost();
        // Stored before Initialize, which is when the switch is read.
        c.store(Host().Prefs());
        Scene().CreateRoot("Main");
        S().Initialize();
        EXPECT_EQ(S().IsMute(), c.mute) << c.name;
        std::vector<std::string> lines;
        for (const auto& m : Messages()) {
            // Filtering by key keeps unrelated log lines out of the count.
            if (m.find("LOCAL_KEY_MUSIC") != std::string::npos) lines.push_back(m);
        }
        if (!c.said) {
            EXPECT_TRUE(lines.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(c.said), std::string::npos) << c.name << ": " << lines[0];
    }
}

}  // namespace
