// Reading sound definition files into recipes, and the sound book (SoundSynth.h).
#include "host/assets/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "host/assets/AssetReader.h"
#include "host/data/NumberText.h"

namespace host {

namespace {

// "A4" is 440 Hz; sharps with '#', flats with 'b'; octaves -1 to 9.
bool NoteFrequency(const std::string& name, double* hz) {
    // Semitones above C, since octave numbers change at C rather than at A: A4 comes out below as
    // (4 + 1) * 12 + 9 = 69, the number that maps to 440 Hz.
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
    int semitone = kSemitone[name[0] - 'A'];
    size_t i = 1;
    // Takes at most one accidental; a second one stays in the octave text and is refused there. A
    // flat may cross the octave: Cb4 has semitone -1 and gives 59, the same pitch as B3.
    if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
    const std::string octave = name.substr(i);
    if (octave != "-1" && (octave.size() != 1 || octave[0] < '0' || octave[0] > '9')) return false;
    // The octave is known to be -1 or a single digit here, so atoi cannot fail. C#5 gives 6 * 12 +
    // 1 = 73, four semitones above A4, or about 554 Hz.
    const int midi = (std::atoi(octave.c_str()) + 1) * 12 + semitone;
    *hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

// Turns one definition file's JSON into SoundDefs, going down from Sound to Layer to Notes and
// Filter. The path grows on the way, so a complaint names the exact spot, such as
// sounds.NAME.layers[0].wave. A method answers false at the first problem and may leave its output
// half filled; AddDefinitions then drops the whole file.
class Reader : public AssetReader {
  public:
    bool Pitch(const Json& v, const std::string& path, double* hz) {
        if (v.IsString()) {
            return NoteFrequency(v.AsString(), hz) ||
                   Fail(path, "expected a note name such as A4, C#5 or Bb3");
        }
        // A plain number is a frequency in Hz from 1 to 20000. Note names skip this range check:
        // C-1 is about 8.2 Hz.
        float f = 0;
        if (!Number(v, path, &f, 1, 20000)) return false;
        *hz = f;
        return true;
    }

    // A pair [a, b] of numbers within the given ranges.
    bool Pair(const Json& v, const std::string& path, float* a, float* b, double lo0, double hi0,
              double lo1, double hi1) {
        if (!v.IsArray() || v.Size() != 2) return Fail(path, "expected a pair [a, b]");
        return Number(v.At(0), path + "[0]", a, lo0, hi0) &&
               Number(v.At(1), path + "[1]", b, lo1, hi1);
    }

    // `start` is in seconds, `beat` is the seconds one beat takes, and `hold` scales how long a
    // note sounds without moving the notes after it.
    bool Notes(const Json& v, const std::string& path, double start, double beat, float hold,
               SoundLayer* out);
    bool Filter(const Json& v, const std::string& path, SoundLayer* out);
    bool Layer(const Json& v, const std::string& path, double tempo, SoundLayer* out);
    bool Sound(const Json& v, const std::string& path, SoundDef* out);
};

// Each entry is "PITCH:BEATS" or "PITCH:BEATS:VELOCITY"; PITCH is a note, notes joined by '+'
// for a chord, or "r" for a rest.
bool Reader::Notes(const Json& v, const std::string& path, double start, double beat, float hold,
                   SoundLayer* out) {
    if (!v.IsArray() || v.Size() == 0) return Fail(path, "expected a list of notes");
    // The running time in seconds: every entry moves it on by its own beats, and the notes of a
    // chord share it.
    double at = start;
    for (size_t i = 0; i < v.Size(); ++i) {
        const std::string npath = path + "[" + std::to_string(i) + "]";
        const std::string& text = v.At(i).AsString();
        const size_t colon = text.find(':');
        if (!v.At(i).IsString() || colon == std::string::npos) {
            return Fail(npath, "expected \"PITCH:BEATS\" such as \"C5:0.5\"");
        }
        const size_t colon2 = text.find(':', colon + 1);
        // Without a second colon, colon2 is npos and the count is larger than the text, so substr
        // takes everything after the first colon.
        const std::string beatsText = text.substr(colon + 1, colon2 - colon - 1);
        // Read up to a NUL, as the C library's strtod would read the text.
        const double beats = ParseDouble(beatsText.c_str()).value_or(0);
        // Unreadable text has become 0 and is refused here with the real zeros. The test is
        // written as a negated range so that a NaN fails it too.
        if (!(beats > 0 && beats <= 64)) {
            return Fail(npath, "beats must be a number above 0 and at most 64");
        }
        float velocity = 1;
        if (colon2 != std::string::npos) {
            const std::string velText = text.substr(colon2 + 1);
            // Up to a NUL, as the C library's strtof reads the text (nothing before it reads as 0).
            const std::string_view upToNul = velText.c_str();
            const std::optional<float> read = upToNul.empty() ? 0.0f : ParseFloat(upToNul);
            velocity = read.value_or(-1);
            // An empty text after the second colon is refused by its own test, because it was read
            // as 0 above and would otherwise pass as a silent note.
            if (velText.empty() || !read || !(velocity >= 0 && velocity <= 1)) {
                return Fail(npath, "velocity must be from 0 to 1");
            }
        }
        const std::string pitches = text.substr(0, colon);
        // A rest adds no note but still moves the time on below. It has to stand alone: within a
        // chord, "r" is looked up as a note name and refused.
        if (pitches != "r") {
            size_t from = 0;
            for (;;) {
                const size_t plus = pitches.find('+', from);
                SoundLayer::Note note;
                // The last note of a chord has plus at npos, so substr takes the rest of the text.
                // A stray '+' leaves an empty piece, which NoteFrequency refuses as too short.
                if (!NoteFrequency(pitches.substr(from, plus - from), &note.freq)) {
                    return Fail(npath, "expected notes such as A4, C#5+E5 or r for a rest");
                }
                note.start = at;
                // At tempo 120 a beat is 0.5 s, so "C5:0.5" with hold 1 has a gate of 0.25 s. With
                // hold 2 the gate is 0.5 s while the next entry still starts after 0.25 s, so the
                // two overlap.
                note.gate = beats * beat * hold;
                note.gain = velocity;
                out->notes.push_back(note);
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
        }
        at += beats * beat;
    }
    return true;
}

// Fills the layer's filter settings. The cutoff is at least 10, so the renderer can divide by it
// to get the sweep's ratio, and q is at least 0.1 when given, as the renderer divides by that too.
bool Reader::Filter(const Json& v, const std::string& path, SoundLayer* out) {
    if (!v.IsObject()) return Fail(path, "expected an object");
    if (!Keys(v, path, {"type", "cutoff", "to", "q", "glide"})) return false;
    const std::string& type = v.Get("type").AsString();
    if (type == "lowpass") {
        out->filter = SoundLayer::Filter::Lowpass;
    } else if (type == "highpass") {
        out->filter = SoundLayer::Filter::Highpass;
    } else if (type == "bandpass") {
        out->filter = SoundLayer::Filter::Bandpass;
    } else {
        return Fail(path + ".type", "expected lowpass, highpass or bandpass");
    }
    const Json* cutoff = Required(v, "cutoff", path);
    if (!cutoff || !Number(*cutoff, path + ".cutoff", &out->cutoff, 10, 20000)) return false;
    // Set before "to" is read, so that a filter without "to" ends where it starts; RenderVoice
    // sees equal cutoffs and tunes the filter once instead of for each block.
    out->cutoffTo = out->cutoff;
    // A negative value stands for "not given": RenderVoice then spreads the sweep over the voice's
    // whole length.
    float glide = -1;
    if (!Optional(v, "to", path, &out->cutoffTo, 10, 20000) ||
        !Optional(v, "q", path, &out->q, 0.1, 30) ||
        !Optional(v, "glide", path, &glide, 0.001, 60)) {
        return false;
    }
    out->filterGlide = glide;
    return true;
}

// A layer comes in two forms, told apart by "notes": a list of notes timed in beats, or a single
// note with "freq" and "length" in seconds. Each form has its own set of accepted keys, so "tempo"
// in a single-note layer or "length" in a melodic one is an error rather than being ignored.
bool Reader::Layer(const Json& v, const std::string& path, double tempo, SoundLayer* out) {
    if (!v.IsObject()) return Fail(path, "expected an object");
    const bool melodic = v.Contains("notes");
    if (melodic
            ? !Keys(v, path,
                    {"wave", "notes", "tempo", "hold", "bend", "glide", "start", "attack", "decay",
                     "sustain", "release", "gain", "vibrato", "fm", "filter", "scatter"})
            : !Keys(v, path,
                    {"wave", "freq", "to", "glide", "start", "length", "attack", "decay", "sustain",
                     "release", "gain", "vibrato", "fm", "filter", "scatter"})) {
        return false;
    }
    static const std::pair<const char*, SoundLayer::Wave> kWaves[] = {
        {"sine", SoundLayer::Wave::Sine},
        {"triangle", SoundLayer::Wave::Triangle},
        {"square", SoundLayer::Wave::Square},
        {"saw", SoundLayer::Wave::Saw},
        {"noise", SoundLayer::Wave::Noise}};
    const std::string& wave = v.Get("wave").AsString();
    const auto found = std::find_if(std::begin(kWaves), std::end(kWaves),
                                    [&](const auto& w) { return wave == w.first; });
    if (found == std::end(kWaves)) {
        return Fail(path + ".wave", "expected sine, triangle, square, saw or noise");
    }
    out->wave = found->second;

    // As with the filter's sweep, a glide left at -1 makes the pitch glide last as long as the
    // voice.
    float start = 0, glide = -1;
    if (!Optional(v, "start", path, &start, 0, 600) ||
        !Optional(v, "attack", path, &out->attack, 0, 60) ||
        !Optional(v, "decay", path, &out->decay, 0, 60) ||
        !Optional(v, "sustain", path, &out->sustain, 0, 1) ||
        !Optional(v, "release", path, &out->release, 0, 60) ||
        !Optional(v, "gain", path, &out->gain, 0, 4) ||
        !Optional(v, "glide", path, &glide, 0.001, 600)) {
        return false;
    }
    out->glide = glide;
    // The shortest ramps that do not click.
    out->attack = std::max(out->attack, 0.001f);
    out->release = std::max(out->release, 0.002f);
    if (v.Contains("vibrato") && !Pair(v.Get("vibrato"), path + ".vibrato", &out->vibratoRate,
                                       &out->vibratoDepth, 0.1, 40, 0, 12)) {
        return false;
    }
    // The file gives the depth in semitones; the renderer multiplies the phase step by 1 + depth *
    // sine, so it wants the ratio less one. 12 semitones become 1, 1 becomes about 0.06, and 0
    // stays 0, which turns vibrato off.
    out->vibratoDepth = static_cast<float>(std::pow(2.0, out->vibratoDepth / 12.0) - 1);
    // The pair is the modulator's frequency as a multiple of the voice's, then the depth in
    // radians. The limit of 20 is about 3.2 cycles, which keeps the phase positive after the 8
    // cycles Oscillate adds before it truncates; raising the limit past 8 cycles would break that.
    if (v.Contains("fm") &&
        !Pair(v.Get("fm"), path + ".fm", &out->fmRatio, &out->fmIndex, 0.01, 32, 0, 20)) {
        return false;
    }
    if (v.Contains("filter") && !Filter(v.Get("filter"), path + ".filter", out)) return false;
    if (v.Contains("scatter")) {
        const std::string spath = path + ".scatter";
        const Json& s = v.Get("scatter");
        float count = 0;
        if (!s.IsObject()) return Fail(spath, "expected an object");
        if (!Keys(s, spath, {"count", "within", "detune", "gain"})) return false;
        const Json* c = Required(s, "count", spath);
        // LayOut repeats all the layer's notes `count` times, each copy with a random delay up to
        // `within` seconds, a detune of up to `detune` semitones either way and a gain between the
        // pair's two values. A count of 1 is still randomised.
        if (!c || !Number(*c, spath + ".count", &count, 1, 1000) ||
            !Optional(s, "within", spath, &out->scatterWithin, 0, 60) ||
            !Optional(s, "detune", spath, &out->scatterDetune, 0, 48) ||
            (s.Contains("gain") && !Pair(s.Get("gain"), spath + ".gain", &out->scatterGainLo,
                                         &out->scatterGainHi, 0, 4, 0, 4))) {
            return false;
        }
        // Checked before the cast, which would silently turn 2.5 into 2.
        if (count != std::floor(count)) return Fail(spath + ".count", "expected a whole number");
        out->scatterCount = static_cast<int>(count);
    }

    if (melodic) {
        // The sound's tempo is the default, and a layer may replace it for its own notes.
        float layerTempo = static_cast<float>(tempo), hold = 1, bend = 0;
        if (!Optional(v, "tempo", path, &layerTempo, 10, 400) ||
            !Optional(v, "hold", path, &hold, 0.01, 8) ||
            !Optional(v, "bend", path, &bend, -48, 48)) {
            return false;
        }
        // Semitones to a frequency ratio: a bend of 12 ends each note at twice its pitch, -12 at
        // half. A bend of 0 gives exactly 1, which RenderVoice takes as no glide.
        out->glideRatio = std::pow(2.0, bend / 12.0);
        return Notes(v.Get("notes"), path + ".notes", start, 60.0 / layerTempo, hold, out);
    }
    SoundLayer::Note note;
    note.start = start;
    float length = 0;
    if (!Optional(v, "length", path, &length, 0, 600)) return false;
    // Without "length" the gate is 0, and the renderer then holds the voice for attack plus decay.
    note.gate = length;
    // Noise is made without the oscillator's phase, so it alone may leave out "freq".
    if (out->wave != SoundLayer::Wave::Noise || v.Contains("freq")) {
        const Json* freq = Required(v, "freq", path);
        if (!freq || !Pitch(*freq, path + ".freq", &note.freq)) return false;
    }
    if (v.Contains("to")) {
        double to = 0;
        // The ratio below divides by the starting pitch, so noise without "freq" must be stopped
        // here. From 440 to 880 the ratio is 2.
        if (!v.Contains("freq")) return Fail(path + ".to", "a glide needs freq");
        if (!Pitch(v.Get("to"), path + ".to", &to)) return false;
        out->glideRatio = to / note.freq;
    }
    out->notes.push_back(note);
    return true;
}

// Reads the settings of the whole sound before its layers, because the layers need the tempo.
bool Reader::Sound(const Json& v, const std::string& path, SoundDef* out) {
    if (!v.IsObject()) return Fail(path, "expected an object");
    if (!Keys(v, path,
              {"layers", "tempo", "length", "beats", "loop", "peak", "gain", "sampleRate"})) {
        return false;
    }
    float tempo = 120, length = 0, beats = 0, rate = 44100;
    if (!Optional(v, "tempo", path, &tempo, 10, 400) ||
        !Optional(v, "length", path, &length, 0.001, 600) ||
        !Optional(v, "beats", path, &beats, 0.25, 4096) ||
        !Optional(v, "peak", path, &out->peak, 0.01, 1) ||
        !Optional(v, "gain", path, &out->gain, 0, 16) ||
        !Optional(v, "sampleRate", path, &rate, 8000, 96000)) {
        return false;
    }
    if (v.Contains("length") && v.Contains("beats")) {
        return Fail(path + ".beats", "give either length or beats");
    }
    // With a peak the renderer scales the clip to that level and never looks at the gain, so a
    // file giving both would have one of them ignored.
    if (v.Contains("peak") && v.Contains("gain"))
        return Fail(path + ".gain", "give either peak or gain");
    if (rate != std::floor(rate)) return Fail(path + ".sampleRate", "expected a whole number");
    out->sampleRate = static_cast<int>(rate);
    // 8 beats at tempo 120 make 4 s. If neither key is given the length stays 0, and LayOut ends
    // the clip with its last voice.
    out->length = beats > 0 ? beats * 60.0 / tempo : length;
    if (v.Contains("loop")) {
        if (!v.Get("loop").IsBool()) return Fail(path + ".loop", "expected true or false");
        out->loop = v.Get("loop").AsBool();
        // A loop's voices wrap from the clip's end to its start, so the end has to be fixed by the
        // file and not by the last voice. This relies on the length having been set above.
        if (out->loop && out->length <= 0)
            return Fail(path + ".loop", "a loop needs length or beats");
    }
    const Json* layers = Required(v, "layers", path);
    if (!layers) return false;
    if (!layers->IsArray() || layers->Size() == 0) return Fail(path + ".layers", "expected a list");
    for (size_t i = 0; i < layers->Size(); ++i) {
        // The layer is filled in place; the pointer to it is used only during this call, before
        // the next emplace_back can move the layers.
        out->layers.emplace_back();
        if (!Layer(layers->At(i), path + ".layers[" + std::to_string(i) + "]", tempo,
                   &out->layers.back())) {
            return false;
        }
    }
    return true;
}

// FNV-1a: a sound's noise depends on its name only.
uint64_t NameSeed(const std::string& name) {
    uint64_t h = 0xCBF29CE484222325ull;
    // Going through unsigned char gives bytes above 127 the same hash whether or not the
    // platform's char is signed. The product wraps at 64 bits, as the hash intends.
    for (unsigned char c : name) h = (h ^ c) * 0x100000001B3ull;
    return h;
}

}  // namespace

// All or nothing for a file: sounds gather in `added` and enter the book only if the whole file
// was read without an error. The first problem ends the reading, so a bad file logs one line, and
// sounds from earlier files stay as they were.
bool SoundBook::AddDefinitions(const Json& doc, const std::string& fileName, Log& log) {
    Reader reader;
    std::vector<std::pair<std::string, SoundDef>> added;
    const Json& sounds = doc.Get("sounds");
    if (!doc.IsObject() || !sounds.IsObject()) {
        reader.Fail("sounds", "expected an object of sounds by name");
    } else if (reader.Keys(doc, "", {"sounds"})) {
        for (const auto& [name, def] : sounds.Members()) {
            if (sounds_.count(name)) {
                reader.Fail("sounds." + name, "name already defined");
                break;
            }
            added.emplace_back(name, SoundDef{});
            if (!reader.Sound(def, "sounds." + name, &added.back().second)) break;
        }
    }
    // The loop above leaves by break on a problem, so the reader's error text is what tells a
    // failed file from a good one.
    if (!reader.error.empty()) {
        log.Error(fileName + ": " + reader.error, "Assets");
        return false;
    }
    for (auto& entry : added) sounds_.emplace(std::move(entry.first), std::move(entry.second));
    return true;
}

bool SoundBook::Has(const std::string& name) const {
    return sounds_.count(name) != 0;
}

std::vector<std::string> SoundBook::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : sounds_) names.push_back(entry.first);
    return names;
}

// Renders the clip afresh on every call and keeps nothing, so a caller that wants to share one
// clip must hold on to it. An unknown name gives null.
std::shared_ptr<const AudioClip> SoundBook::Generate(const std::string& name) const {
    const auto it = sounds_.find(name);
    if (it == sounds_.end()) return nullptr;
    return std::make_shared<const AudioClip>(RenderSound(it->second, NameSeed(name)));
}

std::optional<SoundBook::Recipe> SoundBook::Find(const std::string& name) const {
    const auto it = sounds_.find(name);
    if (it == sounds_.end()) return std::nullopt;
    // The same seed as in Generate, so RenderSound on this recipe gives the same samples, and
    // SoundLength can tell the clip's length without rendering it.
    return Recipe{it->second, NameSeed(name)};
}

}  // namespace host
