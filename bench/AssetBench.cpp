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

// Times the work of turning JSON definitions into pictures and sounds, either end to end or for
// the drawing alone. One benchmark parses and generates everything from text already in memory.
// The others load a SpriteBook through ReadSprites before their timed loop, then rasterize the
// parsed definitions over and over. Each benchmark makes its own books, so they share no state and
// can run in any order. A load that fails ends its benchmark with an error instead of a time.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// File reading is done before the loop, so the measured time holds parsing, registering the
// definitions and generating, but no disk access.
void BM_GenerateAllSpritesAndSounds(benchmark::State& state) {
    const std::filesystem::path root = CONCENTRIC_SOURCE_DIR;
    std::vector<std::filesystem::path> imageFiles;
    for (const auto& entry : std::filesystem::directory_iterator(root / "assets/Image")) {
        if (entry.path().extension() == ".json") imageFiles.push_back(entry.path());
    }
    // A directory is listed in no guaranteed order; sorting makes each run add the files in the
    // same order. It must come before the texts are read, because images[i] and imageFiles[i] are
    // paired by index below.
    std::sort(imageFiles.begin(), imageFiles.end());
    std::vector<std::string> images;
    for (const auto& file : imageFiles) images.push_back(ReadText(file.string()));
    const std::string sounds = ReadText((root / "assets/Sound/sounds.json").string());
    host::Log log;
    for (auto _ : state) {
        // New books in each iteration, so nothing parsed or generated by an earlier one is carried
        // over.
        host::SpriteBook sprites;
        host::SoundBook sfx;
        for (std::size_t i = 0; i < images.size(); ++i) {
            const auto doc = host::Json::Parse(images[i]);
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
        // Set inside the loop because the book lives only for one iteration; each pass overwrites
        // the value, it doesn't add up.
        state.counters["sprites"] = static_cast<double>(sprites.Names().size());
    }
}
BENCHMARK(BM_GenerateAllSpritesAndSounds)->Unit(benchmark::kMillisecond);

// Reads the sprite definitions of one file (or of all of them) into `book`.
bool ReadSprites(const std::string& only, host::SpriteBook& book) {
    const std::filesystem::path root = CONCENTRIC_SOURCE_DIR;
    host::Log log;
    for (const auto& entry : std::filesystem::directory_iterator(root / "assets/Image")) {
        const std::string file = entry.path().filename().string();
        // An empty `only` lets every .json file through. A name that matches no file skips them
        // all, and the function still returns true with nothing added, so callers that need a
        // certain sprite must look it up themselves.
        if (entry.path().extension() != ".json" || (!only.empty() && file != only)) continue;
        const auto doc = host::Json::Parse(ReadText(entry.path().string()));
        // Stops at the first bad file; definitions added from earlier files stay in the book.
        if (!doc || !book.AddDefinitions(*doc, file, log)) return false;
    }
    return true;
}

// The sprites of one definition file (or of all of them) drawn from their parsed definitions:
// the rasterizer's own cost, parsing left out.
void BM_RasterizeSprites(benchmark::State& state, const std::string& only) {
    host::SpriteBook book;
    if (!ReadSprites(only, book)) {
        state.SkipWithError("sprite definitions did not load");
        return;
    }
    const std::vector<std::string> names = book.Names();
    std::size_t pixels = 0;
    for (const std::string& name : names) {
        // The names come from this same book, so the lookup is dereferenced without a check.
        const host::SpriteDef& def = *book.Find(name);
        // Total area of one pass: sprites of 10 x 20 and 30 x 5 would give 200 + 150 = 350.
        pixels += static_cast<std::size_t>(def.width) * def.height;
    }
    for (auto _ : state) {
        // The lookup by name is inside the timed loop, so its small cost counts with the drawing.
        for (const std::string& name : names)
            benchmark::DoNotOptimize(host::RasterizeSprite(*book.Find(name)));
    }
    state.counters["sprites"] = static_cast<double>(names.size());
    state.counters["pixels"] = static_cast<double>(pixels);
}
// The empty string selects every definition file.
BENCHMARK_CAPTURE(BM_RasterizeSprites, all, std::string())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasterizeSprites, ads, std::string("ads.json"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RasterizeSprites, board, std::string("board.json"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RasterizeSprites, effects, std::string("effects.json"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RasterizeSprites, icon, std::string("icon.json"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RasterizeSprites, menu, std::string("menu.json"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RasterizeSprites, menu_panels, std::string("menu_panels.json"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RasterizeSprites, rings, std::string("rings.json"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RasterizeSprites, words, std::string("words.json"))
    ->Unit(benchmark::kMicrosecond);

// One word of the board's praise, a text in five layers of strokes: the stroke field's cost.
void BM_RasterizeWord(benchmark::State& state, const std::string& name) {
    host::SpriteBook book;
    // The whole file is loaded though one sprite is drawn; the Find check is what makes the
    // dereference below valid.
    if (!ReadSprites("words.json", book) || !book.Find(name)) {
        state.SkipWithError("the word's definition did not load");
        return;
    }
    const host::SpriteDef& def = *book.Find(name);
    for (auto _ : state) benchmark::DoNotOptimize(host::RasterizeSprite(def));
    state.counters["pixels"] = static_cast<double>(def.width) * def.height;
}
BENCHMARK_CAPTURE(BM_RasterizeWord, good, std::string("good"))->Unit(benchmark::kMicrosecond);

// One sprite drawn from its parsed definition: the board's round button (three circles: a soft
// shadow, a face and an inner face, both gradients) and the largest ring piece (four rings: shadow,
// base, the shaded body, a highlight running in from a corner).
void BM_RasterizeOne(benchmark::State& state, const std::string& file, const std::string& name) {
    host::SpriteBook book;
    // An unreadable file and an unknown name both end as null, and so share one error.
    const host::SpriteDef* def = ReadSprites(file, book) ? book.Find(name) : nullptr;
    if (!def) {
        state.SkipWithError("no such sprite");
        return;
    }
    // The definition was looked up once beforehand, so only rasterizing is timed. The pointer
    // leads into `book`, which must outlive the loop.
    for (auto _ : state) benchmark::DoNotOptimize(host::RasterizeSprite(*def));
    state.counters["pixels"] = static_cast<double>(def->width) * def->height;
}
BENCHMARK_CAPTURE(BM_RasterizeOne, circle, std::string("board.json"), std::string("button_round"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RasterizeOne, ring, std::string("rings.json"), std::string("color_2_2"))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
