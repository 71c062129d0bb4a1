// ScreenDebug: the diagnostics overlay of the last log lines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "frame/MDebug.h"
#include "frame/MonoSingleton.h"
#include "host/scene/DrawList.h"

namespace host {
class Node;
}

// The diagnostics overlay: the last lines MDebug passed to it, each in its log type's colour, in
// a scroll view drawn over everything else. Releasing the overlay key (F1 on desktops) hides or
// shows it; Escape stays the game's back key.
class ScreenDebug : public MonoSingleton<ScreenDebug> {
  public:
    struct Line {
        std::string message;
        std::string stackTrace;
        LogType type = LogType::Log;
    };
    static constexpr std::size_t kMaxLines = 21;

    static host::Color LogTypeColor(LogType type);

    void LogInfo(const std::string& message, const std::string& stackTrace, LogType type);
    void Clear();
    bool isVisible() const { return visible; }
    const std::vector<Line>& Lines() const { return mLines; }
    // The overlay's node under "/UIRoot"; none before the first line or without "/UIRoot".
    host::Node* Overlay() const { return _overlay; }

  protected:
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    void Refresh();
    void BuildOverlay();

    std::vector<Line> mLines;
    bool visible = true;
    host::Node* _overlay = nullptr;
    host::Node* _content = nullptr;
};
