// The runner's screenshots and window fonts, from the offscreen module loaded on first use.
#include "apps/headless/OffscreenShot.h"

#include <dlfcn.h>

#include <iostream>
#include <system_error>

#include "apps/headless/OffscreenModule.h"
#include "host/assets/PngWriter.h"

namespace {

// The module beside the runner, loaded once; none, with `error` set, when it does not load.
const OffscreenModule* Module(std::string& error) {
    static std::string problem;
    static const OffscreenModule* module = []() -> const OffscreenModule* {
#ifdef CONCENTRIC_HAVE_SDL
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        const std::filesystem::path file =
            (ec ? std::filesystem::path() : self.parent_path()) / kOffscreenModuleFile;
        // Every symbol is bound now, so a module that does not fit this runner says so here.
        void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            problem = std::string("no offscreen module: ") + ::dlerror();
            return nullptr;
        }
        auto* table = static_cast<const OffscreenModule*>(::dlsym(handle, kOffscreenModuleSymbol));
        if (!table) problem = "the offscreen module " + file.string() + " has no drawing";
        return table;
#else
        problem = "screenshots need the build with SDL2 and SDL2_ttf";
        return nullptr;
#endif
    }();
    if (!module) error = problem;
    return module;
}

}  // namespace

bool WriteOffscreenScreenshot(const host::DrawList& list, int width, int height,
                              const std::filesystem::path& file, std::string& error) {
    const OffscreenModule* module = Module(error);
    host::Image pixels;
    return module && module->draw(list, width, height, pixels, error) &&
           host::WritePng(pixels, file, &error);
}

void MeasureTextsForScreenshots() {
    std::string error;
    if (const OffscreenModule* module = Module(error)) {
        host::TextWidget::SetTextMeasurer(module->measurer());
    } else {
        std::cerr << "concentric-headless: " << error << "; the texts' sizes are estimated\n";
    }
}
