// The game in a browser page: the page's script calls these each frame and for each input; the
// module never loops on its own (the browser owns the loop).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "apps/script/FrameLinks.h"
#include "apps/script/SessionRecorder.h"
#include "frame/Main.h"
#include "host/core/FileCalls.h"
#include "host/core/Log.h"
#include "host/runtime/Host.h"
#include "host/scene/SceneDump.h"
#include "platform/web/WebFrame.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebTextMeasurer.h"

namespace {

// The order of the members matters: links is built on platform and host on links, and they are
// destroyed in reverse, so neither outlives what it refers to.
struct WebGame {
    platform::WebPlatform platform;
    FrameLinks links{platform};  // what the game has of the platform
    host::Host host;
    platform::WebFrame frame;
    // Gathers the events that arrive between two frames; web_frame hands them over and empties it.
    host::FrameInput input;
    std::string start;
    std::optional<SessionRecorder> recorder;  // with ?record
    std::string recording;
    // Negative until the first frame has set it.
    double lastMs = -1;
    long long frames = 0;

    WebGame(const std::string& language, bool storageOk, host::HostOptions options)
        : platform(language, storageOk), host(links, std::move(options)) {}
};

std::unique_ptr<WebGame> g_game;
// Holds the text last returned to the page. web_recording and web_scene_dump share it, so the page
// must copy one result before it asks for the next.
std::string g_dump;

host::HostOptions Options(int width, int height, double seed) {
    host::HostOptions options;
    // A negative double has no defined conversion to an unsigned type, so it becomes 0; a fraction
    // is dropped, 7.9 giving 7.
    options.seed = static_cast<uint64_t>(seed < 0 ? 0 : seed);
    options.screenWidth = std::max(width, 1);
    options.screenHeight = std::max(height, 1);
    options.assetsFolder = "/assets";
    options.backgroundWorkers = false;
    options.fontsByFamily = true;
    options.logListener = [](const host::LogEntry& e) {
        std::puts(host::FormatLogEntry(e).c_str());
    };
    return options;
}

}  // namespace

extern "C" {

// A file kept in the browser's storage, put back into the data folder before the game starts.
EMSCRIPTEN_KEEPALIVE void web_put_file(const char* name, const char* data, int length) {
    const std::string file = name ? name : "";
    // Only a plain name passes, so the file lands directly in the data folder: "a/b", ".." and an
    // empty or null name are ignored without a report.
    if (file.empty() || file.find('/') != std::string::npos || file[0] == '.') return;
    host::CreateFolders(platform::WebPlatform::kDataFolder);
    const std::string path = std::string(platform::WebPlatform::kDataFolder) + "/" + file;
    // An existing file is replaced, and a length of 0 leaves an empty one. If the file can't be
    // opened, it is skipped and the game can still start.
    if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
        if (length > 0) std::fwrite(data, 1, static_cast<std::size_t>(length), out);
        std::fclose(out);
    }
}

EMSCRIPTEN_KEEPALIVE int web_start(const char* language, int width, int height, double seed,
                                   int storageOk, const char* start, int record) {
    // A second call keeps the running game and ignores its arguments.
    if (g_game) return 1;
    g_game = std::make_unique<WebGame>(language ? language : "", storageOk != 0,
                                       Options(width, height, seed));
    WebGame& game = *g_game;
    // The platform is built before the host that owns the log, so it can only be given the log
    // now.
    game.platform.SetLog(&game.host.GetLog());
    game.start = start ? start : "";
    host::TextWidget::SetTextMeasurer(std::make_shared<platform::WebTextMeasurer>());
    if (record) {
        // The lambda keeps a reference to the game, which holds because the object stays at one
        // heap address under g_game.
        game.recorder.emplace([&game](const std::string& line) { game.recording += line; });
        SessionRecorder::Start s;
        s.seed = game.host.Seed();
        s.language = game.platform.Language();
        s.start = game.start;
        // Read before BuildGameScene runs, so the recording has the values from before the scene
        // was built.
        s.prefs = game.host.Prefs().ToJson();
        const host::Vec2 screen = game.host.ScreenSize();
        s.screenWidth = static_cast<int>(screen.x);
        s.screenHeight = static_cast<int>(screen.y);
        game.recorder->Begin(s);
    }
    BuildGameScene(game.host);
    return 1;
}

