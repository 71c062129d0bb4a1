#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/data/Json.h"
#include "tests/support/RunnerFixture.h"

namespace testing_support {

inline const std::string kScreen = "UIRoot/MiddleCanvas/GameClassicModeUI";

// A saved board game, Classic unless told otherwise. Cells are written as rows of three-digit
// stacks (small, middle, big palette index), one row per `Row` of the cells, "..." where the
// board has no cell; pieces as three digits, "---" for a spent slot.
struct Game {
    std::vector<std::string> rows = {"000 000 000", "000 000 000", "000 000 000"};
    std::vector<std::string> tray = {"100", "020", "003"};
    int score = 0;
    int combo = 1;
    int best = 100;
    std::string bestKey = "ClassicMaxScore";
    // The stored "GameMode" and the word its board keys start with.
    int mode = 1;
    std::string word = "Classic";
    int colorMode = 0;  // 1: the colour-blind palette
    int undos = 3;
    int refreshes = 5;  // OneRing's free tray refreshes
    int dieCount = 0;   // revives taken in this game
    // Put aside in the menu: Classic is selected with no game, and this mode's game waits
    // under its word until the menu pages to it.
    bool parked = false;
};

// A Double board as the player sees it: five screen rows of five cells, top first, "..." off the
// diamond. The template gives each cell its screen row as `Column` and its screen column as
// `Row`, so the stored rows are the screen's columns.
inline std::vector<std::string> Diamond(const std::vector<std::string>& screen) {
    std::vector<std::string> rows(5);
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 5; ++r) rows[c] += (r ? " " : "") + screen[r].substr(c * 4, 3);
    }
    return rows;
}

inline Game DoubleGame(const std::vector<std::string>& screen = {
                           "... ... 000 ... ...", "... 000 000 000 ...", "000 000 000 000 000",
                           "... 000 000 000 ...", "... ... 000 ... ..."}) {
    Game game;
    game.mode = 2;
    game.word = "Double";
    game.bestKey = "DoubleMaxScore";
    game.best = 500;
    game.rows = Diamond(screen);
    return game;
}

inline Game OneRingGame() {
    Game game;
    game.mode = 3;
    game.word = "OneRing";
    game.bestKey = "OneMaxScore";
    game.best = 300;
    return game;
}

class ClassicRunnerFixture : public RunnerFixture {
  protected:
    void Save(const Game& game) {
        host::Json prefs = host::Json::MakeObject();
        const auto put = [&prefs](const std::string& key, int v) {
            host::Json entry = host::Json::MakeObject();
            entry.Set("int", v);
            prefs.Set(key, entry);
        };
        const std::string running = game.parked ? game.word + "_" : "";
        put("GameMode", game.parked ? 1 : game.mode);
        put("GamePlayerState", game.parked ? 1 : 3);
        put(running + "GamePlayerState", 3);
        put(running + "CurrentScore", game.score);
        put(running + "CurrentCombo", game.combo);
        put(running + "BackSpaceCount", game.undos);
        put(running + "DieCount", game.dieCount);
        put(running + "RecoveryCount", game.refreshes);
        put(game.bestKey, game.best);
        put("_isOpenGDPR", 1);
        put("ColorMode", game.colorMode);
        for (std::size_t row = 0; row < game.rows.size(); ++row) {
            for (std::size_t col = 0; col * 4 < game.rows[row].size(); ++col) {
                const std::string cell = game.rows[row].substr(col * 4, 3);
                if (cell == "...") continue;
                for (int k = 0; k < 3; ++k) {
                    put(game.word + "_ChessesItem_" + std::to_string(row) + "_" +
                            std::to_string(col) + "_Rings" + std::to_string(k),
                        cell[k] - '0');
                }
            }
        }
        for (int i = 0; i < 3; ++i) {
            const std::string& piece = game.tray[i];
            const std::string prefix = game.word + "_DragBlock_" + std::to_string(i) + "_";
            put(prefix + "used", piece == "---" ? 1 : 0);
            for (int k = 0; k < 3; ++k) {
                put(prefix + "Rings" + std::to_string(k), piece == "---" ? 0 : piece[k] - '0');
            }
        }
        std::filesystem::create_directories(dir / "data");
        std::ofstream(dir / "data" / "prefs.json") << prefs.Dump(2);
    }

    // Script lines that drag tray piece `piece` onto the cell at (column, row): the piece floats
    // 120 units above the finger.
    // `tray` is the tray's node path.
    static std::string Drag(int piece, int column, int row,
                            const std::string& tray = kScreen + "/BlockObj") {
        return DragTo(piece, (column - 1) * 170.0f, 10 - (row - 1) * 170.0f, tray);
    }
    static std::string DragTo(int piece, float x, float y,
                              const std::string& tray = kScreen + "/BlockObj") {
        const std::string fx = std::to_string(x), fy = std::to_string(y - 120);
        return "down /" + tray + "/Block" + std::to_string(piece) + "\nframes 6\n" + "move " + fx +
               " " + std::to_string(y - 160) + "\nmove " + fx + " " + fy + "\nframes 2\nup " + fx +
               " " + fy + "\n";
    }

    // The same drag with no frames to spare: four frames from press to release.
    static std::string QuickDrag(int piece, int column, int row) {
        const float x = (column - 1) * 170.0f, y = 10 - (row - 1) * 170.0f;
        const std::string fx = std::to_string(x), fy = std::to_string(y - 120);
        return "down /" + kScreen + "/BlockObj/Block" + std::to_string(piece) + "\nmove " + fx +
               " " + std::to_string(y - 160) + "\nmove " + fx + " " + fy + "\nup " + fx + " " + fy +
               "\n";
    }

    // Plays `moves` on the saved `game`, then waits `seconds`, pauses (the save) and dumps.
    void Play(const Game& game, const std::string& moves, double seconds = 3,
              const std::string& name = "play") {
        Save(game);
        const std::string script = "data data\nframes 40\n" + moves + "seconds " +
                                   std::to_string(seconds) + "\ndump scene " + name +
                                   "-scene.json\ndump audio " + name + "-audio.json\npause\n" +
                                   "dump prefs " + name + "-prefs.json\n";
        ASSERT_EQ(Run(script, name), 0) << ReadFile(dir / (name + ".err"));
        scene = ReadJson(name + "-scene.json");
        prefs = ReadJson(name + "-prefs.json");
        audio = ReadJson(name + "-audio.json");
    }

    int Pref(const std::string& key) const {
        return static_cast<int>(prefs.Get(key).Get("int").AsInt(-1));
    }
    std::string CellRings(int column, int row, const std::string& word = "Classic") const {
        std::string out;
        for (int k = 0; k < 3; ++k) {
            out += std::to_string(Pref(word + "_ChessesItem_" + std::to_string(row) + "_" +
                                       std::to_string(column) + "_Rings" + std::to_string(k)));
        }
        return out;
    }
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& r : audio.Elements()) n += r.Get("clip").AsString() == clip;
        return n;
    }
    double FirstPlay(const std::string& clip) const {
        for (const auto& r : audio.Elements()) {
            if (r.Get("clip").AsString() == clip) return r.Get("start").AsNumber();
        }
        return -1;
    }
    host::Json Node(const std::string& path) const { return NodeIn(scene, kScreen + "/" + path); }

    host::Json scene, prefs, audio;
};

}  // namespace testing_support
