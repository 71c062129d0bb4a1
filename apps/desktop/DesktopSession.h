// DesktopSession: one run of the game in the desktop window.
#pragma once
// One run of the game in the window: the platform, the host, the renderer and the frame loop,
// a script first if one was given, and --record's recording of it all.

#include <filesystem>
#include <fstream>
#include <optional>

#include "apps/desktop/DesktopLoop.h"
#include "apps/desktop/DesktopOptions.h"
#include "apps/desktop/DesktopWindow.h"
#include "apps/script/FrameLinks.h"
#include "apps/script/SessionRecorder.h"
#include "host/runtime/Host.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"

class DesktopSession {
  public:
    // Builds the game in `window`; `options` and `window` must outlive the session. With
    // --record, the recording's start is written (Good() tells whether its file opened).
    DesktopSession(const DesktopOptions& options, const DesktopWindow& window,
                   const std::filesystem::path& assetsFolder,
                   DesktopLoop::Clock::time_point programStart);

    // False with `error` when --record's file cannot be written.
    bool Good(std::string& error) const;
    // The script, if there is one, then frames until the game quits; answers the exit status.
    int Run();

    host::Host& Host() { return host_; }
    DesktopLoop& Loop() { return loop_; }

  private:
    const DesktopOptions& options_;
    platform::SdlPlatform platform_;
    FrameLinks links_{platform_};  // what the game has of the platform
    host::Host host_;
    platform::SdlRenderer renderer_;
    std::ofstream recordFile_;
    std::optional<SessionRecorder> recorder_;
    DesktopLoop loop_;
};
