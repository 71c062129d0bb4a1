/*
 * Drives a SpriteBook from JSON text to finished pixels: definitions go in through AddDefinitions,
 * pictures come out of Generate, and the tests probe single pixels or measure covered areas
 * instead of comparing with stored images. The fixture gives each test an empty book and a log
 * whose entries are copied into a list, so that a test can require silence after a good load and
 * one exact message after a refused one. Ring tests must call LoadRings before they ask for a
 * picture. The two table-driven tests build a separate book for each case but share the fixture's
 * log, so its list carries over between cases unless it is cleared.
 */
#include "host/assets/SpriteSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace host {
namespace {

// Built from the source directory the build passes in, so the working directory of the test run
// doesn't matter.
const std::string kRings = std::string(CONCENTRIC_SOURCE_DIR) + "/assets/Image/rings.json";

// The check is an EXPECT because an ASSERT can't be used in a function that returns a value. On a
// parse error it records the failure with the parser's message and hands back a default Json, so
// the caller still runs on.
Json ParseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string error;
    const auto doc = Json::Parse(std::string(std::istreambuf_iterator<char>(in), {}), &error);
    EXPECT_TRUE(doc) << path << ": " << error;
    return doc ? *doc : Json();
}

// Colour 3 in slot 1 gives "color_3_1". The numbers aren't range-checked, and one test builds on
// the name just past the last colour.
std::string RingName(int colour, int slot) {
    return "color_" + std::to_string(colour) + "_" + std::to_string(slot);
}

// The game's fourteen ring colours, by number.
const int kColours[14][4] = {{0, 0, 0, 0},         {255, 98, 98, 255},  {69, 227, 99, 255},
                             {254, 234, 103, 255}, {95, 155, 255, 255}, {255, 166, 95, 255},
                             {255, 109, 196, 255}, {193, 95, 255, 255}, {95, 253, 255, 255},
                             {181, 34, 34, 255},   {17, 111, 83, 255},  {192, 104, 156, 255},
                             {255, 255, 255, 255}, {252, 253, 161, 255}};

// The box of the pixels a sprite covers at all, and how many it covers fully.
struct Ink {
    // The corners are inclusive pixel positions, so a box from x0 to x1 is x1 - x0 + 1 pixels
    // wide.
    int x0, y0, x1, y1, solid;
    // The smallest number of clear rows or columns between the ink and a canvas side: on a canvas
    // 64 wide, an x1 of 60 leaves 3 on the right. An empty box gives the full width or height,
    // which looks like a generous margin, so callers must first check that something was drawn.
    int Margin(const Image& image) const {
        return std::min({x0, y0, image.width - 1 - x1, image.height - 1 - y1});
    }
};

Ink InkOf(const Image& image) {
    // The box starts inside out, with its low corner past the canvas and its high corner at -1, so
    // the first covered pixel sets all four sides. If x1 is still -1 afterwards, nothing was
    // drawn.
    Ink ink{image.width, image.height, -1, -1, 0};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t alpha = image.At(x, y)[3];
            ink.solid += alpha == 255;
            // Even an alpha of 1 extends the box, so faint shadows and soft edges count as ink.
            // Only the solid count asks for full opacity.
            if (alpha == 0) continue;
            ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
            ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
        }
    }
    return ink;
}

// GoogleTest constructs a new fixture for each test, so no sprites or log entries pass from one
// test to another.
class SpriteSynthTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Registered before the test body runs, so entries_ holds everything logged from the first
        // load onwards, in order.
        log_.AddListener([this](const LogEntry& e) { entries_.push_back(e); });
    }

    // Also requires that the load logs nothing, which lets later checks treat any entry as caused
    // by their own step. A failed ASSERT returns from this helper only, not from the test that
    // called it.
    void LoadRings() {
        ASSERT_TRUE(book_.AddDefinitions(ParseFile(kRings), "rings.json", log_));
        ASSERT_TRUE(entries_.empty());
    }

    // Reports a missing or invalid picture but still returns it, possibly null, so callers assert
    // on the pointer before they use it.
    std::shared_ptr<const Image> Ring(int colour, int slot) {
        auto image = book_.Generate(RingName(colour, slot));
        EXPECT_TRUE(image && image->Valid()) << RingName(colour, slot);
        return image;
    }

    SpriteBook book_;
    Log log_;
    std::vector<LogEntry> entries_;
};

