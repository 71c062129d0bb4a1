#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "apps/desktop/DesktopSession.h"
#include "host/data/Json.h"
#include "host/scene/Scene.h"
#include "host/scene/SceneDump.h"
#include "tests/support/TestFiles.h"

// A desktop session driven by SDL's own events, recorded with --record and replayed by the
// headless runner: the same preference file, byte for byte, and the same scene.
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;

const char* const kTray = "/UIRoot/MiddleCanvas/GameClassicModeUI/BlockObj/";

class Session {
  public:
    explicit Session(DesktopSession& session) : session_(session) {}

    // Frames of uneven length, as a busy machine runs them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++count_;
            std::this_thread::sleep_for(std::chrono::milliseconds((count_ * 7) % 23));
            running_ = session_.Loop().Step(nullptr) && running_;
        }
    }
    host::Vec2 At(const std::string& path) {
        const host::Node* node = session_.Host().GetScene().Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node ? session_.Host().CanvasToScreen(node->WorldRect().Center()) : host::Vec2{};
    }
    host::Vec2 Canvas(float x, float y) { return session_.Host().CanvasToScreen({x, y}); }

    void Click(host::Vec2 at) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(at.y);
            SDL_PushEvent(&e);
            Frames(2);
        }
    }
    // A finger at screen pixels, which SDL reports as fractions of the window.
    void Finger(Uint32 type, host::Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 3;
        const host::Vec2 screen = session_.Host().ScreenSize();
        e.tfinger.x = at.x / screen.x;
        e.tfinger.y = at.y / screen.y;
        SDL_PushEvent(&e);
    }
    // Drags from `from` to `to` in a few moves; the finger stays down unless `drop`.
    void Drag(host::Vec2 from, host::Vec2 to, bool drop) {
        Finger(SDL_FINGERDOWN, from);
        Frames(6);
        for (int step = 1; step <= 5; ++step) {
            const float t = static_cast<float>(step) / 5.3f;
            Finger(SDL_FINGERMOTION, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Frames(1);
        }
        Finger(SDL_FINGERMOTION, to);
        Frames(2);
        if (!drop) return;
        Finger(SDL_FINGERUP, to);
        Frames(60);
    }
    void Escape() {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&e);
            Frames(2);
        }
    }
    void Quit() {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        Frames(1);
    }
    bool Running() const { return running_; }

  private:
    DesktopSession& session_;
    int count_ = 0;
    bool running_ = true;
};

int RunReplay(const fs::path& dir, const std::string& args) {
    const std::string command = "cd '" + dir.string() + "' && '" CONCENTRIC_RUNNER "' " + args +
                                " > replay.log 2> replay.err";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DesktopRecordTest, PushedEventsReplayHeadlessToTheSamePreferencesAndScene) {
    const fs::path dir =
        fs::temp_directory_path() / ("concentric-desktop-record-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "played");
    fs::create_directories(dir / "replayed");
    std::ofstream(dir / "played" / "prefs.json") << R"({"_isOpenGDPR":{"int":1}})";

    DesktopOptions options;
    options.shared.dataFolder = dir / "played";
    options.shared.seed = 3;
    options.shared.language = "Chinese";
    options.record = dir / "session.txt";
    DesktopWindow window;
    std::string error;
    ASSERT_TRUE(window.Open(420, 760, error)) << error;
    std::string playedScene;
    {
        DesktopSession session(options, window, CONCENTRIC_SOURCE_DIR "/assets",
                               DesktopLoop::Clock::now());
        ASSERT_TRUE(session.Good(error)) << error;
        Session play(session);
        play.Frames(5);
        play.Click(play.At("/UIRoot/BottomCanvas/MenuUI/MiddleObj/StartGameBtn"));
        play.Frames(60);
        play.Drag(play.At(std::string(kTray) + "Block0"), play.Canvas(0, -110), true);
        SDL_SetWindowSize(window.window, 500, 700);  // a player widens the window
        play.Frames(3);
        play.Escape();  // back to the menu: the game is kept
        play.Frames(60);
        play.Click(play.At("/UIRoot/BottomCanvas/MenuUI/MiddleObj/StartGameBtn"));
        play.Frames(60);
        // The next piece is still in the finger when the window closes.
        play.Drag(play.At(std::string(kTray) + "Block1"), play.Canvas(-170.3f, 60.7f), false);
        ASSERT_TRUE(play.Running());
        play.Quit();
        EXPECT_FALSE(play.Running());
        playedScene = host::DumpScene(session.Host()).Dump(2) + "\n";
    }
    window.Close();

    const std::string recording = ReadFile(dir / "session.txt");
    ASSERT_EQ(recording.rfind("recording 1\n", 0), 0u) << recording.substr(0, 200);
    EXPECT_NE(recording.find("\nwindow 500 700\n"), std::string::npos);
    // Nothing from outside the game: not the data folder, the user or the home folder.
    EXPECT_EQ(recording.find(dir.string()), std::string::npos);
    for (const char* variable : {"USER", "HOME"}) {
        const char* value = std::getenv(variable);
        if (value && std::string(value).size() > 1) {
            EXPECT_EQ(recording.find(value), std::string::npos) << variable;
        }
    }
    // The first drop landed, and the game was saved with it when the window closed.
    const std::string played = ReadFile(dir / "played" / "prefs.json");
    const auto savedGame = host::Json::Parse(played).value_or(host::Json());
    EXPECT_EQ(savedGame.Get("Classic_DragBlock_0_used").Get("int").AsInt(), 1)
        << played.substr(0, 300);

    std::ofstream(dir / "session.txt", std::ios::app)
        << "dump scene replayed.json\ndump prefs replayed-prefs.json\n";
    ASSERT_EQ(RunReplay(dir, "--data replayed session.txt"), 0) << ReadFile(dir / "replay.err");
    EXPECT_EQ(ReadFile(dir / "replayed" / "prefs.json"), played);
    EXPECT_TRUE(ReadFile(dir / "replayed.json") == playedScene)
        << "the replayed scene differs from the played one; both are in " << dir;
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
