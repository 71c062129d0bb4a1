// Building the game in the window, recording it, and running it to the end (DesktopSession.h).
#include "apps/desktop/DesktopSession.h"

#include <iostream>

#include "apps/script/ScriptRunner.h"
#include "frame/DebugLog.h"
#include "frame/Main.h"
#include "host/widgets/TextWidget.h"
#include "sdk/SampleAdSettings.h"

namespace {

// Sets up the game for a window and runs it to its end. Options turns the command line into the
// host's settings, the constructor prepares the recording and then builds the scene, and Run feeds
// frames to the loop, first from a script and then from live input. The host, the renderer and the
// recorder are shared with the loop, so they must live as long as it steps.
host::HostOptions Options(const cli::SharedOptions& shared, const DesktopWindow& window,
                          const std::filesystem::path& assetsFolder) {
    host::HostOptions options;
    // Without --seed the clock's tick count is used; a given seed of 0 is still a given seed and
    // is kept.
    options.seed = shared.seed.value_or(
        static_cast<uint64_t>(DesktopLoop::Clock::now().time_since_epoch().count()));
    options.assetsFolder = assetsFolder;
    std::cout << "assets " << assetsFolder.string() << "\n";
    options.logListener = [](const host::LogEntry& e) {
        std::cout << host::FormatLogEntry(e) << "\n";
    };
    window.PixelSize(options.screenWidth, options.screenHeight);
    std::cout << "window " << window.width << "x" << window.height << ", drawing "
              << options.screenWidth << "x" << options.screenHeight << " pixels\n";
    return options;
}

}  // namespace

// The order of the steps matters: ad settings, text measurer and recording are in place before
// BuildGameScene runs, so the scene is built with them. A recording that cannot be opened does not
// stop construction; Good reports it.
DesktopSession::DesktopSession(const DesktopOptions& options, const DesktopWindow& window,
                               const std::filesystem::path& assetsFolder,
                               DesktopLoop::Clock::time_point programStart)
    : options_(options),
      platform_({options.shared.dataFolder, options.shared.language}),
      host_(links_, Options(options.shared, window, assetsFolder)),
      renderer_(window.renderer),
      loop_(host_, links_, renderer_, window, options, programStart) {
    const cli::SharedOptions& shared = options.shared;
    if (shared.adSettings) {
        sdk::OverrideSampleAdSettings(*shared.adSettings, shared.adSettingsFile.string());
    }
    host::TextWidget::SetTextMeasurer(renderer_.MakeTextMeasurer());
    if (!options.record.empty()) {
        recordFile_.open(options.record, std::ios::binary | std::ios::trunc);
        recorder_.emplace([this](const std::string& line) {
            recordFile_ << line;
            // Flushed after each line, so what was recorded so far has left the program's buffer
            // if the run ends abruptly.
            recordFile_.flush();
        });
        SessionRecorder::Start start;
        // Taken from the host rather than the options, so a seed drawn from the clock is recorded
        // too.
        start.seed = host_.Seed();
        start.language = platform_.Language();
        start.start = shared.start;
        start.modes = options.modes;
        if (shared.adSettings) {
            for (const auto& [key, value] : shared.adSettings->Members()) {
                start.adSettings.emplace_back(key, value.Dump());
            }
        }
        start.windowFonts = true;
        // Read before the scene is built, so the recording starts from the prefs as they stood
        // before any scene code could change them.
        start.prefs = host_.Prefs().ToJson();
        const host::Vec2 screen = host_.ScreenSize();
        start.screenWidth = static_cast<int>(screen.x);
        start.screenHeight = static_cast<int>(screen.y);
        recorder_->Begin(start);
        loop_.Record(&*recorder_);
    }
    BuildGameScene(host_);
    if (shared.debugLog) StartDebugLog();
}

// Tests the stream's state, so it answers false after a failed open and also after a later failed
// write. Without --record there is nothing to fail.
bool DesktopSession::Good(std::string& error) const {
    if (options_.record.empty() || recordFile_) return true;
    error = "--record: cannot write '" + options_.record.string() + "'";
    return false;
}

int DesktopSession::Run() {
    const cli::SharedOptions& shared = options_.shared;
    int result = 0;
    if (!shared.script.empty()) {
        std::ifstream scriptFile;
        std::string error;
        ScriptRunner script(
            host_, [this](const host::FrameInput& in) { return loop_.Step(&in); }, 1.0f / 60);
        // The script runs only if it opened; either failure leaves its reason in error and sets
        // the result that skips the live frames below.
        if (!ScriptRunner::OpenScript(shared.script, scriptFile, error) ||
            !script.Run(scriptFile, error)) {
            std::cerr << "concentric: " << error << "\n";
            result = 1;
        }
        loop_.ScriptEnded();
    }
    // Step does all the work, so the body is empty. After a script that did not end the game, play
    // goes on with live input; if the game is already over, the first Step answers false at once.
    while (result == 0 && loop_.Step(nullptr)) {
    }
    // With no frames run, the average would divide by zero.
    if (loop_.Frames() > 0) {
        std::cout << "frames " << loop_.Frames() << ", game and drawing "
                  << loop_.FrameCostMs() / loop_.Frames() << " ms per frame on average\n";
    }
    // A script's failure takes precedence over the loop's own exit status.
    return result != 0 ? result : loop_.Result();
}
