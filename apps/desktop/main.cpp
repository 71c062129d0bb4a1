// concentric: the game in a desktop window (SDL2).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "apps/cli/SharedOptions.h"
#include "apps/desktop/AssetsFolder.h"
#include "apps/desktop/DesktopOptions.h"
#include "apps/desktop/FramePacer.h"
#include "apps/desktop/VideoDriver.h"
#include "apps/script/ScriptRunner.h"
#include "frame/DebugLog.h"
#include "frame/Main.h"
#include "host/assets/PngWriter.h"
#include "host/runtime/Host.h"
#include "host/widgets/TextWidget.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "sdk/SampleAdSettings.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr host::Color kClearColour{0.09f, 0.10f, 0.14f, 1};

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A portrait 9:16 window, 576 x 1024 when the display has room.
void PickWindowSize(int& width, int& height) {
    height = 1024;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        height = std::min(height, usable.h * 9 / 10);
    }
    width = height * 9 / 16;
}

// Turns one SDL event into frame input; false when the window was closed.
struct InputCollector {
    host::FrameInput frame;
    bool paused = false;
    bool closed = false;
    bool screenshotKey = false;
    float pixelsPerPoint = 1;
    int pixelWidth = 0, pixelHeight = 0;

    void Pause(bool pause) {
        if (paused == pause) return;
        paused = pause;
        frame.appEvents.push_back(pause ? host::AppEvent::Pause : host::AppEvent::Resume);
    }
    void Pointer(host::PointerEvent::Kind kind, int id, float x, float y) {
        frame.pointers.push_back({kind, id, {x, y}});
    }
    void Take(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                Pause(true);  // as a phone does before it ends the app: the game saves
                frame.appEvents.push_back(host::AppEvent::Quit);
                closed = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    Pause(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                           e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    Pause(false);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    Pointer(e.type == SDL_MOUSEBUTTONDOWN ? host::PointerEvent::Kind::Down
                                                          : host::PointerEvent::Kind::Up,
                            0, e.button.x * pixelsPerPoint, e.button.y * pixelsPerPoint);
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    Pointer(host::PointerEvent::Kind::Move, 0, e.motion.x * pixelsPerPoint,
                            e.motion.y * pixelsPerPoint);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const auto kind = e.type == SDL_FINGERDOWN ? host::PointerEvent::Kind::Down
                                  : e.type == SDL_FINGERUP ? host::PointerEvent::Kind::Up
                                                           : host::PointerEvent::Kind::Move;
                Pointer(kind, 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF),
                        e.tfinger.x * pixelWidth, e.tfinger.y * pixelHeight);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    if (!e.key.repeat)
                        frame.keys.push_back({host::kKeyBack, e.type == SDL_KEYDOWN});
                } else if (e.key.keysym.sym == SDLK_F1) {
                    if (!e.key.repeat)
                        frame.keys.push_back({host::kKeyDebugOverlay, e.type == SDL_KEYDOWN});
                } else if (e.key.keysym.sym == SDLK_F12 && e.type == SDL_KEYUP) {
                    screenshotKey = true;
                }
                break;
            default:
                break;
        }
    }
};

bool SaveScreenshot(const platform::SdlRenderer& renderer, int w, int h,
                    const std::filesystem::path& file) {
    std::string error;
    if (!host::WritePng(renderer.ReadPixels(w, h), file, &error)) {
        std::cerr << "concentric: cannot write " << file << ": " << error << "\n";
        return false;
    }
    std::cout << "screenshot " << file.string() << "\n";
    return true;
}

// One window frame: events, the game's frame, drawing, screenshots, pacing. A scripted frame
// brings its own input and frame time; the window's events are added to it.
struct DesktopLoop {
    DesktopLoop(host::Host& h, platform::SdlRenderer& r, SDL_Window* w, SDL_Renderer* sr,
                const DesktopOptions& o, Clock::time_point start)
        : host(h), renderer(r), window(w), sdlRenderer(sr), options(o), programStart(start) {}

    host::Host& host;
    platform::SdlRenderer& renderer;
    SDL_Window* window;
    SDL_Renderer* sdlRenderer;
    const DesktopOptions& options;
    Clock::time_point programStart;

    InputCollector input;
    const host::DrawList* lastList = nullptr;  // the last frame drawn, good until the next one
    long long frames = 0;
    double frameCostMs = 0;
    Clock::time_point last = Clock::now();
    FramePacer pacer;
    bool firstDrawn = false;
    bool screenshotDone = false;
    bool over = false;
    int result = 0;

    const cli::SharedOptions& Shared() const { return options.shared; }
    bool ShotAtEnd() const {
        return !Shared().screenshot.empty() && Shared().screenshotFrames < 0 &&
               Shared().screenshotSeconds < 0;
    }

