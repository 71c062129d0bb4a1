// The row-at-a-time rasterizer against the former pixel-at-a-time one, on every sprite the game's
// definition files describe and on a sheet of every shape and paint: no channel of any pixel may
// differ by more than one level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "host/assets/SpriteSynth.h"
#include "tests/host/assets/SpriteRasterOracle.h"

namespace host {
namespace {

// Every channel of every pixel, within one level; the first few faults are named.
void ExpectClose(const SpriteDef& def, const std::string& name) {
    // The unqualified call resolves to host::RasterizeSprite, the one under test, and the oracle::
    // call to the reference. Both draw from the same definition, so any difference comes from the
    // drawing and not from the parsing.
    const Image fast = RasterizeSprite(def), slow = oracle::RasterizeSprite(def);
    // The loop below indexes both buffers by the size of the first, so the sizes must agree before
    // it starts. A failed ASSERT leaves only this function: the caller goes on to its next sprite.
    ASSERT_EQ(fast.width, slow.width);
    ASSERT_EQ(fast.height, slow.height);
    ASSERT_EQ(fast.rgba.size(), slow.rgba.size());
    int faults = 0;
    std::ostringstream first;
    for (size_t i = 0; i < fast.rgba.size(); ++i) {
        // The bytes are promoted to int before the subtraction, so 3 - 5 gives -2 and not a
        // wrapped 254, and abs sees the true distance.
        if (std::abs(fast.rgba[i] - slow.rgba[i]) <= 1) continue;
        // Every fault is counted but only three are written out, which keeps the message readable
        // when a whole shape is off.
        if (++faults <= 3) {
            // Pixels are four bytes each, stored row after row. In a picture 90 wide, byte 365
            // belongs to pixel 91, which is (1, 1), and is its channel 1.
            const size_t pixel = i / 4;
            first << " (" << pixel % fast.width << ", " << pixel / fast.width << ") channel "
                  << i % 4 << ": " << int{fast.rgba[i]} << " for " << int{slow.rgba[i]} << ";";
        }
    }
    // One check after the loop gives one failure per sprite, with the total count, instead of one
    // per channel.
    EXPECT_EQ(faults, 0) << name << ": channels off by more than one level:" << first.str();
}

// Reads the whole file through stream iterators. A file that can't be opened yields an empty
// string and no error here, so it is for the caller to check what it parses from the text.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SpriteRasterTest, EverySpriteOfTheGameMatchesThePixelAtATimeDrawing) {
    // The path starts from the source directory given by the build, so the test finds the
    // definitions whatever directory it is run from.
    const std::filesystem::path dir = std::filesystem::path(CONCENTRIC_SOURCE_DIR) / "assets/Image";
    int files = 0;
    // The iterator visits this one folder without descending, in no specified order. That doesn't
    // matter here, since no file's result depends on another's.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        const std::string file = entry.path().filename().string();
        const auto doc = Json::Parse(ReadText(entry.path()));
        ASSERT_TRUE(doc) << file;
        // A new book for each file keeps the files apart: a name shared by two of them can't make
        // the second one be refused here.
        SpriteBook book;
        Log log;
        ASSERT_TRUE(book.AddDefinitions(*doc, file, log)) << file;
        // With no names the loop below would compare nothing and the file would still count as
        // passed.
        ASSERT_FALSE(book.Names().empty()) << file;
        // Find's result is dereferenced without a check, which relies on the name having just come
        // from the same book's own list.
        for (const std::string& name : book.Names())
            ExpectClose(*book.Find(name), file + " " + name);
        ++files;
    }
    // A lower bound guards against passing on a folder that holds few or no definitions. It is a
    // minimum, so new files don't break it, but removing files can.
    EXPECT_GE(files, 8);
}