TEST_F(SpriteSynthTest, EveryRingSpriteExistsOnOneCanvas) {
    LoadRings();
    // Fourteen colours in three slots make 42 names. The loop then looks up each one, so together
    // the two checks rule out both missing and surplus names.
    EXPECT_EQ(book_.Names().size(), 42u);
    for (int colour = 0; colour < 14; ++colour) {
        for (int slot = 0; slot < 3; ++slot) {
            ASSERT_TRUE(book_.Has(RingName(colour, slot))) << RingName(colour, slot);
            const auto image = Ring(colour, slot);
            ASSERT_TRUE(image);
            // Each picture is compared with one fixed ring, and its height with its own width,
            // which together prove that all 42 share a single square canvas.
            EXPECT_EQ(image->width, Ring(1, 0)->width);
            EXPECT_EQ(image->height, image->width);
        }
    }
    // Colour 14 is the first number past the end. An unknown name must give a null picture, not an
    // empty one.
    EXPECT_FALSE(book_.Has("color_14_0"));
    EXPECT_EQ(book_.Generate("color_14_0"), nullptr);
}

TEST_F(SpriteSynthTest, ClearColourDrawsNothing) {
    LoadRings();
    for (int slot = 0; slot < 3; ++slot) {
        const auto image = Ring(0, slot);
        ASSERT_TRUE(image);
        // Starting at 3 and stepping by 4 visits the alpha bytes alone. The colour bytes of a
        // clear pixel are left unchecked.
        for (size_t i = 3; i < image->rgba.size(); i += 4) {
            ASSERT_EQ(image->rgba[i], 0) << "slot " << slot << " pixel " << i / 4;
        }
    }
}

// The three sizes share a cell: they must nest without a pixel in common (shadows included),
// stay centred, and grow with the slot number.
TEST_F(SpriteSynthTest, SlotsNestCentredWithoutTouching) {
    LoadRings();
    for (int colour = 1; colour < 14; ++colour) {
        SCOPED_TRACE(RingName(colour, 0));
        // All three pictures are held at once because the overlap check below reads the same pixel
        // from each of them.
        const std::shared_ptr<const Image> slots[3] = {Ring(colour, 0), Ring(colour, 1),
                                                       Ring(colour, 2)};
        ASSERT_TRUE(slots[0] && slots[1] && slots[2]);
        const int size = slots[0]->width;
        int previousWidth = 0;
        for (int s = 0; s < 3; ++s) {
            // The solid body's box, leaving out the faint shadow.
            int x0 = size, y0 = size, x1 = -1, y1 = -1;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    // The cut at 200 keeps the nearly opaque body and drops the shadow, which
                    // would pull the box to one side and spoil the centring check.
                    if (slots[s]->At(x, y)[3] < 200) continue;
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
            }
            ASSERT_GE(x1, 0) << "slot " << s << " is empty";
            // A centred box has x0 + x1 equal to size - 1: on a canvas 64 wide, 10 and 53 add up
            // to 63. Moving the box by one pixel changes the sum by two, so the tolerance of 2
            // allows a shift of one pixel.
            EXPECT_NEAR(x0 + x1, size - 1, 2) << "slot " << s << " off centre";
            EXPECT_NEAR(y0 + y1, size - 1, 2) << "slot " << s << " off centre";
            // Each body must be strictly wider than the one before it. For the first slot the
            // comparison is with 0, which only asks for more than one column.
            EXPECT_GT(x1 - x0, previousWidth) << "slot " << s;
            EXPECT_GE(x0, 2) << "slot " << s << " touches the canvas edge";
            previousWidth = x1 - x0;
        }
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                int touched = 0;
                // Any alpha above 0 counts here, unlike in the box above, since a shadow lying on
                // a neighbouring ring is an overlap too.
                for (const auto& slot : slots) touched += slot->At(x, y)[3] > 0;
                ASSERT_LE(touched, 1) << "slots overlap at " << x << "," << y;
            }
        }
    }
}

