// The table the runner's offscreen module hands the runner: its drawing and its text measurer.
#pragma once

#include <memory>
#include <string>

#include "host/assets/Image.h"
#include "host/scene/DrawList.h"
#include "host/widgets/TextWidget.h"

// The module links SDL2 and SDL2_ttf, which the runner loads only for a screenshot or the
// window's fonts: a run without either starts without the libraries they bring (about sixty).
// The module takes the host's code from the runner, which exports it.
struct OffscreenModule {
    // Draws `list` as the desktop window draws it into `pixels` (opaque, top row first); false
    // with `error` when SDL has no offscreen video or renderer.
    bool (*draw)(const host::DrawList& list, int width, int height, host::Image& pixels,
                 std::string& error);
    // The measurer of the fonts the pictures are drawn with.
    std::shared_ptr<const host::TextMeasurer> (*measurer)();
};

// The module's one exported name: a const OffscreenModule.
inline constexpr const char* kOffscreenModuleSymbol = "concentric_offscreen_module";
// Its file, beside the runner.
inline constexpr const char* kOffscreenModuleFile = "concentric-offscreen.so";
