/*
 * Renders sounds from JSON definitions and judges the samples by simple measurements: peak,
 * loudness, mean and sign changes per second. Definitions go from text through the parser into a
 * SoundBook, whose Generate turns a name into a clip; the fixture's log listener gathers whatever
 * is reported on the way. Some tests use the game's own sound file, while others wrap small
 * definitions made up for one property. Valid input must leave the log empty, and a refused
 * document must leave one error and nothing in the book.
 */
#include "host/assets/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace host {
namespace {

const std::string kSounds = std::string(CONCENTRIC_SOURCE_DIR) + "/assets/Sound/sounds.json";

// One-shot sounds that the definition file has to provide. They are held to limits on length and
// level and to silent ends, unlike the loops below, which are judged by how their ends join.
const char* const kEffects[] = {"Break_Ring",
                                "Pickup_Ring",
                                "Back_Ring",
                                "Putdown_Ring",
                                "Impact_Ring",
                                "Close_UI",
                                "Jump_UI",
                                "click",
                                "Lose",
                                "Cheer",
                                "GetScore",
                                "scanLine",
                                "sss",
                                "Fireworks_Swoosh1",
                                "Fireworks_Swoosh2",
                                "Fireworks_Crackle",
                                "Game_Biu",
                                "Boom",
                                "NewRecord",
                                "newColor",
                                "Good",
                                "Great",
                                "Perfect"};
const char* const kLoops[] = {"StartBgm", "GameBgm"};

// A parse error is recorded as a test failure, but the caller still gets an empty Json and runs
// on, so later checks may fail as a consequence.
Json ParseText(const std::string& text) {
    std::string error;
    const auto doc = Json::Parse(text, &error);
    EXPECT_TRUE(doc) << error;
    return doc ? *doc : Json();
}

// Binary mode keeps the bytes as they are on disk. A file that can't be opened reads as empty text
// and goes to the parser like any other.
Json ParseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return ParseText(std::string(std::istreambuf_iterator<char>(in), {}));
}

struct Levels {
    float peak = 0;
    double rms = 0, mean = 0;
};

// Takes the largest absolute sample, the root of the mean square, and the plain mean. For {0.5,
// -0.5} that is peak 0.5, rms 0.5 and mean 0. The list must hold at least one sample, because both
// averages divide by its size.
Levels Measure(const std::vector<float>& s) {
    Levels l;
    for (float v : s) {
        l.peak = std::max(l.peak, std::fabs(v));
        l.rms += static_cast<double>(v) * v;
        l.mean += v;
    }
    l.rms = std::sqrt(l.rms / s.size());
    l.mean /= s.size();
    return l;
}

// Sign changes per second: a rough measure of pitch and brightness.
double CrossingRate(const AudioClip& clip) {
    int crossings = 0;
    for (size_t i = 1; i < clip.samples.size(); ++i) {
        // Zero counts as positive, so passing through an exact zero is one crossing and not two:
        // 1, 0, -1, -1, 2 gives two crossings in all.
        crossings += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
    }
    // Dividing by the length in seconds makes clips of different lengths and sample rates
    // comparable.
    return crossings / clip.Length();
}

class SoundSynthTest : public ::testing::Test {
  protected:
    // The listener writes into this fixture's list, and each test gets a fixture of its own, so no
    // entries carry over from one test to the next.
    void SetUp() override {
        log_.AddListener([this](const LogEntry& e) { entries_.push_back(e); });
    }

    // Expects an empty entry list afterwards, so a test that has already provoked errors must
    // clear the list before calling this. A failed assertion here leaves only this helper; the
    // calling test goes on.
    void LoadSounds() {
        ASSERT_TRUE(book_.AddDefinitions(ParseFile(kSounds), "sounds.json", log_));
        ASSERT_TRUE(entries_.empty());
    }

    // Renders one sound from a definition text.
    AudioClip Render(const std::string& def) {
        // A fresh book for each call lets the same name be used again without a clash. A
        // definition that fails gives an empty clip along with the recorded failure.
        SoundBook book;
        EXPECT_TRUE(
            book.AddDefinitions(ParseText(R"({"sounds": {"t": )" + def + "}}"), "t.json", log_));
        const auto clip = book.Generate("t");
        return clip ? *clip : AudioClip();
    }

    SoundBook book_;
    Log log_;
    std::vector<LogEntry> entries_;
};