    // The picture of the last frame shown, for a run that ends without a frame of its own to
    // shoot: its list is drawn again, since the frame that quits shows nothing.
    void ShootLast() {
        if (screenshotDone || !ShotAtEnd() || !lastList) return;
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(sdlRenderer, &pw, &ph);
        renderer.Draw(*lastList, pw, ph, kClearColour);
        screenshotDone = true;
        if (!SaveScreenshot(renderer, pw, ph, Shared().screenshot)) result = 1;
    }

    // F12: into the data folder's screenshots/, named after the frame.
    void SaveKeyScreenshot(int pw, int ph) {
        const std::filesystem::path folder = host.GetPlatform().DataFolder() / "screenshots";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        SaveScreenshot(
            renderer, pw, ph,
            folder / ("concentric-" + std::to_string(host.GetClock().FrameCount()) + ".png"));
    }

    // False once the game has quit (or should stop).
    bool Step(const host::FrameInput* scripted) {
        if (over) return false;
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(sdlRenderer, &pw, &ph);
        host.SetScreenSize(pw, ph);
        input.pixelsPerPoint = ww > 0 ? static_cast<float>(pw) / ww : 1;
        input.pixelWidth = pw;
        input.pixelHeight = ph;
        SDL_Event event;
        while (SDL_PollEvent(&event)) input.Take(event);

        const auto now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        host::FrameInput frame = std::move(input.frame);
        input.frame = {};
        if (scripted) {
            frame.deltaTime = scripted->deltaTime;
            frame.appEvents.insert(frame.appEvents.end(), scripted->appEvents.begin(),
                                   scripted->appEvents.end());
            frame.pointers.insert(frame.pointers.end(), scripted->pointers.begin(),
                                  scripted->pointers.end());
            frame.keys.insert(frame.keys.end(), scripted->keys.begin(), scripted->keys.end());
        } else {
            frame.deltaTime = frames == 0 ? 1.0f / 60 : static_cast<float>(std::min(real, 0.1));
        }
        frame.realDeltaTime = static_cast<float>(real);
        const bool quitting =
            input.closed || std::find(frame.appEvents.begin(), frame.appEvents.end(),
                                      host::AppEvent::Quit) != frame.appEvents.end();
        if (quitting) ShootLast();
        const auto costStart = Clock::now();
        const host::DrawList& list = host.Frame(frame);  // the host's own, until the next frame
        ++frames;
        std::string error;
        if (frames == 1 && !Shared().start.empty() && !StartGameInMode(Shared().start, error)) {
            std::cerr << "concentric: --start: " << error << "\n";
            result = 1;
            return Finish();
        }
        if (frames == 1 && options.modes && !ShowModeSelection(error)) {
            std::cerr << "concentric: --modes: " << error << "\n";
            result = 2;
            return Finish();
        }
        const bool quitNow = Shared().quitAfterFrames >= 0 && frames >= Shared().quitAfterFrames;
        if (host.HasQuit() || quitting) return Finish();
        // Under --start the first frame's list is the menu, which the start has just left: it is
        // not drawn, so its pictures are never made.
        if (frames == 1 && !Shared().start.empty() && !quitNow) return true;
        renderer.Draw(list, pw, ph, kClearColour);
        lastList = &list;
        frameCostMs += MillisecondsSince(costStart);
        const bool due = !screenshotDone && !Shared().screenshot.empty() &&
                         ((ShotAtEnd() && quitNow) ||
                          (Shared().screenshotFrames >= 0 && frames >= Shared().screenshotFrames) ||
                          (Shared().screenshotSeconds >= 0 &&
                           host.GetClock().RealTimeSinceStartup() >= Shared().screenshotSeconds));
        if (due) {
            screenshotDone = true;
            if (!SaveScreenshot(renderer, pw, ph, Shared().screenshot)) result = 1;
        }
        if (input.screenshotKey) {
            input.screenshotKey = false;
            SaveKeyScreenshot(pw, ph);
        }
        // A couple of pictures drawn ahead of their use become textures in the frame's spare time.
        renderer.UploadAhead(host.Resources(), 2);
        pacer.PresentStarts();
        SDL_RenderPresent(sdlRenderer);
        // The first frame that shows something: frames before it draw nothing but the clear.
        if (!firstDrawn && !list.items.empty()) {
            firstDrawn = true;
            std::cout << "first frame drawn " << static_cast<int>(MillisecondsSince(programStart))
                      << " ms after start\n";
        }
        pacer.PresentEnded(host.TargetFrameRate());
        if (quitNow) {
            host::FrameInput closing;
            closing.appEvents = {host::AppEvent::Pause, host::AppEvent::Quit};
            host.Frame(closing);
            return Finish();
        }
        return true;
    }

