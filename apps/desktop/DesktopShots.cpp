// Saving the desktop's screenshots: the one asked for on the command line and F12's.
#include "apps/desktop/DesktopShots.h"

#include <iostream>
#include <string>
#include <system_error>

#include "host/assets/PngWriter.h"

// Pictures are read back from the renderer and written as PNG files. Drawn runs after a frame and
// shoots the requested picture once that frame is due; ShootLastDrawn serves a run that ends
// first, redrawing the list Drawn remembered. Both set done_ before saving, so a failed picture is
// not tried again and only marks failed_. KeyShot stands apart from that state and its failure is
// just printed.
bool DesktopShots::Save(int pw, int ph, const std::filesystem::path& file) {
    std::string error;
    if (!host::WritePng(renderer_.ReadPixels(pw, ph), file, &error)) {
        std::cerr << "concentric: cannot write " << file << ": " << error << "\n";
        return false;
    }
    std::cout << "screenshot " << file.string() << "\n";
    return true;
}

void DesktopShots::Drawn(const host::DrawList& list, long long frame, double seconds, bool last,
                         int pw, int ph) {
    lastList_ = &list;
    if (done_ || options_.screenshot.empty()) return;
    // Reaching or passing the mark is enough: with 2.0 seconds asked and frames at 1.99 and 2.01,
    // the second is shot.
    const bool due = (AtEnd() && last) ||
                     (options_.screenshotFrames >= 0 && frame >= options_.screenshotFrames) ||
                     (options_.screenshotSeconds >= 0 && seconds >= options_.screenshotSeconds);
    if (!due) return;
    done_ = true;
    if (!Save(pw, ph, options_.screenshot)) failed_ = true;
}

void DesktopShots::ShootLastDrawn(int pw, int ph) {
    if (done_ || !AtEnd() || !lastList_) return;
    renderer_.Draw(*lastList_, pw, ph, kDesktopClearColour);
    done_ = true;
    if (!Save(pw, ph, options_.screenshot)) failed_ = true;
}

void DesktopShots::KeyShot(const std::filesystem::path& dataFolder, long long frame, int pw,
                           int ph) {
    const std::filesystem::path folder = dataFolder / "screenshots";
    std::error_code ec;
    // The error code keeps this from throwing; it is not looked at, as Save reports a picture it
    // cannot write.
    std::filesystem::create_directories(folder, ec);
    Save(pw, ph, folder / ("concentric-" + std::to_string(frame) + ".png"));
}