TEST_F(SpriteSynthTest, RingBodyShowsItsColourWithSoftEdges) {
    LoadRings();
    for (int colour = 1; colour < 14; ++colour) {
        for (int slot = 0; slot < 3; ++slot) {
            SCOPED_TRACE(RingName(colour, slot));
            const auto image = Ring(colour, slot);
            ASSERT_TRUE(image);
            // The centre serves as both column and row, which relies on the canvas being square.
            const int c = image->width / 2;
            // East of the centre the light neither falls on nor glances off the tube: the
            // middle of the opaque band there shows the plain colour.
            int first = -1, last = -1;
            for (int x = c; x < image->width; ++x) {
                // The scan runs outwards from the centre, so first is the innermost fully opaque
                // pixel and last the outermost. Partly covered edge pixels are left out, and the
                // midpoint falls in the band.
                if (image->At(x, c)[3] == 255) {
                    if (first < 0) first = x;
                    last = x;
                }
            }
            // Without an opaque pixel both marks stay at -1 and the lookup below would be given a
            // negative column.
            ASSERT_GE(first, 0);
            const uint8_t* p = image->At((first + last) / 2, c);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(p[k], kColours[colour][k], 40) << "channel " << k;

            // Along the top of the outline (within 45 degrees of north, where the shadow falls
            // inside) the first pixel met from the left is partly covered in most rows.
            int top = 0;
            while (top < c && image->At(c, top)[3] == 0) ++top;
            // On a circle of radius r, the point 45 degrees from the top lies r * (1 - cos 45),
            // about 0.29 r, below it. With c at 100 and top at 20 the radius is 80, so the first
            // 23 rows are examined.
            const int rows = static_cast<int>((c - top) * 0.29);
            int soft = 0;
            for (int y = top; y < top + rows; ++y) {
                int x = 0;
                while (x < c && image->At(x, y)[3] == 0) ++x;
                // x has stopped at the first touched pixel of the row, or at the centre column if
                // there was none before it. An alpha below 255 there means that the edge is
                // blended.
                soft += image->At(x, y)[3] < 255;
            }
            // At least half of the rows must be soft: 12 out of 23. Some rows may start on a full
            // pixel, because the outline can happen to meet the pixel grid there.
            EXPECT_GE(soft * 2, rows) << "hard edges";
        }
    }
}

TEST_F(SpriteSynthTest, LoadingTheSameNamesTwiceIsRefused) {
    LoadRings();
    EXPECT_FALSE(book_.AddDefinitions(ParseFile(kRings), "rings.json", log_));
    // All the ring names clash, yet a single entry is expected: the file is refused as a whole and
    // reported once.
    ASSERT_EQ(entries_.size(), 1u);
    EXPECT_NE(entries_[0].message.find("already defined"), std::string::npos);
}

