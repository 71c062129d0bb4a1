// The preference store loading arbitrary bytes as its file: it must come up, answer every getter
// and save a file that loads back to the same values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/core/Log.h"
#include "host/data/PreferenceStore.h"

namespace {

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("concentric-fuzz-prefs-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    const auto file = Folder() / "prefs.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), size);

    host::Log log;
    host::PreferenceStore store(log, file);
    const host::Json loaded = store.ToJson();
    for (const auto& [key, value] : loaded.Members()) {
        (void)store.GetInt(key);
        (void)store.GetFloat(key);
        (void)store.GetString(key);
    }
    store.SetInt("ClassicMaxScore", 12);
    if (!store.Save()) std::abort();
    host::PreferenceStore reloaded(log, file);
    if (!(reloaded.ToJson() == store.ToJson())) std::abort();
    return 0;
}
