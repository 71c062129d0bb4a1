// GameDriver: the real game on a headless host, played through a player's input.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/script/FrameLinks.h"
#include "apps/script/SessionRecorder.h"
#include "host/runtime/Host.h"
#include "platform/headless/HeadlessPlatform.h"

class BoardModeUI;
class DragBlock;
class ChessesItem;

namespace reliability {

// The real game on a headless host, driven through the same input a player gives: pointer events
// at canvas points, the back key, app pauses. Shared by the monkey and the soak bot. Links
// settle between frames, as in the desktop window, so that a recording of the session (given a
// sink) replays in the runner to the same state.
class GameDriver {
  public:
    // `dataFolder` empty: preferences stay in memory. Log lines of level Error are counted.
    // With `record`, the session is written to it as a recording, ended when the driver goes.
    // The preference file is read and written through `files` (none: the real files).
    GameDriver(uint64_t seed, const std::filesystem::path& dataFolder, bool chinese = false,
               SessionRecorder::Sink record = {}, host::FileLayer* files = nullptr);
    ~GameDriver();

    host::Host& Host() { return *host_; }
    platform::HeadlessPlatform& Platform() { return platform_; }
    void Frames(int count, float dt = 1.0f / 60.0f);
    void Tap(host::Vec2 canvas);
    void Back();
    void App(host::AppEvent event);
    // Presses the piece, carries it so that it lands over `cell` (the piece floats above the
    // finger), releases it; `hold` frames pass between the press and the move.
    void Drag(const DragBlock& piece, const ChessesItem& cell, int hold = 6);

    // The game called between frames, recorded as the runner's lines that do the same.
    bool StartGameInMode(const std::string& mode, std::string& error);
    bool ShowModeSelection(std::string& error);
    void ShowScreen(const std::string& screen);

    // Taps a clickable button of `root`'s tree, the `pick`-th modulo their number; false when
    // none is clickable.
    bool TapButtonIn(const host::Node& root, std::size_t pick = 0);
    // A screen other than the board on show (a notice, a message box), if any.
    const host::Node* Popup() const;

    // The board screen on show, if any.
    BoardModeUI* Board() const;
    std::vector<std::string> Errors() const { return errors_; }

  private:
    void Frame(const host::FrameInput& in);
    void Pointer(host::PointerEvent::Kind kind, host::Vec2 canvas);

    platform::HeadlessPlatform platform_;
    FrameLinks links_{platform_};
    std::optional<SessionRecorder> recorder_;
    std::unique_ptr<host::Host> host_;
    std::vector<std::string> errors_;
};

}  // namespace reliability