// Each shape kind and paint, on a 20 x 20 canvas, probed at pixels whose colour is certain.
TEST_F(SpriteSynthTest, ShapesAndPaintsLandWhereDefined) {
    // The expected channels are ints so that they can be compared with a tolerance without
    // wrapping at 0 or 255.
    struct Probe {
        int x, y;
        std::array<int, 4> rgba;
    };
    constexpr std::array<int, 4> kWhite = {255, 255, 255, 255}, kClear = {0, 0, 0, 0};
    struct Case {
        const char* shape;
        std::vector<Probe> probes;
    };
    // Expected values follow from pixel centres. In the linear gradient, pixel 0 is sampled at 0.5
    // of 20, so red is 255 * 0.975, about 249, and blue about 6. In the radial one, pixel (9, 9)
    // lies 0.707 from the centre, or 0.141 of the way to the clear stop, which leaves an alpha of
    // 219. Lightening 200 by half goes halfway to 255, giving 228. For "II", a stroke of 5 from x
    // = 2 fills columns 2 to 6, the spacing of 3 leaves 7 to 9 clear, and the second letter starts
    // at 10.
    const Case cases[] = {
        {R"({"type": "rect", "rect": [5, 5, 10, 8], "fill": "#ff0000"})",
         {{5, 5, {255, 0, 0, 255}},
          {14, 12, {255, 0, 0, 255}},
          {4, 8, {0, 0, 0, 0}},
          {10, 13, {0, 0, 0, 0}}}},
        {R"({"type": "roundrect", "rect": [0, 0, 20, 20], "radius": 8, "fill": [0, 0, 255]})",
         {{0, 0, {0, 0, 0, 0}}, {10, 0, {0, 0, 255, 255}}, {0, 10, {0, 0, 255, 255}}}},
        {R"({"type": "circle", "center": [10, 10], "radius": 6, "offset": [2, 0],
             "fill": [0, 255, 0, 128]})",
         {{12, 10, {0, 255, 0, 128}}, {5, 10, {0, 0, 0, 0}}, {17, 10, {0, 255, 0, 128}}}},
        {R"({"type": "ring", "center": [10, 10], "outer": 9, "inner": 5, "fill": "#ffffff"})",
         {{10, 10, {0, 0, 0, 0}}, {10, 2, {255, 255, 255, 255}}, {17, 10, {255, 255, 255, 255}}}},
        {R"({"type": "rect", "rect": [0, 0, 20, 20], "gradient": {"type": "linear",
             "from": [0, 0], "to": [20, 0], "stops": [[0, "#ff0000"], [1, "#0000ff"]]}})",
         {{0, 10, {249, 0, 6, 255}}, {19, 10, {6, 0, 249, 255}}}},
        {R"({"type": "rect", "rect": [0, 0, 20, 20], "gradient": {"type": "radial",
             "center": [10, 10], "radius": 10, "stops": [[0, [0, 0, 0]], [0.5, [0, 0, 0, 0]]]}})",
         {{9, 9, {0, 0, 0, 219}}, {10, 7, {0, 0, 0, 125}}, {0, 0, {0, 0, 0, 0}}}},
        {R"({"type": "rect", "rect": [0, 0, 20, 20],
             "fill": {"base": [200, 100, 0], "lighten": 0.5, "alpha": 0.5}})",
         {{3, 3, {228, 178, 128, 128}}}},
        // Text: an upright covers a column, a dash a row, each where the other does not.
        {R"({"type": "text", "text": "I", "center": [10, 10], "height": 16, "stroke": 4,
             "fill": "#ffffff"})",
         {{10, 10, kWhite},
          {10, 3, kWhite},
          {10, 1, kClear},
          {10, 18, kClear},
          {6, 10, kClear},
          {13, 10, kClear}}},
        {R"({"type": "text", "text": "-", "center": [10, 10], "height": 16, "stroke": 4,
             "fill": "#ffffff"})",
         {{10, 10, kWhite},
          {6, 10, kWhite},
          {10, 3, kClear},
          {10, 16, kClear},
          {4, 10, kClear},
          {16, 10, kClear}}},
        // From its origin the text fills exactly `height` rows, round caps included, and
        // letters stand `spacing` apart edge to edge.
        {R"({"type": "text", "text": "II", "origin": [2, 2], "height": 16, "stroke": 5,
             "spacing": 3, "fill": "#ffffff"})",
         {{4, 2, kWhite},
          {4, 1, kClear},
          {4, 17, kWhite},
          {4, 18, kClear},
          {6, 10, kWhite},
          {7, 10, kClear},
          {9, 10, kClear},
          {10, 10, kWhite},
          {15, 10, kClear}}},
        // A slant leans the top right about the middle of the line.
        {R"({"type": "text", "text": "I", "center": [10, 10], "height": 16, "stroke": 4,
             "slant": 0.5, "fill": "#ffffff"})",
         {{12, 4, kWhite}, {7, 4, kClear}, {7, 15, kWhite}, {13, 15, kClear}}},
        {R"({"type": "text", "text": "I", "center": [10, 10], "height": 16, "stroke": 4,
             "grow": 2, "offset": [3, 0], "fill": "#ffffff"})",
         {{9, 10, kWhite}, {16, 10, kWhite}, {8, 10, kClear}, {18, 10, kClear}}},
        // A space advances without drawing.
        {R"({"type": "text", "text": " ", "center": [10, 10], "height": 16, "fill": "#ffffff"})",
         {{10, 10, kClear}, {0, 0, kClear}}},
        // A drawn stroke covers its half width either side of the path and round caps at its
        // ends, no more.
        {R"({"type": "strokes", "paths": [[[4, 10], [16, 10]]], "width": 4, "fill": "#ffffff"})",
         {{10, 10, kWhite},
          {4, 9, kWhite},
          {15, 11, kWhite},
          {10, 12, kClear},
          {10, 7, kClear},
          {1, 10, kClear},
          {18, 10, kClear}}},
        // Each path is its own polyline (nothing joins one path's end to the next) and a single
        // point is a dot; offset and grow work as on every shape.
        {R"({"type": "strokes", "paths": [[[4, 4], [4, 17], [16, 17]], [[15, 5]]], "width": 4,
             "offset": [0, -1], "grow": 1, "fill": "#ffffff"})",
         {{4, 9, kWhite},
          {6, 9, kWhite},
          {7, 9, kClear},
          {1, 9, kWhite},
          {0, 9, kClear},
          {4, 16, kWhite},
          {16, 16, kWhite},
          {10, 13, kWhite},
          {10, 12, kClear},
          {15, 4, kWhite},
          {15, 0, kClear},
          {15, 7, kClear},
          {11, 4, kClear},
          {15, 10, kClear}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        // Each case supplies only the shape object. The wrapper adds the canvas and the sprite
        // name, and its closing brackets must match the ones opened here.
        const std::string text =
            std::string(R"({"sprites": {"probe": {"size": [20, 20], "shapes": [)") + c.shape +
            "]}}}";
        const auto doc = Json::Parse(text);
        ASSERT_TRUE(doc);
        // Every case defines the same name, "probe", so a shared book would refuse the second case
        // as already defined.
        SpriteBook book;
        ASSERT_TRUE(book.AddDefinitions(*doc, "probe.json", log_));
        const auto image = book.Generate("probe");
        ASSERT_TRUE(image);
        for (const Probe& p : c.probes) {
            const uint8_t* px = image->At(p.x, p.y);
            for (int k = 0; k < 4; ++k) {
                // Colour is meaningless where nothing is drawn.
                if (k < 3 && p.rgba[3] == 0) continue;
                // Three levels of slack absorb rounding in the blending and in the hand-calculated
                // values, while a wrong colour or a pixel on the wrong side of an edge still
                // fails.
                EXPECT_NEAR(px[k], p.rgba[k], 3)
                    << "pixel " << p.x << "," << p.y << " channel " << k;
            }
        }
    }
    // The log was shared by all the cases, so this one check covers every load and every drawing
    // above.
    EXPECT_TRUE(entries_.empty());
}

