// The desktop's frame loop: input, the game's frame, the first frame's modes, drawing.
#include "apps/desktop/DesktopLoop.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "frame/Main.h"

namespace {

double MillisecondsSince(DesktopLoop::Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(DesktopLoop::Clock::now() - start).count();
}

bool Quits(const host::FrameInput& frame) {
    return std::find(frame.appEvents.begin(), frame.appEvents.end(), host::AppEvent::Quit) !=
           frame.appEvents.end();
}

}  // namespace

DesktopLoop::DesktopLoop(host::Host& host, FrameLinks& links, platform::SdlRenderer& renderer,
                         const DesktopWindow& window, const DesktopOptions& options,
                         Clock::time_point programStart)
    : host_(host),
      links_(links),
      renderer_(renderer),
      window_(window),
      options_(options),
      programStart_(programStart),
      shots_(options.shared, renderer) {}

host::FrameInput DesktopLoop::ReadInput(const host::FrameInput* scripted, double realSeconds) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.window, &ww, &wh);
    window_.PixelSize(pw_, ph_);
    host_.SetScreenSize(pw_, ph_);
    input_.SetWindowScale(ww > 0 ? static_cast<float>(pw_) / ww : 1, pw_, ph_);
    input_.Poll();
    host::FrameInput frame = input_.TakeFrame();
    if (scripted) {
        frame.deltaTime = scripted->deltaTime;
        frame.appEvents.insert(frame.appEvents.end(), scripted->appEvents.begin(),
                               scripted->appEvents.end());
        frame.pointers.insert(frame.pointers.end(), scripted->pointers.begin(),
                              scripted->pointers.end());
        frame.keys.insert(frame.keys.end(), scripted->keys.begin(), scripted->keys.end());
    } else {
        frame.deltaTime = frames_ == 0 ? 1.0f / 60 : static_cast<float>(std::min(realSeconds, 0.1));
    }
    frame.realDeltaTime = static_cast<float>(realSeconds);
    return frame;
}

// --start and --modes act once the game has run its first frame.
bool DesktopLoop::FirstFrame() {
    std::string error;
    const cli::SharedOptions& shared = options_.shared;
    if (!shared.start.empty() && !StartGameInMode(shared.start, error)) {
        std::cerr << "concentric: --start: " << error << "\n";
        result_ = 1;
        return false;
    }
    if (options_.modes && !ShowModeSelection(error)) {
        std::cerr << "concentric: --modes: " << error << "\n";
        result_ = 1;
        return false;
    }
    return true;
}

void DesktopLoop::Present(const host::DrawList& list) {
    // A couple of pictures drawn ahead of their use become textures in the frame's spare time.
    renderer_.UploadAhead(host_.Resources(), 2);
    pacer_.PresentStarts();
    SDL_RenderPresent(window_.renderer);
    // What the frame drew no picture for (clear, or under a screen) is drawn on workers now,
    // after the frame's own pictures, for the frames that will show it.
    for (const host::ImageAsset* picture : renderer_.HiddenPictures()) {
        host_.Resources().DrawAhead(*picture);
    }
    // The first frame that shows something: frames before it draw nothing but the clear.
    if (!firstDrawn_ && !list.items.empty()) {
        firstDrawn_ = true;
        std::cout << "first frame drawn " << static_cast<int>(MillisecondsSince(programStart_))
                  << " ms after start\n";
    }
    pacer_.PresentEnded(host_.TargetFrameRate());
}

const host::DrawList& DesktopLoop::RunGame(const host::FrameInput& frame) {
    for (bool opened : links_.Settle()) {
        if (recorder_) recorder_->LinkSettled(opened);
    }
    if (recorder_) recorder_->Frame(frame, pw_, ph_);
    return host_.Frame(frame);
}

bool DesktopLoop::Step(const host::FrameInput* scripted) {
    if (over_) return false;
    const auto now = Clock::now();
    const double real = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    const host::FrameInput frame = ReadInput(scripted, real);
    const bool quitting = input_.Closed() || Quits(frame);
    if (quitting) shots_.ShootLastDrawn(pw_, ph_);

    const auto costStart = Clock::now();
    const host::DrawList& list = RunGame(frame);  // the host's own, until the next frame
    ++frames_;
    if (frames_ == 1 && !FirstFrame()) return Finish();
    if (host_.HasQuit() || quitting) return Finish();
    const cli::SharedOptions& shared = options_.shared;
    const bool quitNow = shared.quitAfterFrames >= 0 && frames_ >= shared.quitAfterFrames;
    // Under --start the first frame's list is the menu, which the start has just left: it is
    // not drawn, so its pictures are never made.
    if (frames_ == 1 && !shared.start.empty() && !quitNow) return true;

    renderer_.Draw(list, pw_, ph_, kDesktopClearColour);
    frameCostMs_ += MillisecondsSince(costStart);
    shots_.Drawn(list, frames_, host_.GetClock().RealTimeSinceStartup(), quitNow, pw_, ph_);
    if (input_.TakeScreenshotKey()) {
        shots_.KeyShot(host_.GetPlatform().DataFolder(), host_.GetClock().FrameCount(), pw_, ph_);
    }
    Present(list);
    if (quitNow) {
        host::FrameInput closing;
        closing.appEvents = {host::AppEvent::Pause, host::AppEvent::Quit};
        RunGame(closing);
        return Finish();
    }
    return true;
}

void DesktopLoop::ScriptEnded() {
    shots_.ShootLastDrawn(pw_, ph_);
}

bool DesktopLoop::Finish() {
    over_ = true;
    if (recorder_) recorder_->End();
    shots_.Forget();
    return false;
}

int DesktopLoop::Result() const {
    return result_ != 0 ? result_ : shots_.Failed() ? 1 : 0;
}
