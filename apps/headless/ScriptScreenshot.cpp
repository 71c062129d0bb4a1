// Watching a script's frames for the one to shoot, and writing it (ScriptScreenshot.h).
#include "apps/headless/ScriptScreenshot.h"

#include <algorithm>

#include "apps/headless/OffscreenShot.h"

// One frame of a script run is drawn offscreen and written as a picture. Watch installs its hooks
// before the run, and Finish must follow it while the runner still lives, since a remembered list
// points into its scene. Shoot marks the picture taken even when writing fails, so there is one
// attempt.
void ScriptScreenshot::Shoot(const host::DrawList& list, host::Vec2 size) {
    taken_ = true;
    written_ = WriteOffscreenScreenshot(list, static_cast<int>(size.x), static_cast<int>(size.y),
                                        options_.screenshot, error_);
}

void ScriptScreenshot::Watch(ScriptRunner& runner) {
    MeasureTextsForScreenshots();
    runner.afterFrame = [this](host::Host& h, const host::DrawList& list) {
        if (taken_) return;
        if (AtEnd()) {
            lastList_ = &list;
            // Kept with the list so that a late shot has the size of its own frame.
            lastSize_ = h.ScreenSize();
        } else if (h.GetClock().FrameCount() == options_.screenshotFrames ||
                   (options_.screenshotSeconds >= 0 &&
                    h.GetClock().RealTimeSinceStartup() >= options_.screenshotSeconds)) {
            Shoot(list, h.ScreenSize());
        }
    };
    runner.beforeFrame = [this](const host::FrameInput& in) {
        const bool quits = std::find(in.appEvents.begin(), in.appEvents.end(),
                                     host::AppEvent::Quit) != in.appEvents.end();
        if (quits && AtEnd() && !taken_ && lastList_) Shoot(*lastList_, lastSize_);
    };
}

bool ScriptScreenshot::Finish(std::string& error) {
    // Without a remembered frame nothing is shot, and error_ still holds its initial message.
    if (!taken_ && lastList_) Shoot(*lastList_, lastSize_);
    if (taken_ && written_) return true;
    error = error_;
    return false;
}
