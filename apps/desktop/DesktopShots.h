// DesktopShots: the desktop's pictures; the colour frames are cleared to.
#pragma once
// The desktop's pictures: the one --screenshot asks for (a frame, a time, or the last frame
// shown) and F12's, into the data folder's screenshots/.

#include <filesystem>

#include "apps/cli/SharedOptions.h"
#include "host/scene/DrawList.h"
#include "platform/sdl/SdlRenderer.h"

class DesktopShots {
  public:
    DesktopShots(const cli::SharedOptions& options, platform::SdlRenderer& renderer)
        : options_(options), renderer_(renderer) {}

    // After a frame was drawn: shoots it when it is the one asked for. `last`: the program
    // quits after it. The list stays good until the next frame.
    void Drawn(const host::DrawList& list, long long frame, double seconds, bool last, int pw,
               int ph);
    // The run ends without a frame of its own to shoot (its script is over, the window closes):
    // the last frame drawn is drawn again and shot, since the frame that quits shows nothing.
    void ShootLastDrawn(int pw, int ph);
    // Forgets the last frame drawn (the game is gone).
    void Forget() { lastList_ = nullptr; }
    void KeyShot(const std::filesystem::path& dataFolder, long long frame, int pw, int ph);
    bool Failed() const { return failed_; }

  private:
    bool AtEnd() const {
        return !options_.screenshot.empty() && options_.screenshotFrames < 0 &&
               options_.screenshotSeconds < 0;
    }
    bool Save(int pw, int ph, const std::filesystem::path& file);

    const cli::SharedOptions& options_;
    platform::SdlRenderer& renderer_;
    const host::DrawList* lastList_ = nullptr;
    bool done_ = false;
    bool failed_ = false;
};

// The colour every frame is cleared to.
constexpr host::Color kDesktopClearColour{0.09f, 0.10f, 0.14f, 1};
