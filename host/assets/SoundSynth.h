// The sound book: synthesis recipes read from JSON, their layers, and their rendering.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/assets/AudioClip.h"
#include "host/core/Log.h"
#include "host/data/Json.h"

namespace host {

// One layer of a sound with everything resolved: the voices it plays and how each one sounds.
struct SoundLayer {
    enum class Wave { Sine, Triangle, Square, Saw, Noise };
    enum class Filter { None, Lowpass, Highpass, Bandpass };
    struct Note {
        double start = 0;  // seconds from the start of the sound
        double gate = 0;   // seconds held before the release; 0: attack + decay
        double freq = 0;   // Hz; unused by noise
        float gain = 1;
    };

    Wave wave = Wave::Sine;
    std::vector<Note> notes;
    double glideRatio = 1;  // end frequency over start frequency
    double glide = -1;      // seconds the glide takes; below 0: the whole voice
    float attack = 0.005f, decay = 0.1f, sustain = 0, release = 0.05f;
    float gain = 1;
    float vibratoRate = 0, vibratoDepth = 0;  // Hz, fraction of the frequency
    float fmRatio = 0, fmIndex = 0;           // modulator frequency ratio, depth in radians
    Filter filter = Filter::None;
    float cutoff = 1000, cutoffTo = 1000, q = 0.707f;
    double filterGlide = -1;
    int scatterCount = 0;  // 0: the notes play once as written
    float scatterWithin = 0, scatterDetune = 0, scatterGainLo = 1, scatterGainHi = 1;
};

struct SoundDef {
    int sampleRate = 44100;
    double length = 0;  // seconds; 0: until the last voice has died away
    bool loop = false;  // what rings past the end is heard again from the start
    float gain = 1;
    float peak = 0;  // above 0: scaled so that the loudest sample is this
    std::vector<SoundLayer> layers;
};

// Sounds described as synthesis recipes in JSON (see docs/assets.md, "Sounds"), rendered on
// request. Noise comes from a generator seeded by the sound's name, so a clip is the same
// whatever else was loaded or played first.
class SoundBook {
  public:
    // Adds the sounds a definition file describes. A bad definition is refused whole with an
    // error line naming the file and the field (tag "Assets"); answers whether it was taken.
    bool AddDefinitions(const Json& doc, const std::string& fileName, Log& log);
    bool Has(const std::string& name) const;
    std::vector<std::string> Names() const;  // sorted
    // Renders afresh on every call; callers keep what they need. nullptr if unknown.
    std::shared_ptr<const AudioClip> Generate(const std::string& name) const;
    // The recipe Generate renders, with its noise seed; none if unknown.
    struct Recipe {
        SoundDef def;
        uint64_t seed = 0;
    };
    std::optional<Recipe> Find(const std::string& name) const;

  private:
    std::map<std::string, SoundDef> sounds_;
};

AudioClip RenderSound(const SoundDef& def, uint64_t seed);
// The length in seconds of the clip RenderSound makes, without rendering it.
float SoundLength(const SoundDef& def, uint64_t seed);

}  // namespace host