TEST_F(SpriteSynthTest, BadDefinitionsAreRefusedWholeNamingTheField) {
    // Each document also holds a good sprite, which must not be taken either.
    const std::string good = R"("good": {"size": [8, 8], "shapes": [{"type": "circle",
        "center": [4, 4], "radius": 3, "fill": [1, 2, 3]}]})";
    // The field holds the beginning of the expected message after the file name. Some cases stop
    // at the field's path and others go on into the wording, which then becomes part of what is
    // tested.
    struct Case {
        const char* sprites;
        const char* field;
    };
    // Positions in the messages count from 0: in "GOOd!" the letter without a glyph is at 3. Text
    // is examined by bytes, so the escaped accented letter, which UTF-8 stores as 195 and 169, is
    // reported as byte 195 at 0. In the family cases each axis needs its own placeholder and each
    // placeholder an axis: "x_{0}" with two axes fails on axis 1, and "x_{10}" with a single axis
    // names one that isn't there.
    const Case cases[] = {
        {R"("a": {"shapes": [{"type": "circle", "center": [1, 1], "radius": 1, "fill": [0, 0, 0]}]})",
         "sprites.a.size: missing"},
        {R"("a": {"size": [0, 4], "shapes": []})", "sprites.a.size:"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "star", "fill": [0, 0, 0]}]})",
         "sprites.a.shapes[0].type:"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "circle", "center": [1, 1], "radius": -2,
             "fill": [0, 0, 0]}]})",
         "sprites.a.shapes[0].radius:"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "ring", "center": [1, 1], "outer": 2,
             "inner": 3, "fill": [0, 0, 0]}]})",
         "sprites.a.shapes[0].inner:"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "rect", "rect": [0, 0, 4, 4],
             "fill": [300, 0, 0]}]})",
         "sprites.a.shapes[0].fill[0]:"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "rect", "rect": [0, 0, 4, 4],
             "fill": "#12345g"}]})",
         "sprites.a.shapes[0].fill:"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "circle", "center": [1, 1], "radious": 1,
             "fill": [0, 0, 0]}]})",
         "sprites.a.shapes[0].radious: unknown field"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "rect", "rect": [0, 0, 4, 4],
             "fill": [0, 0, 0], "gradient": {}}]})",
         "sprites.a.shapes[0].fill:"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "rect", "rect": [0, 0, 4, 4],
             "gradient": {"type": "linear", "from": [0, 0], "to": [4, 0],
                          "stops": [[0.5, [0, 0, 0]], [0.2, [9, 9, 9]]]}}]})",
         "sprites.a.shapes[0].gradient.stops[1][0]:"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "rect", "rect": [0, 0, 4, 4],
             "fill": [0, 0, 0], "shade": {"light": [0, 0, 0]}}]})",
         "sprites.a.shapes[0].shade.light:"},
        {R"("x_{0}": {"size": [4, 4], "family": [[{"id": 0, "color": [1, 1, 1]}]],
             "shapes": [{"type": "rect", "rect": [0, 0, 4, 4], "fill": "$colr"}]})",
         "sprites.x_{0}.shapes[0].fill: unknown variable $colr (for x_0)"},
        {R"("x_{0}": {"size": [4, 4], "family": [[{"id": 0}], [{"id": 1}]],
             "shapes": [{"type": "rect", "rect": [0, 0, 4, 4], "fill": [0, 0, 0]}]})",
         "sprites.x_{0}: family axis 1"},
        {R"("x_{0}": {"size": [4, 4], "shapes": [{"type": "rect", "rect": [0, 0, 4, 4],
             "fill": [0, 0, 0]}]})",
         "sprites.x_{0}: placeholder"},
        {R"("x_{10}": {"size": [4, 4], "family": [[{"id": 0}]],
             "shapes": [{"type": "rect", "rect": [0, 0, 4, 4], "fill": [0, 0, 0]}]})",
         "sprites.x_{10}: placeholder"},
        {R"("x_{0}": {"size": [4, 4], "family": [[{"color": [1, 1, 1]}]],
             "shapes": [{"type": "rect", "rect": [0, 0, 4, 4], "fill": [0, 0, 0]}]})",
         "sprites.x_{0}.family[0][0].id:"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "text", "text": "GOOd!", "center": [2, 2],
             "height": 3, "fill": [0, 0, 0]}]})",
         "sprites.a.shapes[0].text: no glyph for 'd' at 3"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "text", "text": "\u00c9", "center": [2, 2],
             "height": 3, "fill": [0, 0, 0]}]})",
         "sprites.a.shapes[0].text: no glyph for byte 195 at 0"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "text", "text": "", "center": [2, 2],
             "height": 3, "fill": [0, 0, 0]}]})",
         "sprites.a.shapes[0].text:"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "text", "text": "A", "center": [2, 2],
             "origin": [0, 0], "height": 3, "fill": [0, 0, 0]}]})",
         "sprites.a.shapes[0].center: give either center or origin"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "text", "text": "A", "center": [2, 2],
             "height": 3, "stroke": 3, "fill": [0, 0, 0]}]})",
         "sprites.a.shapes[0].stroke: must be less than height"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "text", "text": "A", "center": [2, 2],
             "fill": [0, 0, 0]}]})",
         "sprites.a.shapes[0].height: missing"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "text", "text": "A", "center": [2, 2],
             "height": 3, "italic": true, "fill": [0, 0, 0]}]})",
         "sprites.a.shapes[0].italic: unknown field"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "strokes", "width": 1,
             "fill": [0, 0, 0]}]})",
         "sprites.a.shapes[0].paths: missing"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "strokes", "paths": [[[1, 1]]], "width": 0,
             "fill": [0, 0, 0]}]})",
         "sprites.a.shapes[0].width:"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "strokes", "paths": [], "width": 1,
             "fill": [0, 0, 0]}]})",
         "sprites.a.shapes[0].paths: expected a list"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "strokes", "paths": [[[1, 1]], []],
             "width": 1, "fill": [0, 0, 0]}]})",
         "sprites.a.shapes[0].paths[1]: expected a list"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "strokes", "paths": [[[1, 1], [2]]],
             "width": 1, "fill": [0, 0, 0]}]})",
         "sprites.a.shapes[0].paths[0][1]: expected [x, y]"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "strokes", "paths": [[[1, 1], [2, "x"]]],
             "width": 1, "fill": [0, 0, 0]}]})",
         "sprites.a.shapes[0].paths[0][1][1]: expected a number"},
        {R"("a": {"size": [4, 4], "shapes": [{"type": "strokes", "paths": [[[1, 1]]], "width": 1,
             "height": 3, "fill": [0, 0, 0]}]})",
         "sprites.a.shapes[0].height: unknown field"},
        {R"("x_1": {"size": [4, 4], "shapes": [{"type": "rect", "rect": [0, 0, 4, 4],
             "fill": [0, 0, 0]}]},
            "x_{0}": {"size": [4, 4], "family": [[{"id": 1}]],
             "shapes": [{"type": "rect", "rect": [0, 0, 4, 4], "fill": [0, 0, 0]}]})",
         "sprites.x_1: name already defined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprites);
        // The good sprite is written ahead of the bad one, so a loader that stored sprites as it
        // read them would leave "good" behind in the book.
        const std::string text = "{\"sprites\": {" + good + ", " + c.sprites + "}}";
        std::string error;
        const auto doc = Json::Parse(text, &error);
        // The text has to be well-formed JSON even though its content is wrong; otherwise the case
        // would test the parser and not the checks on definitions.
        ASSERT_TRUE(doc) << error;
        // The log belongs to the fixture, so the previous case's message must be dropped for the
        // count of one below to hold.
        entries_.clear();
        SpriteBook book;
        EXPECT_FALSE(book.AddDefinitions(*doc, "bad.json", log_));
        // This is the all-or-nothing rule: after a refusal the book is as empty as before, without
        // even the good sprite.
        EXPECT_TRUE(book.Names().empty());
        // Exactly one entry is required, which also makes it certain that entries_[0] exists for
        // the checks that follow.
        ASSERT_EQ(entries_.size(), 1u);
        EXPECT_EQ(entries_[0].level, LogLevel::Error);
        EXPECT_EQ(entries_[0].tag, "Assets");
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the message begins with this text. Whatever follows the prefix is free to
        // change.
        EXPECT_EQ(entries_[0].message.rfind(std::string("bad.json: ") + c.field, 0), 0u)
            << entries_[0].message;
    }
}