TEST_F(SoundSynthTest, EveryEffectIsShortCleanAndFaded) {
    LoadSounds();
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(book_.Has(name));
        const auto clip = book_.Generate(name);
        ASSERT_TRUE(clip);
        ASSERT_FALSE(clip->samples.empty());
        EXPECT_EQ(clip->channels, 1);
        EXPECT_GE(clip->Length(), 0.02f);
        EXPECT_LE(clip->Length(), 4.0f);
        const Levels l = Measure(clip->samples);
        EXPECT_LE(l.peak, 0.9f);
        // A lower bound on loudness, so that a clip of near silence can't pass the upper limits
        // alone.
        EXPECT_GT(l.rms, 0.02);
        EXPECT_LT(std::fabs(l.mean), 0.01) << "DC offset";
        // Starts and ends in silence, so it never clicks.
        EXPECT_LT(std::fabs(clip->samples.front()), 1e-3f);
        EXPECT_LT(std::fabs(clip->samples.back()), 1e-3f);
    }
}

TEST_F(SoundSynthTest, MusicLoopsJoinWithoutAClick) {
    LoadSounds();
    for (const char* name : kLoops) {
        SCOPED_TRACE(name);
        const auto clip = book_.Generate(name);
        ASSERT_TRUE(clip);
        EXPECT_GE(clip->Length(), 8.0f);
        EXPECT_LE(clip->Length(), 16.0f);
        const Levels l = Measure(clip->samples);
        EXPECT_LE(l.peak, 0.6f) << "music should sit under the effects";
        EXPECT_GT(l.rms, 0.02);
        EXPECT_LT(std::fabs(l.mean), 0.01);

        // Played end to start, the step and the bend across the seam look like any others.
        const std::vector<float>& s = clip->samples;
        const size_t n = s.size();
        std::vector<float> steps, bends;
        // A step is the difference between neighbours and a bend is the change between two steps:
        // 0, 0.1, 0.2 bends by 0, while 0, 0.1, 0 bends by 0.2. A seam can match in height and
        // still click if its slope breaks, so both are collected.
        for (size_t i = 2; i < n; ++i) {
            steps.push_back(std::fabs(s[i] - s[i - 1]));
            bends.push_back(std::fabs(s[i] - 2 * s[i - 1] + s[i - 2]));
        }
        std::sort(steps.begin(), steps.end());
        std::sort(bends.begin(), bends.end());
        // The 99th percentile of the sorted values: of 1000 entries it is the one at index 990.
        // Leaving out the top hundredth keeps a few sharp attacks in the music from raising the
        // limit.
        const float stepLimit = steps[steps.size() * 99 / 100];
        const float bendLimit = bends[bends.size() * 99 / 100];
        EXPECT_LE(std::fabs(s[0] - s[n - 1]), stepLimit);
        // Two triples of neighbours span the seam, one centred on the first sample and one on the
        // last, and both are checked.
        EXPECT_LE(std::fabs(s[1] - 2 * s[0] + s[n - 1]), bendLimit);
        EXPECT_LE(std::fabs(s[0] - 2 * s[n - 1] + s[n - 2]), bendLimit);
    }
}

TEST_F(SoundSynthTest, ClipsAreRepeatableWhateverWasLoadedFirst) {
    LoadSounds();
    SoundBook other;
    // The same noisy definition after others, in another book.
    const std::string crackle = R"({"layers": [{"wave": "noise", "decay": 0.05,
        "scatter": {"count": 5, "within": 0.2}}]})";
    ASSERT_TRUE(book_.AddDefinitions(ParseText(R"({"sounds": {"crackle": )" + crackle + "}}"),
                                     "a.json", log_));
    ASSERT_TRUE(other.AddDefinitions(
        ParseText(R"({"sounds": {"hum": {"layers": [{"wave": "noise"}]}, "crackle": )" + crackle +
                  "}}"),
        "b.json", log_));
    // Rendering another noisy sound first would shift the result below if the noise came from a
    // generator shared between sounds.
    other.Generate("hum");
    // Compared sample for sample with no tolerance: one book holds the whole sound file, the other
    // just the hum, and neither may matter.
    EXPECT_EQ(book_.Generate("crackle")->samples, other.Generate("crackle")->samples);
    for (const char* name : {"Break_Ring", "Fireworks_Crackle", "GameBgm"}) {
        EXPECT_EQ(book_.Generate(name)->samples, book_.Generate(name)->samples) << name;
    }
    // A different name gives different noise.
    ASSERT_TRUE(other.AddDefinitions(ParseText(R"({"sounds": {"crackle2": )" + crackle + "}}"),
                                     "c.json", log_));
    // Both names carry the same definition text, so the name alone accounts for the difference.
    EXPECT_NE(other.Generate("crackle")->samples, other.Generate("crackle2")->samples);
}

