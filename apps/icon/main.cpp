// concentric-icon: draws the program's icon from its sprite definition, at the sizes a desktop
// theme asks for. Run by the build; the PNGs are never kept in the repository.
//   concentric-icon DEFINITIONS.json SPRITE OUT_DIR SIZE...  writes OUT_DIR/SIZE.png for each
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "host/assets/Image.h"
#include "host/assets/PngWriter.h"
#include "host/assets/SpriteSynth.h"
#include "host/core/Log.h"
#include "host/data/Json.h"

namespace {

// Averages each factor x factor block, weighting colour by alpha so clear pixels do not darken
// the edges.
host::Image Shrink(const host::Image& source, int factor) {
    host::Image out(source.width / factor, source.height / factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            double sum[4] = {};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const uint8_t* p = source.At(x * factor + dx, y * factor + dy);
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * double(p[3]);
                    sum[3] += p[3];
                }
            }
            uint8_t* q = out.At(x, y);
            for (int c = 0; c < 3; ++c) q[c] = sum[3] > 0 ? uint8_t(sum[c] / sum[3] + 0.5) : 0;
            q[3] = uint8_t(sum[3] / (factor * factor) + 0.5);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: concentric-icon DEFINITIONS.json SPRITE OUT_DIR SIZE...\n";
        return 2;
    }
    const std::filesystem::path definitions = argv[1], outDir = argv[3];
    const std::string sprite = argv[2];
    std::ifstream in(definitions);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto doc = in ? host::Json::Parse(text.str(), &error) : std::nullopt;
    if (!doc) {
        std::cerr << "concentric-icon: cannot read " << definitions << " " << error << "\n";
        return 1;
    }
    host::Log log;
    log.AddListener([](const host::LogEntry& e) { std::cerr << host::FormatLogEntry(e) << "\n"; });
    host::SpriteBook book;
    if (!book.AddDefinitions(*doc, definitions.filename().string(), log)) return 1;
    const auto image = book.Generate(sprite);
    if (!image) {
        std::cerr << "concentric-icon: no sprite " << sprite << " in " << definitions << "\n";
        return 1;
    }
    std::filesystem::create_directories(outDir);
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || image->width % size != 0 || image->height != image->width) {
            std::cerr << "concentric-icon: " << argv[i] << " does not divide the sprite's "
                      << image->width << " x " << image->height << " pixels\n";
            return 1;
        }
        const auto file = outDir / (std::to_string(size) + ".png");
        if (!host::WritePng(Shrink(*image, image->width / size), file, &error)) {
            std::cerr << "concentric-icon: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
