#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/Json.h"
#include "tests/support/RunnerFixture.h"

namespace testing_support {

inline const std::string kScreen = "UIRoot/MiddleCanvas/GameClassicModeUI";

// A saved Classic game. Cells are written as rows of three-digit stacks (small, middle, big
// palette index), rows top first; pieces as three digits, "---" for a spent slot.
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
};

class ClassicRunnerFixture : public RunnerFixture {
  protected:
    void Save(const Game& game) {
        host::Json prefs = host::Json::MakeObject();
        const auto put = [&prefs](const std::string& key, int v) {
            host::Json entry = host::Json::MakeObject();
            entry.Set("int", v);
            prefs.Set(key, entry);
        };
        put("GameMode", game.mode);
        put("GamePlayerState", 3);
        put("CurrentScore", game.score);
        put("CurrentCombo", game.combo);
        put("BackSpaceCount", game.undos);
        put("DieCount", game.dieCount);
        put(game.bestKey, game.best);
        put("RecoveryCount", game.refreshes);
        put("_isOpenGDPR", 1);
        put("ColorMode", game.colorMode);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const std::string cell = game.rows[row].substr(col * 4, 3);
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
