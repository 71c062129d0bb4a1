// Power cuts during saves, and the start after each (PowerCut.h).
#include "tests/reliability/PowerCut.h"

#include <optional>
#include <random>

#include "host/data/PreferenceStore.h"
#include "modes/BoardModeUI.h"
#include "sdk/SampleAdSettings.h"
#include "tests/reliability/BoardMoves.h"
#include "tests/reliability/FaultyFiles.h"

namespace reliability {

namespace {

const std::filesystem::path kFolder = "/powercut";
const std::filesystem::path kFile = kFolder / "prefs.json";
// Writes and syncs of one save: the backup's copy and the new file, each written and synced,
// and the folder synced.
constexpr int kCallsPerSave = 5;

// A file's text as the store writes it, so that files of any layout compare by their values.
std::string Canonical(const std::string& text) {
    const std::optional<host::Json> root = host::Json::Parse(text);
    return root ? root->Dump(2) + "\n" : "(not JSON) " + text;
}

// Checks the store the next start loaded against the saves made. `start` is the file there was
// before the first save.
void Judge(const FaultyFiles& files, const host::PreferenceStore& loaded, const std::string& start,
           int round, PowerCutFigures& figures) {
    // Each save as it was written to the main file, straight or through its temporary file.
    std::vector<std::string> saves{Canonical(start)};
    size_t last = 0;  // the last synced save's place in `saves`
    int synced = 0;
    for (const FaultyFiles::Event& event : files.History()) {
        if (event.name != kFile.string() && event.name != kFile.string() + ".tmp") continue;
        if (!event.sync) {
            saves.push_back(Canonical(event.bytes));
        } else if (saves.back() == Canonical(event.bytes)) {
            last = saves.size() - 1;
            ++synced;
        }
    }
    const std::string got = loaded.ToJson().Dump(2) + "\n";
    size_t found = saves.size();
    for (size_t i = saves.size(); i-- > 0 && found == saves.size();) {
        if (saves[i] == got) found = i;
    }
    if (found == last) {
        ++(last == 0 ? figures.startFile : figures.lastSave);
    } else if (found + 1 == last) {
        ++figures.saveBefore;
    } else if (found > last && found < saves.size()) {
        ++figures.laterSave;
    } else {
        figures.failures.push_back(
            "round " + std::to_string(round) + ": after " + std::to_string(synced) +
            " synced saves the start brought back " + got + "instead of " +
            (last == 0 ? "the start file " : "the last synced save ") + saves[last]);
    }
}

void StoreRound(uint64_t seed, int round, PowerCutFigures& figures) {
    std::mt19937_64 random(seed);
    FaultyFiles files(random());
    host::Log log;
    const std::string start = "{\"Save\": {\"int\": 0}}";
    files.Put(kFile, start);
    const int saves = 1 + static_cast<int>(random() % 6);
    files.CutPowerAt(1 + static_cast<int>(random() % (saves * kCallsPerSave)));
    {
        host::PreferenceStore store(log, kFile, {}, files);
        for (int i = 1; i <= saves && !files.PowerIsOff(); ++i) {
            store.SetInt("Save", i);
            // Sizes from a few bytes to several blocks, so that cuts fall inside and between them.
            store.SetString("Padding", std::string(random() % 3000, static_cast<char>('a' + i)));
            store.Save();
        }
    }
    figures.cuts += files.PowerIsOff() ? 1 : 0;
    files.Reboot();
    const host::PreferenceStore loaded(log, kFile, {}, files);
    Judge(files, loaded, start, round, figures);
}

// Plays Classic, pausing after each move as a player leaving the app does (the game saves on
// pause), until the power goes or the moves run out.
void GameRound(uint64_t seed, int round, PowerCutFigures& figures) {
    std::mt19937_64 random(seed);
    FaultyFiles files(random());
    const std::string start = "{\"_isOpenGDPR\": {\"int\": 1}}";
    files.Put(kFile, start);
    const int moves = 1 + static_cast<int>(random() % 8);
    {
        GameDriver game(seed, kFolder, false, {}, &files);
        // No ad ever fills: an interstitial on pause would take the screen from the board.
        sdk::OverrideSampleAdSetting("fillRate", "0");
        game.Frames(2);
        std::string error;
        if (!game.StartGameInMode("classic", error)) {
            figures.failures.push_back("round " + std::to_string(round) + ": " + error);
            return;
        }
        game.Frames(60);
        files.CutPowerAt(1 + static_cast<int>(random() % (moves * kCallsPerSave)));
        for (int played = 0, turns = 0; played < moves && turns < 200 && !files.PowerIsOff();
             ++turns) {
            BoardModeUI* board = game.Board();
            if (!board) break;
            if (const host::Node* popup = game.Popup()) {
                if (!game.TapButtonIn(*popup, random())) game.Frames(10);
                game.Frames(30);
                continue;
            }
            if (board->CheckGameOver()) {
                board->ResetGameConfirmed();
                game.Frames(60);
                continue;
            }
            if (!PlayAMove(game, *board, random)) continue;
            ++played;
            game.App(host::AppEvent::Pause);
            game.Frames(1);
            game.App(host::AppEvent::Resume);
            game.Frames(1);
        }
    }
    figures.cuts += files.PowerIsOff() ? 1 : 0;
    files.Reboot();
    GameDriver next(seed + 1, kFolder, false, {}, &files);
    Judge(files, next.Host().Prefs(), start, round, figures);
    next.Frames(2);  // the start goes on to its first frames
}

}  // namespace

PowerCutFigures RunPowerCuts(uint64_t seed, int rounds, int gameEvery) {
    PowerCutFigures figures;
    std::mt19937_64 seeds(seed);
    for (int round = 0; round < rounds; ++round) {
        const bool game = gameEvery > 0 && round % gameEvery == 0;
        (game ? GameRound : StoreRound)(seeds(), round, figures);
        ++figures.rounds;
        figures.gameRounds += game ? 1 : 0;
    }
    return figures;
}

}  // namespace reliability
