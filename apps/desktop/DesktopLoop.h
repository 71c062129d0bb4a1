// DesktopLoop: one window frame after another.
#pragma once
// One window frame after another: the window's input (and a script's), the game's frame, the
// first frame's --start and --modes, drawing, pictures, presenting and pacing, and the
// recording of each frame the game runs.

#include <chrono>

#include "apps/desktop/DesktopOptions.h"
#include "apps/desktop/DesktopShots.h"
#include "apps/desktop/DesktopWindow.h"
#include "apps/desktop/FramePacer.h"
#include "apps/script/FrameLinks.h"
#include "apps/script/SessionRecorder.h"
#include "host/runtime/Host.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"

class DesktopLoop {
  public:
    using Clock = std::chrono::steady_clock;

    // `links` is the platform the host was given: their outcomes are taken before each frame.
    DesktopLoop(host::Host& host, FrameLinks& links, platform::SdlRenderer& renderer,
                const DesktopWindow& window, const DesktopOptions& options,
                Clock::time_point programStart);

    // One frame; a scripted frame brings its own input and frame time, and the window's events
    // are added to it. False once the game is over.
    bool Step(const host::FrameInput* scripted);
    // Every frame the game runs from now on goes into `recorder` (which must outlive the loop),
    // and the loop's end ends the recording.
    void Record(SessionRecorder* recorder) { recorder_ = recorder; }
    // A script has played its last line: its last frame is the picture's, if none was asked for.
    void ScriptEnded();

    long long Frames() const { return frames_; }
    double FrameCostMs() const { return frameCostMs_; }
    // 0, or the exit status an error during the run asks for.
    int Result() const;

  private:
    host::FrameInput ReadInput(const host::FrameInput* scripted, double realSeconds);
    bool FirstFrame();
    void Present(const host::DrawList& list);
    // The game's frame, once the links' outcomes are taken and the frame is recorded.
    const host::DrawList& RunGame(const host::FrameInput& frame);
    bool Finish();

    host::Host& host_;
    FrameLinks& links_;
    platform::SdlRenderer& renderer_;
    const DesktopWindow& window_;
    const DesktopOptions& options_;
    Clock::time_point programStart_;
    platform::SdlInput input_;
    DesktopShots shots_;
    FramePacer pacer_;
    SessionRecorder* recorder_ = nullptr;
    Clock::time_point last_ = Clock::now();
    long long frames_ = 0;
    double frameCostMs_ = 0;
    int pw_ = 0, ph_ = 0;
    bool firstDrawn_ = false;
    bool over_ = false;
    int result_ = 0;
};
