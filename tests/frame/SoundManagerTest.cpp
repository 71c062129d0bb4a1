#include <gtest/gtest.h>

#include "frame/Main.h"
#include "frame/SoundManager.h"
#include "tests/support/HostFixture.h"

namespace {

class SoundManagerTest : public testing_support::HostFixture {
  protected:
    void SetUp() override {
        HostFixture::SetUp();
        Scene().CreateRoot("Main");
        S().Initialize();
    }
    SoundManager& S() { return *SoundManager::Instance(); }
    const std::vector<platform::AudioRecord>& Heard() { return Platform().AudioRecords(); }
    int CountOf(const std::string& clip) {
        int n = 0;
        for (const auto& r : Heard()) n += r.clip == clip;
        return n;
    }
};

TEST_F(SoundManagerTest, SameClipWithinATenthOfASecondIsHeardOnce) {
    const std::pair<float, int> cases[] = {{0.05f, 1}, {0.15f, 2}};
    for (const auto& [gap, heard] : cases) {
        StartHost();
        Scene().CreateRoot("Main");
        S().Initialize();
        Step(1, 0.25f);
        S().PlayerSound("Break_Ring", 0.8f);
        Step(1, gap);
        S().PlayerSound("Break_Ring", 0.8f);
        EXPECT_EQ(CountOf("Break_Ring"), heard) << "gap " << gap;
    }
    EXPECT_FLOAT_EQ(Heard()[0].volume, 0.8f);  // the caller's volume, unscaled
    EXPECT_FALSE(Heard()[0].loop);
}

TEST_F(SoundManagerTest, FourthEffectInOneFrameGrowsThePoolByFour) {
    EXPECT_EQ(S().IdleSources(), 3u);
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
    EXPECT_FLOAT_EQ(Host().Prefs().GetFloat("LOCAL_KEY_MUSIC", -1), 0);
    Step(8);  // 0.125 s: past the 0.1 s fade-out
    EXPECT_TRUE(Platform().PlayingVoices().empty());
    S().PlayerSound("Boom", 0.8f);
    S().PlayerBG("GameBgm");  // remembered, not played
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
    EXPECT_NEAR(changes.back().second, (changes.back().first - start) / 0.1, 1e-3);
    Step(4);
    EXPECT_FLOAT_EQ(Platform().PlayingVoices()[0].volumeChanges.back().second, 1.0f);
}

TEST_F(SoundManagerTest, StoppingATrackThatIsNotPlayingChangesNothing) {
    S().PlayerBG("StartBgm");
    S().PlayerBG("StartBgm");  // not started twice
    EXPECT_EQ(Heard().size(), 1u);
    EXPECT_FALSE(S().StopMusic("GameBgm"));
    EXPECT_TRUE(S().StopMusic("StartBgm"));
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
    Step(16);
    EXPECT_EQ(Heard().size(), 2u);
    EXPECT_TRUE(Platform().PlayingVoices().empty());
}

TEST_F(SoundManagerTest, TheSwitchIsRememberedAcrossRuns) {
    EXPECT_FALSE(S().IsMute());  // a first run without the key has sound on
    Host().Prefs().SetFloat("LOCAL_KEY_MUSIC", 0);
    Scene().Find("/Main/SoundManager")->Destroy();
    Step();
    S().Initialize();
    EXPECT_TRUE(S().IsMute());
}

}  // namespace
