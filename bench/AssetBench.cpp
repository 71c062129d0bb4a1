// Everything the game synthesizes at load: every sprite and sound, from their definition files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/assets/SoundSynth.h"
#include "host/assets/SpriteSynth.h"
#include "host/core/Log.h"
#include "host/data/Json.h"

namespace {

// A file that cannot be opened gives an empty string; no error is raised here.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_GenerateAllSpritesAndSounds(benchmark::State& state) {
    // All files are read before the timed loop, so disk access stays out of the measurement while
    // JSON parsing is in it.
    const std::filesystem::path root = CONCENTRIC_SOURCE_DIR;
    std::vector<std::filesystem::path> imageFiles;
    for (const auto& entry : std::filesystem::directory_iterator(root / "assets/Image")) {
        if (entry.path().extension() == ".json") imageFiles.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting gives every run the same load order. It must come
    // before the reads, since images[i] and imageFiles[i] are paired by index.
    std::sort(imageFiles.begin(), imageFiles.end());
    std::vector<std::string> images;
    for (const auto& file : imageFiles) images.push_back(ReadText(file.string()));
    const std::string sounds = ReadText((root / "assets/Sound/sounds.json").string());
    host::Log log;
    for (auto _ : state) {
        // Fresh books in each iteration, so no definitions carry over from the one before.
        host::SpriteBook sprites;
        host::SoundBook sfx;
        for (std::size_t i = 0; i < images.size(); ++i) {
            const auto doc = host::Json::Parse(images[i]);
            // The null test comes first because a failed parse leaves nothing to dereference.
            if (!doc || !sprites.AddDefinitions(*doc, imageFiles[i].filename().string(), log)) {
                state.SkipWithError("sprite definitions did not load");
                return;
            }
        }
        const auto soundDoc = host::Json::Parse(sounds);
        if (!soundDoc || !sfx.AddDefinitions(*soundDoc, "sounds.json", log)) {
            state.SkipWithError("sound definitions did not load");
            return;
        }
        for (const std::string& name : sprites.Names())
            benchmark::DoNotOptimize(sprites.Generate(name));
        for (const std::string& name : sfx.Names()) benchmark::DoNotOptimize(sfx.Generate(name));
        // Set inside the loop because the book dies with the iteration; assignment overwrites, so
        // the counter reports one iteration's sprites, not a running sum.
        state.counters["sprites"] = static_cast<double>(sprites.Names().size());
    }
}
BENCHMARK(BM_GenerateAllSpritesAndSounds)->Unit(benchmark::kMillisecond);

}  // namespace