EMSCRIPTEN_KEEPALIVE int web_frame(double nowMs) {
    if (!g_game || g_game->host.HasQuit()) return 0;
    WebGame& game = *g_game;
    // Milliseconds become seconds. The first call has no earlier time to measure from and takes
    // 1/60, and a clock that steps back gives 0 instead of a negative step.
    const double real = game.lastMs < 0 ? 1.0 / 60 : std::max(0.0, nowMs - game.lastMs) / 1000;
    game.lastMs = nowMs;
    // The game's step is capped while the real one is not: after a 2 second gap deltaTime is 0.1
    // and realDeltaTime is 2.
    game.input.deltaTime = game.frames == 0 ? 1.0f / 60 : static_cast<float>(std::min(real, 0.1));
    game.input.realDeltaTime = static_cast<float>(real);
    // Taken before the frame runs, so the recorder notes the size the frame started with.
    const host::Vec2 size = game.host.ScreenSize();
    // Must come before the recorder's Frame, which puts these outcomes into this frame's line.
    // Settle is called even when nothing is recorded.
    for (bool opened : game.links.Settle()) {
        if (game.recorder) game.recorder->LinkSettled(opened);
    }
    if (game.recorder) {
        game.recorder->Frame(game.input, static_cast<int>(size.x), static_cast<int>(size.y));
    }
    const host::DrawList& list = game.host.Frame(game.input);
    // Without this the same presses and keys would reach the game again in the next frame.
    game.input = {};
    ++game.frames;
    // The mode starts once the first frame has run. The recorder already wrote it in Begin, so it
    // isn't told again; a mode that fails is logged and the page keeps running.
    if (game.frames == 1 && !game.start.empty()) {
        std::string error;
        if (!StartGameInMode(game.start, error)) game.host.GetLog().Error("start: " + error);
    }
    const host::Vec2 screen = game.host.ScreenSize();
    game.frame.Encode(list, static_cast<int>(screen.x), static_cast<int>(screen.y));
    // The frame in which the game quits is still encoded; 0 tells the page that the game is over.
    return game.host.HasQuit() ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE const uint32_t* web_frame_buffer() {
    // Null until web_start has made a game.
    return g_game ? g_game->frame.Words().data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE void web_pointer(int kind, int id, float x, float y) {
    // The number is cast straight to the enum, so anything outside 0 to 3 is dropped first.
    if (!g_game || kind < 0 || kind > 3) return;
    g_game->input.pointers.push_back(
        {static_cast<host::PointerEvent::Kind>(kind), id, host::Vec2{x, y}});
}

EMSCRIPTEN_KEEPALIVE void web_key(int code, int down) {
    // Waits for the next web_frame, in order of arrival; before web_start it is dropped.
    if (g_game) g_game->input.keys.push_back({code, down != 0});
}

EMSCRIPTEN_KEEPALIVE void web_pause(int paused) {
    if (g_game) {
        g_game->input.appEvents.push_back(paused ? host::AppEvent::Pause : host::AppEvent::Resume);
    }
}

EMSCRIPTEN_KEEPALIVE void web_resize(int width, int height) {
    // Takes effect at once instead of waiting in the input; a recorder notices the new size at its
    // next frame.
    if (g_game) g_game->host.SetScreenSize(std::max(width, 1), std::max(height, 1));
}

// The session so far as a recording (docs/headless-script.md), ended as it stands; "" without
// ?record.
EMSCRIPTEN_KEEPALIVE const char* web_recording() {
    const WebGame* game = g_game.get();
    // The end line is added to a copy, so recording goes on and a later call returns a longer
    // session.
    g_dump = game && game->recorder ? game->recording + game->recorder->EndLine() : "";
    return g_dump.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* web_scene_dump() {
    // Before web_start the answer is the text "null", which still parses as JSON.
    g_dump = g_game ? host::DumpScene(g_game->host).Dump(0) : "null";
    return g_dump.c_str();
}
}