TEST_F(SoundSynthTest, PraiseRisesFromGoodToPerfect) {
    LoadSounds();
    const auto good = book_.Generate("Good"), great = book_.Generate("Great"),
               perfect = book_.Generate("Perfect");
    ASSERT_TRUE(good && great && perfect);
    // The rate is per second, so this compares pitch and brightness apart from the lengths checked
    // below.
    EXPECT_LT(CrossingRate(*good), CrossingRate(*great));
    EXPECT_LT(CrossingRate(*great), CrossingRate(*perfect));
    EXPECT_LT(good->Length(), great->Length());
    EXPECT_LT(great->Length(), perfect->Length());
}

TEST_F(SoundSynthTest, SynthesisFollowsTheRecipe) {
    // A 440 Hz sine crosses zero 880 times a second.
    const AudioClip tone = Render(R"({"gain": 0.5, "layers": [{"wave": "sine", "freq": "A4",
        "length": 1, "attack": 0.01, "sustain": 1}]})");
    EXPECT_NEAR(CrossingRate(tone), 880, 10);
    EXPECT_NEAR(Measure(tone.samples).peak, 0.5f, 0.01f);
    EXPECT_NEAR(tone.Length(), 1.05f, 0.01f);  // length plus the default release

    // A glide ends higher than it starts.
    const AudioClip glide = Render(R"({"sampleRate": 22050, "layers": [{"wave": "triangle",
        "freq": 200, "to": 800, "length": 1, "sustain": 1}]})");
    EXPECT_EQ(glide.sampleRate, 22050);
    // The copies are cut to the first and last quarter of the glide. A steady pitch would give a
    // ratio near 1; the full glide spans a factor of 4, and averaging over quarters brings the two
    // closer, hence the 2.5.
    AudioClip head = glide, tail = glide;
    head.samples.resize(glide.samples.size() / 4);
    tail.samples.erase(tail.samples.begin(), tail.samples.end() - glide.samples.size() / 4);
    EXPECT_GT(CrossingRate(tail), 2.5 * CrossingRate(head));

    // A low-pass takes the edge off a saw: far smaller sample-to-sample steps.
    auto roughness = [](const AudioClip& c) {
        // Dividing by the clip's own rms cancels loudness: halving every sample halves both
        // figures and leaves the ratio alone. The filtered and plain saws can then be compared
        // whatever their levels.
        std::vector<float> steps;
        for (size_t i = 1; i < c.samples.size(); ++i)
            steps.push_back(c.samples[i] - c.samples[i - 1]);
        return Measure(steps).rms / Measure(c.samples).rms;
    };
    // Both sounds are built from this fragment, so the filter is the one thing that differs
    // between them.
    const std::string saw = R"("wave": "saw", "freq": 220, "length": 0.5, "sustain": 1)";
    const AudioClip plain = Render(R"({"peak": 0.5, "layers": [{)" + saw + "}]}");
    const AudioClip dull = Render(R"({"peak": 0.5, "layers": [{)" + saw +
                                  R"(, "filter": {"type": "lowpass", "cutoff": 500}}]})");
    EXPECT_LT(roughness(dull), 0.3 * roughness(plain));

    // In a loop, a note that rings past the end is heard at the start.
    const AudioClip loop = Render(R"({"loop": true, "tempo": 120, "beats": 4, "layers": [
        {"wave": "sine", "notes": ["r:3.5", "C5:1"], "sustain": 1, "release": 0.01}]})");
    // At 120 beats a minute 4 beats last 2 seconds, which is 88200 samples at 44100 a second. The
    // note starts after 3.5 beats, at 1.75 s, and lasts 0.5 s, so its last 0.25 s, about 11025
    // samples, wraps to the front.
    ASSERT_EQ(loop.samples.size(), 88200u);
    EXPECT_GT(Measure(std::vector<float>(loop.samples.begin(), loop.samples.begin() + 8000)).rms,
              0.1);
    // With its 0.01 s release the wrapped part ends near sample 11466 and the note starts again at
    // 77175, so this window lies wholly in the rest and must be exactly zero.
    EXPECT_EQ(
        Measure(std::vector<float>(loop.samples.begin() + 20000, loop.samples.begin() + 70000))
            .peak,
        0.0f);
    EXPECT_TRUE(entries_.empty());
}