// What the game's sprites may not use yet: every shape kind under every paint, shaded with and
// without a bevel, soft, grown and shrunk, half transparent, clipped by the canvas; dots grown
// wide, scattered over a line, where the nearest spine changes every few pixels; and layers:
// opaque shapes over others, gradients clear at either end, running either way.
const char* const kSheet = R"({"sprites": {
  "round": {"size": [90, 70], "shapes": [
    {"type": "circle", "center": [30, 30], "radius": 26, "soft": 6, "offset": [3, 4],
     "fill": "#00000080"},
    {"type": "circle", "center": [30, 30], "radius": 24,
     "gradient": {"type": "radial", "center": [22, 20], "radius": 30,
                  "stops": [[0, "#ffffff"], [0.3, "#ff804080"], [0.3, "#2040ff"], [1, "#00000000"]]},
     "shade": {"light": [0.3, -0.5, 0.8], "bevel": 6}},
    {"type": "ring", "center": [70, 40], "outer": 35, "inner": 12, "grow": 1.5, "opacity": 0.7,
     "gradient": {"type": "linear", "from": [40, 70], "to": [90, 10],
                  "stops": [[0.2, "#10a040"], [0.8, "#f0f020c0"]]},
     "shade": {"specular": 1, "shininess": 200}}]},
  "boxes": {"size": [80, 60], "shapes": [
    {"type": "roundrect", "rect": [2, 2, 76, 56], "radius": 20, "grow": 1.5, "soft": 2,
     "opacity": 0.8, "gradient": {"type": "linear", "from": [0, 2], "to": [0, 58],
                                  "stops": [[0, "#80ffff"], [1, "#102040c0"]]}},
    {"type": "rect", "rect": [-10, 5, 50, 30], "soft": 3, "fill": [40, 60, 200, 200]},
    {"type": "roundrect", "rect": [20, 10, 55, 45], "radius": 12, "grow": -2,
     "gradient": {"type": "linear", "from": [0, 10], "to": [0, 55],
                  "stops": [[0, "#ffe0a0"], [0.5, "#c06020"], [1, "#401000"]]},
     "shade": {"ambient": 0.4, "diffuse": 0.9}},
    {"type": "rect", "rect": [30, 20, 10, 10], "fill": "#ffffff",
     "shade": {"light": [1, 0, 0.2], "bevel": 3}}]},
  "strokes": {"size": [120, 50], "shapes": [
    {"type": "text", "text": "AB 7!", "center": [50, 25], "height": 30, "slant": -0.2,
     "soft": 4, "grow": 3, "offset": [2, 2], "fill": "#00000060"},
    {"type": "text", "text": "AB 7!", "center": [50, 25], "height": 30, "slant": -0.2,
     "gradient": {"type": "radial", "center": [50, 25], "radius": 40,
                  "stops": [[0, "#ff0000"], [1, "#0000ff"]]},
     "shade": {}},
    {"type": "strokes", "width": 5, "paths": [[[100, 5], [115, 20], [100, 45]], [[110, 45]]],
     "grow": -1, "fill": "#20ff20"}]},
  "dots": {"size": [60, 40], "shapes": [
    {"type": "strokes", "width": 2, "grow": 7, "fill": "#e0c040", "shade": {"bevel": 3},
     "paths": [[[3.1, 4.6]], [[14.7, 2.2]], [[24.2, 9.9]], [[33.8, 1.4]], [[45.3, 7.1]],
               [[56.6, 3.8]], [[7.9, 15.3]], [[19.4, 21.8]], [[29.9, 16.6]], [[40.2, 23.5]],
               [[51.7, 17.2]], [[2.6, 28.4]], [[12.8, 35.9]], [[25.5, 31.3]], [[36.1, 38.7]],
               [[47.4, 30.2]], [[58.3, 36.6]], [[5, 22], [55, 24.5]]]}]},
  "layers": {"size": [120, 90], "shapes": [
    {"type": "rect", "rect": [2, 2, 116, 40], "fill": "#ff000080"},
    {"type": "circle", "center": [30, 60], "radius": 24, "soft": 8, "fill": "#00000090"},
    {"type": "rect", "rect": [40, 10, 40, 25], "soft": 2,
     "gradient": {"type": "linear", "from": [100, 0], "to": [20, 0],
                  "stops": [[0, "#ffffff00"], [0.3, "#ffffff00"], [0.5, "#ff8000"],
                            [0.7, "#00000000"], [1, "#00000000"]]}},
    {"type": "rect", "rect": [50, 5, 30, 30], "fill": "#2040c0"},
    {"type": "circle", "center": [30, 60], "radius": 20, "fill": "#20a040"},
    {"type": "rect", "rect": [60, 45, 56, 40],
     "gradient": {"type": "linear", "from": [60, 45], "to": [116, 85],
                  "stops": [[0.25, "#00ffff00"], [0.6, "#00ffff"]]}},
    {"type": "ring", "center": [88, 65], "outer": 30, "inner": 10, "fill": "#ff40ff",
     "shade": {"bevel": 5}},
    {"type": "rect", "rect": [0, 0, 120, 90],
     "gradient": {"type": "linear", "from": [0, 10], "to": [0, 80],
                  "stops": [[0, "#00000000"], [0.2, "#00000000"], [0.5, "#ffffff60"],
                            [0.8, "#00000000"]]}}]}
}})";

TEST(SpriteRasterTest, EveryShapeAndPaintMatchesThePixelAtATimeDrawing) {
    const auto doc = Json::Parse(kSheet);
    ASSERT_TRUE(doc);
    SpriteBook book;
    Log log;
    std::string error;
    // The listener has to be added before AddDefinitions runs, because it gathers the messages
    // that explain a refusal. The string is captured by reference and printed by the assertion
    // below.
    log.AddListener([&error](const LogEntry& e) { error += e.message; });
    ASSERT_TRUE(book.AddDefinitions(*doc, "sheet", log)) << error;
    // The five are round, boxes, strokes, dots and layers. A sprite added to the sheet needs this
    // number raised; the check ensures that none is dropped unnoticed before the comparison.
    ASSERT_EQ(book.Names().size(), 5u);
    for (const std::string& name : book.Names()) ExpectClose(*book.Find(name), name);
}

}  // namespace
}  // namespace host
