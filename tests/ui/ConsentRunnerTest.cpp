/*
 * Checks the consent screen from outside the game's process: each step runs the runner on a script
 * and then looks at the files it left. RunOnData loads the scene dump and the preferences into two
 * members, and the helpers read those, so they describe the latest run unless a test puts another
 * dump in place. Runs within a test name the same data folder, which is how a second run stands
 * for a restart.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/data/Json.h"
#include "tests/support/RunnerFixture.h"

// The consent screen on first start, played through the runner with real taps, over runs that
// share one data folder.
namespace {

using testing_support::NodeIn;
using testing_support::TextOf;

const std::string kConsent = "UIRoot/TopCanvas/GDPRUI";

class ConsentRunnerTest : public testing_support::RunnerFixture {
  protected:
    // Runs `script` on the data folder, then dumps the scene and the preference file.
    void RunOnData(const std::string& script, const std::string& name,
                   const std::string& options = {}) {
        // The data folder is named before the script's own lines, and the dump comes after them,
        // so it shows the end state. A failed ASSERT leaves only this function; the calling test
        // goes on with the members as they were.
        ASSERT_EQ(
            Run("data data\n" + script + "dump scene " + name + "-scene.json\n", name, options), 0)
            << testing_support::ReadFile(dir / (name + ".err"));
        scene = ReadJson(name + "-scene.json");
        prefs = host::Json::Parse(testing_support::ReadFile(dir / "data" / "prefs.json"))
                    .value_or(host::Json());
    }
    // An integer is stored as an object with an "int" member; -1 means the key is missing, which a
    // stored 0 would not be.
    int Pref(const std::string& key) const {
        return static_cast<int>(prefs.Get(key).Get("int").AsInt(-1));
    }
    // The node must exist and be active, so a screen that is loaded but hidden counts as not
    // shown.
    bool ConsentShown() const {
        const host::Json node = NodeIn(scene, kConsent);
        return !node.IsNull() && node.Get("activeInHierarchy").AsBool();
    }
    // What the ad layer holds, as the scene dump shows it.
    bool ConsentGranted() const {
        const host::Json main = NodeIn(scene, "Main");
        for (const auto& c : main.Get("components").Elements()) {
            if (c.Get("kind").AsString() == "GameADManager")
                return c.Get("consentGranted").AsBool();
        }
        // A missing component fails the test, since a bare false would satisfy the checks that
        // expect no consent.
        ADD_FAILURE() << "no GameADManager in the scene dump";
        return false;
    }

    host::Json scene, prefs;
};

TEST_F(ConsentRunnerTest, AnAnswerOnTheFirstStartIsStoredAndTheScreenNeverComesBack) {
    struct Case {
        const char* button;
        int stored;
        bool granted;
    };
    const Case cases[] = {{"AcceptBtn", 1, true}, {"CancelBtn", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Makes the second case a first start too; the answer from the first case would otherwise
        // still be stored.
        std::filesystem::remove_all(dir / "data");
        // The dump in mid-script catches the screen before the tap; the one RunOnData adds shows
        // what the tap led to.
        RunOnData("frames 5\ndump scene shown.json\ntap /" + kConsent + "/Root/" + c.button +
                      "\nframes 2\n",
                  "first");
        // The helpers look at `scene`, so the end state is set aside while they are asked about
        // the earlier dump.
        const host::Json answered = scene;
        scene = ReadJson("shown.json");
        EXPECT_TRUE(ConsentShown());
        EXPECT_TRUE(NodeIn(scene, "UIRoot/BottomCanvas/MenuUI").Get("activeInHierarchy").AsBool());
        EXPECT_FALSE(ConsentGranted());

        scene = answered;
        EXPECT_TRUE(NodeIn(scene, kConsent).IsNull());  // destroyed
        EXPECT_EQ(ConsentGranted(), c.granted);
        EXPECT_EQ(Pref("GDPRConsent"), c.stored);
        EXPECT_EQ(Pref("_isOpenGDPR"), 1);

        // No tap this time: the consent state can come only from what the first run stored.
        RunOnData("frames 5\n", "again");
        EXPECT_TRUE(NodeIn(scene, kConsent).IsNull());
        EXPECT_EQ(ConsentGranted(), c.granted);
    }
}

// Having shown the screen and having an answer are two separate preferences; only the first is
// written here.
TEST_F(ConsentRunnerTest, LeavingWithoutAnAnswerIsNoConsentAndTheScreenIsNotShownAgain) {
    RunOnData("frames 5\nquit\n", "unanswered");
    EXPECT_EQ(Pref("_isOpenGDPR"), 1);
    EXPECT_EQ(Pref("GDPRConsent"), -1);  // never written

    RunOnData("frames 5\n", "next");
    EXPECT_TRUE(NodeIn(scene, kConsent).IsNull());
    EXPECT_FALSE(ConsentGranted());
}

TEST_F(ConsentRunnerTest, AChineseDeviceShowsTheChineseText) {
    RunOnData("frames 5\n", "chinese", "--language ChineseSimplified");
    EXPECT_EQ(TextOf(NodeIn(scene, kConsent + "/Root/Image/Title")),
              "\xE6\x82\xA8\xE7\x9A\x84\xE9\x9A\x90\xE7\xA7\x81");  // 您的隐私
    const std::string text = TextOf(NodeIn(scene, kConsent + "/Root/Scroll View/Viewport/Content"));
    // Only the start is compared: the first heading up to its line break.
    EXPECT_EQ(text.rfind("1.\xE4\xBF\xA1\xE6\x81\xAF\xE6\x94\xB6\xE9\x9B\x86\n", 0), 0u)
        << text;  // 1.信息收集
}

}  // namespace
