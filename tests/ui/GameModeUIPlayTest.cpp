#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "host/data/Json.h"
#include "tests/support/ClassicRunnerFixture.h"

// The mode-selection panel over a Classic game and over the menu, through the runner.
namespace {

using testing_support::Game;
using testing_support::kScreen;
using testing_support::NodeIn;

const std::string kPanel = "UIRoot/TopCanvas/GameModeUI";
// RingColor numbers for palette indices 0 to 8: the normal and the colour-blind palette.
const std::vector<int> kNormal = {0, 1, 2, 3, 4, 5, 12, 7, 8};
const std::vector<int> kColourBlind = {0, 9, 10, 5, 4, 11, 12, 13, 7};

class GameModeUIPlayTest : public testing_support::ClassicRunnerFixture {
  protected:
    // The sprite of every ring drawn on the board's cells and in the tray, by path.
    static std::map<std::string, std::string> RingSprites(const host::Json& scene) {
        std::map<std::string, std::string> out;
        for (const auto& holder : {std::string("Layout"), std::string("BlockObj")}) {
            const host::Json items = NodeIn(scene, kScreen + "/" + holder);
            for (const auto& item : items.Get("children").Elements()) {
                for (const auto& ring : item.Get("children").Elements()) {
                    const std::string name = ring.Get("name").AsString();
                    if (name.rfind("Index", 0) != 0) continue;
                    const host::Json& image = ring.Get("components").At(0);
                    const std::string sprite = image.Get("sprite").AsString();
                    if (!sprite.empty() && image.Get("color").AsString().substr(7) != "00") {
                        out[holder + "/" + item.Get("name").AsString() + "/" + name] = sprite;
                    }
                }
            }
        }
        return out;
    }
    // "color_R_S" for the ring of palette index `index` in slot S, in `palette`.
    static std::string Sprite(const std::vector<int>& palette, int index, int slot) {
        return "color_" + std::to_string(palette[index]) + "_" + std::to_string(slot);
    }
    // The palette index a sprite of the normal palette shows, and its slot.
    static std::pair<int, int> NormalIndexOf(const std::string& sprite) {
        int color = -1, slot = -1;
        std::sscanf(sprite.c_str(), "color_%d_%d", &color, &slot);
        for (int i = 1; i < 9; ++i) {
            if (kNormal[i] == color) return {i, slot};
        }
        return {-1, slot};
    }
    static bool Active(const host::Json& node) {
        return !node.IsNull() && node.Get("activeInHierarchy").AsBool();
    }
};

TEST_F(GameModeUIPlayTest, TheSwitchRecoloursTheWholeBoardAtOnceAndTheNextStartKeepsIt) {
    Game game;
    game.rows = {"100 020 003", "400 050 006", "700 080 000"};
    game.tray = {"100", "020", "013"};
    Save(game);
    // With the panel up, a drag over the tray reaches nothing below it.
    const std::string script =
        "data data\nframes 40\nshow GameModeUI\nframes 1\n"
        "dump scene before.json\n"
        "tap /" +
        kPanel +
        "/ToggleGroup/Colorblind\n"
        "dump scene after.json\n" +
        Drag(0, 2, 2) + "frames 30\npause\ndump prefs prefs.json\n";
    ASSERT_EQ(Run(script, "switch"), 0) << testing_support::ReadFile(dir / "switch.err");

    const auto before = RingSprites(ReadJson("before.json"));
    const auto after = RingSprites(ReadJson("after.json"));
    ASSERT_EQ(before.size(), 12u);  // eight on the board, four in the tray
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [path, sprite] : before) {
        const auto [index, slot] = NormalIndexOf(sprite);
        ASSERT_GT(index, 0) << path << " " << sprite;
        EXPECT_EQ(after.at(path), Sprite(kColourBlind, index, slot)) << path;
    }
    prefs = ReadJson("prefs.json");
    EXPECT_EQ(Pref("ColorMode"), 1);
    EXPECT_EQ(CellRings(2, 2), "000");

    ASSERT_EQ(
        Run("data data\nframes 40\nshow GameModeUI\nframes 1\ndump scene again.json\n", "again"), 0)
        << testing_support::ReadFile(dir / "again.err");
    const host::Json again = ReadJson("again.json");
    const host::Json toggle = NodeIn(again, kPanel + "/ToggleGroup/Colorblind");
    bool on = false;
    for (const auto& c : toggle.Get("components").Elements()) on |= c.Get("isOn").AsBool();
    EXPECT_TRUE(on);
    EXPECT_EQ(RingSprites(again), after);
}

TEST_F(GameModeUIPlayTest, TheBackKeyClosesThePanelInTheMenuAndInAGame) {
    host::Json prefs = host::Json::MakeObject();
    host::Json seen = host::Json::MakeObject();
    seen.Set("int", 1);
    prefs.Set("_isOpenGDPR", seen);
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.json") << prefs.Dump(2);
    ASSERT_EQ(Run("data data\nframes 5\nshow GameModeUI\nframes 1\nback\nframes 1\n"
                  "dump scene menu.json\n",
                  "menu"),
              0)
        << testing_support::ReadFile(dir / "menu.err");
    const host::Json menu = ReadJson("menu.json");
    EXPECT_FALSE(Active(NodeIn(menu, kPanel)));
    EXPECT_TRUE(Active(NodeIn(menu, "UIRoot/BottomCanvas/MenuUI")));
    // Closing the panel was all the press did: no exit box.
    EXPECT_FALSE(Active(NodeIn(menu, "UIRoot/TopCanvas/HintMessageBoxUI")));

    Save(Game());
    ASSERT_EQ(Run("data data\nframes 40\nshow GameModeUI\nframes 1\nback\nframes 1\n"
                  "dump scene game.json\n",
                  "game"),
              0)
        << testing_support::ReadFile(dir / "game.err");
    const host::Json inGame = ReadJson("game.json");
    EXPECT_FALSE(Active(NodeIn(inGame, kPanel)));
    EXPECT_TRUE(Active(NodeIn(inGame, "UIRoot/BottomCanvas/MenuUI")));  // and back to the menu
}

}  // namespace
