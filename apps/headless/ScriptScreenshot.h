// ScriptScreenshot: the headless runner's --screenshot.
#pragma once
// The runner's --screenshot: the frame asked for (a frame number or a time), else the last frame
// shown before the game quits, drawn through the desktop renderer on SDL's offscreen driver.

#include <string>

#include "apps/cli/SharedOptions.h"
#include "apps/script/ScriptRunner.h"

class ScriptScreenshot {
  public:
    explicit ScriptScreenshot(const cli::SharedOptions& options) : options_(options) {}

    // Hooks onto the runner's frames. A frame's draw list points at what the scene holds only
    // until the next frame, so the frame asked for is shot as it is drawn; the last one is kept
    // and shot before a frame that quits (which shows nothing) or when the script ends.
    void Watch(ScriptRunner& runner);
    // After the script: false with `error` when no picture was written.
    bool Finish(std::string& error);

  private:
    bool AtEnd() const { return options_.screenshotFrames < 0 && options_.screenshotSeconds < 0; }
    void Shoot(const host::DrawList& list, host::Vec2 size);

    const cli::SharedOptions& options_;
    const host::DrawList* lastList_ = nullptr;
    host::Vec2 lastSize_;
    bool taken_ = false, written_ = false;
    std::string error_ = "the script ran no such frame";
};