TEST_F(SoundSynthTest, BadDefinitionsAreRefusedWholeNamingTheField) {
    // The field is the start of the expected message after the file name. Some cases stop at the
    // colon and leave the wording open, others fix the reason as well.
    struct Case {
        const char* sound;
        const char* field;
    };
    const Case cases[] = {
        {R"({"peak": 0.5})", "sounds.x.layers: missing"},
        {R"({"layers": []})", "sounds.x.layers:"},
        {R"({"layers": [{"wave": "sinus", "freq": 440}]})", "sounds.x.layers[0].wave:"},
        {R"({"layers": [{"wave": "sine", "freq": 440, "decay": -1}]})",
         "sounds.x.layers[0].decay:"},
        {R"({"layers": [{"wave": "sine", "freq": 440, "sustain": 1.5}]})",
         "sounds.x.layers[0].sustain:"},
        {R"({"layers": [{"wave": "sine"}]})", "sounds.x.layers[0].freq: missing"},
        {R"({"layers": [{"wave": "sine", "freq": "H4"}]})", "sounds.x.layers[0].freq:"},
        {R"({"layers": [{"wave": "sine", "fre": 440}]})", "sounds.x.layers[0].fre: unknown field"},
        {R"({"layers": [{"wave": "sine", "notes": ["C4:1", "H4:1"]}]})",
         "sounds.x.layers[0].notes[1]:"},
        {R"({"layers": [{"wave": "sine", "notes": ["C4"]}]})", "sounds.x.layers[0].notes[0]:"},
        {R"({"layers": [{"wave": "sine", "notes": ["C4:0"]}]})", "sounds.x.layers[0].notes[0]:"},
        {R"({"layers": [{"wave": "sine", "notes": ["C4:1"], "freq": 440}]})",
         "sounds.x.layers[0].freq: unknown field"},
        {R"({"layers": [{"wave": "noise", "filter": {"type": "notch", "cutoff": 100}}]})",
         "sounds.x.layers[0].filter.type:"},
        {R"({"layers": [{"wave": "noise", "scatter": {"count": 2.5}}]})",
         "sounds.x.layers[0].scatter.count:"},
        {R"({"loop": true, "layers": [{"wave": "noise"}]})", "sounds.x.loop:"},
        {R"({"peak": 0.5, "gain": 2, "layers": [{"wave": "noise"}]})", "sounds.x.gain:"},
        {R"({"length": 1, "beats": 4, "layers": [{"wave": "noise"}]})", "sounds.x.beats:"},
        {R"([1, 2])", "sounds.x:"},
    };
    // Each document also holds a good sound, which must not be taken either.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        // Cleared for each case so that the count of one below belongs to this document alone.
        entries_.clear();
        SoundBook book;
        const std::string text = std::string(R"({"sounds": {"good": {"layers": [{"wave": "sine",
            "freq": 440}]}, "x": )") +
                                 c.sound + "}}";
        EXPECT_FALSE(book.AddDefinitions(ParseText(text), "bad.json", log_));
        // The valid sound comes first in the document, so an empty book shows that nothing is
        // added before the whole document has been accepted.
        EXPECT_TRUE(book.Names().empty());
        ASSERT_EQ(entries_.size(), 1u);
        EXPECT_EQ(entries_[0].level, LogLevel::Error);
        EXPECT_EQ(entries_[0].tag, "Assets");
        // rfind with position 0 can match at the very start and nowhere else, which makes this a
        // prefix test.
        EXPECT_EQ(entries_[0].message.rfind(std::string("bad.json: ") + c.field, 0), 0u)
            << entries_[0].message;
    }

    // A name already taken by an earlier file is refused too.
    entries_.clear();
    // Needs the list just cleared, since the load itself asserts that nothing has been logged.
    LoadSounds();
    EXPECT_FALSE(book_.AddDefinitions(
        ParseText(R"({"sounds": {"click": {"layers": [{"wave": "noise"}]}}})"), "more.json", log_));
    ASSERT_EQ(entries_.size(), 1u);
    // The message names the file that came second, not the one that first defined the sound.
    EXPECT_EQ(entries_.back().message, "more.json: sounds.click: name already defined");
}

}  // namespace
}  // namespace host