// The pop-up words and the menu's pictures: each fits its canvas with a clear margin all round
// (nothing clipped), fills most of it, and is solid where it draws. Every definition file loads
// into one book without a clash.
TEST_F(SpriteSynthTest, WordAndMenuSpritesFitTheirCanvasesAndEveryImageFileLoads) {
    const std::string folder = std::string(CONCENTRIC_SOURCE_DIR) + "/assets/Image";
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (e.path().extension() == ".json") files.push_back(e.path().filename().string());
    }
    // Directory order is unspecified. Sorting fixes the load order, so if two files define the
    // same name it is the same file that gets refused on every run.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        // All files go into the fixture's one book, so a sprite name must be unique across the
        // whole folder and not just within its file.
        EXPECT_TRUE(book_.AddDefinitions(ParseFile(folder + "/" + file), file, log_)) << file;
    }
    // Any log entry at all becomes a failure, whatever its level, and its text says which
    // definition was at issue.
    for (const auto& e : entries_) ADD_FAILURE() << e.message;

    struct Word {
        const char* name;
        int maxWidth;
    };
    for (const Word& word :
         {Word{"good", 420}, Word{"cool", 420}, Word{"excellent", 520}, Word{"new_record", 520}}) {
        SCOPED_TRACE(word.name);
        const auto image = book_.Generate(word.name);
        ASSERT_TRUE(image && image->Valid());
        EXPECT_GE(image->width, 250);
        EXPECT_LE(image->width, word.maxWidth);
        EXPECT_GE(image->height, 80);
        EXPECT_LE(image->height, 130);
        const Ink ink = InkOf(*image);
        // This comes before the margin check because an empty picture would pass that one.
        ASSERT_GE(ink.x1, 0) << "nothing drawn";
        EXPECT_GE(ink.Margin(*image), 2);
        // x1 - x0 is one less than the ink's width, so the bound is slightly stricter than nine
        // tenths. The multiplication comes first because 9 / 10 alone is 0 in integers: a width of
        // 420 asks for 378.
        EXPECT_GE(ink.x1 - ink.x0, image->width * 9 / 10);
        EXPECT_GE(ink.y1 - ink.y0, image->height * 8 / 10);
        // A quarter of the canvas must be fully opaque, for example 10500 pixels of a 420 x 100
        // picture, so a word drawn only as a faint haze fails.
        EXPECT_GE(ink.solid, image->width * image->height / 4);
    }

    // The main menu's pictures, by the names its screen loads: the icons on one canvas, the
    // word pictures sized to their words; each drawn whole inside its canvas, and solid.
    struct Picture {
        const char* name;
        // The width is a range because the word pictures follow the length of their text. Equal
        // limits, as for the icons, demand an exact width, and the height is exact for every
        // entry.
        int minWidth, maxWidth, height;
    };
    const Picture pictures[] = {
        {"SoundOpen", 64, 64, 64},   {"SoundClose", 64, 64, 64}, {"arrow_left", 64, 64, 64},
        {"arrow_right", 64, 64, 64}, {"icon_star", 64, 64, 64},  {"icon_help", 64, 64, 64},
        {"icon_reset", 64, 64, 64},  {"GameMode", 280, 330, 64}, {"GameMode_CN", 240, 280, 64},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        const auto image = book_.Generate(p.name);
        ASSERT_TRUE(image && image->Valid());
        EXPECT_GE(image->width, p.minWidth);
        EXPECT_LE(image->width, p.maxWidth);
        EXPECT_EQ(image->height, p.height);
        const Ink ink = InkOf(*image);
        ASSERT_GE(ink.x1, 0) << "nothing drawn";
        EXPECT_GE(ink.Margin(*image), 2);
        // At a height of 64 the ink must span at least 38 rows from first to last, while the
        // margin check above keeps it from spanning more than 60.
        EXPECT_GE(ink.y1 - ink.y0, image->height * 3 / 5);
        // The share is lower than for the pop-up words, since an icon may be mostly open space: a
        // 64 x 64 canvas needs 256 opaque pixels.
        EXPECT_GE(ink.solid, image->width * image->height / 16);
    }
}

}  // namespace
}  // namespace host