    bool Finish() {
        over = true;
        lastList = nullptr;
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const auto programStart = Clock::now();
    DesktopOptions options;
    cli::CommandLine line = DesktopCommandLine(options);
    const auto refuse = [&line](const std::string& message) {
        std::cerr << "concentric: " << message << "\n" << line.Usage();
        return 2;
    };
    switch (line.Parse(argc, argv)) {
        case cli::CommandLine::Outcome::Help:
            std::cout << line.Usage();
            return 0;
        case cli::CommandLine::Outcome::Refused:
            return refuse(line.Error());
        case cli::CommandLine::Outcome::Run:
            break;
    }
    if (options.version) {
        std::cout << "concentric " CONCENTRIC_VERSION "\n";
        return 0;
    }
    const cli::SharedOptions& shared = options.shared;
    // The assets are checked before any window opens, wherever they were found.
    const char* assetsEnv = std::getenv("CONCENTRIC_ASSETS");
    char* programFolder = SDL_GetBasePath();
    const std::filesystem::path assetsFolder =
        FindAssetsFolder(shared.assetsFolder, assetsEnv, programFolder ? programFolder : "",
                         CONCENTRIC_INSTALLED_ASSETS, CONCENTRIC_DEFAULT_ASSETS);
    SDL_free(programFolder);
    if (std::string problem = cli::CheckAssetsFolder(assetsFolder); !problem.empty()) {
        return refuse((shared.assetsFolder.empty() && assetsEnv && *assetsEnv
                           ? "CONCENTRIC_ASSETS: "
                           : "assets: ") +
                      problem);
    }

    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as fingers only
    const bool initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    const char* driver = initialised ? SDL_GetCurrentVideoDriver() : nullptr;
    if (!initialised || !driver || FellBackToNoWindow(driver, std::getenv("SDL_VIDEODRIVER"))) {
        std::cerr << "concentric: no display to open a window on ("
                  << (initialised
                          ? std::string("only the windowless driver ") + (driver ? driver : "")
                          : std::string(SDL_GetError()))
                  << "); SDL_VIDEODRIVER=offscreen runs without one\n";
        if (initialised) SDL_Quit();
        return 1;
    }
    int width = shared.windowWidth, height = shared.windowHeight;
    if (width <= 0 || height <= 0) PickWindowSize(width, height);
    SDL_Window* window =
        SDL_CreateWindow("Concentric", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::cerr << "concentric: cannot open a window (" << SDL_GetError() << ")\n";
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* sdlRenderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        std::cerr << "concentric: cannot draw in the window (" << SDL_GetError() << ")\n";
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    int result = 0;
    {
        platform::SdlPlatform platform({shared.dataFolder, shared.language});
        host::HostOptions hostOptions;
        hostOptions.seed =
            shared.seed.value_or(static_cast<uint64_t>(Clock::now().time_since_epoch().count()));
        hostOptions.assetsFolder = assetsFolder;
        std::cout << "assets " << hostOptions.assetsFolder.string() << "\n";
        hostOptions.logListener = [](const host::LogEntry& e) {
            std::cout << host::FormatLogEntry(e) << "\n";
        };
        int pw = width, ph = height;
        SDL_GetRendererOutputSize(sdlRenderer, &pw, &ph);
        hostOptions.screenWidth = pw;
        hostOptions.screenHeight = ph;
        std::cout << "window " << width << "x" << height << ", drawing " << pw << "x" << ph
                  << " pixels\n";
        host::Host host(platform, hostOptions);
        if (shared.adSettings) {
            sdk::OverrideSampleAdSettings(*shared.adSettings, shared.adSettingsFile.string());
        }
        platform::SdlRenderer renderer(sdlRenderer);
        host::TextWidget::SetTextMeasurer(renderer.MakeTextMeasurer());
        BuildGameScene(host);
        if (shared.debugLog) StartDebugLog();

        DesktopLoop loop(host, renderer, window, sdlRenderer, options, programStart);
        if (!shared.script.empty()) {
            std::ifstream scriptFile;
            std::string error;
            ScriptRunner script(
                host, [&loop](const host::FrameInput& in) { return loop.Step(&in); }, 1.0f / 60);
            if (!ScriptRunner::OpenScript(shared.script, scriptFile, error) ||
                !script.Run(scriptFile, error)) {
                std::cerr << "concentric: " << error << "\n";
                result = 1;
            }
            loop.ShootLast();
        }
        while (result == 0 && loop.Step(nullptr)) {
        }
        if (loop.result != 0) result = loop.result;
        const long long frames = loop.frames;
        const double frameCostMs = loop.frameCostMs;
        if (frames > 0) {
            std::cout << "frames " << frames << ", game and drawing " << frameCostMs / frames
                      << " ms per frame on average\n";
        }
    }
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return result;
}
