// Everything the game synthesizes at load: all sprites and all sounds, from their definition files.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "host/Json.h"
#include "host/Log.h"
#include "host/SoundSynth.h"
#include "host/SpriteSynth.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_GenerateAllSpritesAndSounds(benchmark::State& state) {
    const std::string root = CONCENTRIC_SOURCE_DIR;
    const std::string rings = ReadText(root + "/assets/Image/rings.json");
    const std::string sounds = ReadText(root + "/assets/Sound/sounds.json");
    host::Log log;
    for (auto _ : state) {
        host::SpriteBook sprites;
        host::SoundBook sfx;
        const auto spriteDoc = host::Json::Parse(rings);
        const auto soundDoc = host::Json::Parse(sounds);
        if (!spriteDoc || !soundDoc || !sprites.AddDefinitions(*spriteDoc, "rings.json", log) ||
            !sfx.AddDefinitions(*soundDoc, "sounds.json", log)) {
            state.SkipWithError("definitions did not load");
            break;
        }
        for (const std::string& name : sprites.Names())
            benchmark::DoNotOptimize(sprites.Generate(name));
        for (const std::string& name : sfx.Names()) benchmark::DoNotOptimize(sfx.Generate(name));
    }
}
BENCHMARK(BM_GenerateAllSpritesAndSounds)->Unit(benchmark::kMillisecond);

}  // namespace
