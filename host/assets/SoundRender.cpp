// The rendering half of the sound book: resolved recipes to samples.
#include "host/assets/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "host/core/Random.h"

namespace host {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// One cycle of sine, read with linear interpolation: far cheaper than std::sin per sample, and
// its error (about 1e-5) is well below what 16-bit output can carry.
class SineTable {
  public:
    static constexpr int kSize = 2048;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) {
            table_[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
        }
    }
    // `cycles` from 0 to 1.
    float operator()(float cycles) const {
        const float x = cycles * kSize;
        const int i = std::min(static_cast<int>(x), kSize - 1);
        const float f = x - static_cast<float>(i);
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }

  private:
    std::array<float, kSize + 1> table_{};
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// Smooths the step of a naive saw or square over one sample either side of it.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// A topology-preserving state variable filter: stable at any cutoff below Nyquist, and cheap
// to retune, so cutoff sweeps need no special care.
struct Svf {
    float a1 = 0, a2 = 0, a3 = 0, k = 1, ic1 = 0, ic2 = 0;
    void Tune(double cutoff, float q, int rate) {
        const double g = std::tan(3.141592653589793 * std::min(cutoff, rate * 0.45) / rate);
        k = 1.0f / q;
        a1 = static_cast<float>(1 / (1 + g * (g + k)));
        a2 = static_cast<float>(g) * a1;
        a3 = static_cast<float>(g) * a2;
    }
    void Run(float* v, int n, SoundLayer::Filter type) {
        switch (type) {
            case SoundLayer::Filter::Lowpass:
                return Run<0>(v, n);
            case SoundLayer::Filter::Bandpass:
                return Run<1>(v, n);
            case SoundLayer::Filter::Highpass:
                return Run<2>(v, n);
            case SoundLayer::Filter::None:
                return;
        }
    }
    template <int kOut>
    void Run(float* v, int n) {
        for (int i = 0; i < n; ++i) {
            const float v0 = v[i], v3 = v0 - ic2;
            const float v1 = a1 * ic1 + a2 * v3;
            const float v2 = ic2 + a2 * ic1 + a3 * v3;
            ic1 = 2 * v1 - ic1;
            ic2 = 2 * v2 - ic2;
            v[i] = kOut == 0 ? v2 : kOut == 1 ? v1 : v0 - k * v1 - v2;
        }
    }
};

struct VoiceCall {
    double start;  // seconds
    double freq;
    float gain;
    double gate;
};

// Seconds a voice is heard. Without sustain it falls silent when the decay ends, and a release
// from silence is skipped.
double VoiceLength(const SoundLayer& layer, double gate) {
    const double fallen = layer.attack + layer.decay;
    if (gate <= 0) gate = fallen;
    if (layer.sustain <= 0 && gate >= fallen) return fallen;
    return gate + layer.release;
}

// The ADSR level, a block at a time. Attack rises linearly; decay and release fall along
// curves that sound like a natural die-away without calling exp per sample. Starts from 0.
class Envelope {
  public:
    Envelope(const SoundLayer& layer, double gate, int rate)
        : sustain_(layer.sustain),
          attack_(std::max(1L, std::lround(layer.attack * rate))),
          decay_(std::max(1L, std::lround(layer.decay * rate))),
          gate_(std::max(1L, std::lround(gate * rate))),
          release_(std::max(1L, std::lround(layer.release * rate))) {
        releaseFrom_ = Held(gate_);
    }

    void Fill(float* env, int n) {
        for (int k = 0; k < n;) {
            long stop = gate_;
            if (t_ < attack_) {
                stop = std::min(stop, attack_);
            } else if (t_ < attack_ + decay_) {
                stop = std::min(stop, attack_ + decay_);
            } else if (t_ >= gate_) {
                stop = gate_ + release_;
            }
            const int run = static_cast<int>(std::clamp<long>(stop - t_, 1, n - k));
            if (t_ >= gate_) {
                const float step = 1.0f / release_;
                float u = 1 - (t_ - gate_) * step;
                for (int i = 0; i < run; ++i, u -= step) {
                    const float c = std::max(u, 0.0f);
                    env[k + i] = releaseFrom_ * c * c;
                }
            } else if (t_ < attack_) {
                const float step = 1.0f / attack_;
                for (int i = 0; i < run; ++i) env[k + i] = (t_ + i) * step;
            } else if (t_ < attack_ + decay_) {
                const float step = 1.0f / decay_;
                float u = 1 - (t_ - attack_) * step;
                for (int i = 0; i < run; ++i, u -= step) {
                    env[k + i] = sustain_ + (1 - sustain_) * u * u * u;
                }
            } else {
                std::fill(env + k, env + k + run, sustain_);
            }
            t_ += run;
            k += run;
        }
    }

  private:
    float Held(long t) const {
        if (t < attack_) return static_cast<float>(t) / attack_;
        if (t >= attack_ + decay_) return sustain_;
        const float u = 1 - static_cast<float>(t - attack_) / decay_;
        return sustain_ + (1 - sustain_) * u * u * u;
    }

    float sustain_;
    long attack_, decay_, gate_, release_;  // samples
    long t_ = 0;
    float releaseFrom_ = 0;
};

constexpr int kBlock = 64;

// Fills v[0..n) from the running phase, `step` cycles a sample. `shift` (may be null) offsets
// the phase of each sample, for phase modulation.
template <SoundLayer::Wave W>
void Oscillate(float& phase, const float* step, const float* shift, float* v, int n,
               uint32_t& noise) {
    const SineTable& sine = Sine();
    float p[kBlock] = {};
    for (int i = 0; i < n && W != SoundLayer::Wave::Noise; ++i) {
        p[i] = phase;
        phase += step[i];
        if (phase >= 1) phase -= 1;
    }
    if (shift) {
        for (int i = 0; i < n; ++i) {
            // The shift is at most a few cycles either way; truncating is cheaper than floor.
            p[i] += shift[i] + 8;
            p[i] -= static_cast<float>(static_cast<int>(p[i]));
        }
    }
    for (int i = 0; i < n; ++i) {
        if constexpr (W == SoundLayer::Wave::Sine) {
            v[i] = sine(p[i]);
        } else if constexpr (W == SoundLayer::Wave::Triangle) {
            // Starts at zero like the sine.
            float q = p[i] + 0.25f;
            if (q >= 1) q -= 1;
            v[i] = 1 - 4 * std::fabs(q - 0.5f);
        } else if constexpr (W == SoundLayer::Wave::Square) {
            float q = p[i] + 0.5f;
            if (q >= 1) q -= 1;
            v[i] = (p[i] < 0.5f ? 1.0f : -1.0f) + PolyBlep(p[i], step[i]) - PolyBlep(q, step[i]);
        } else if constexpr (W == SoundLayer::Wave::Saw) {
            v[i] = 2 * p[i] - 1 - PolyBlep(p[i], step[i]);
        } else {
            // xorshift32, seeded per voice from the sound's Random: as repeatable, and cheap
            // enough to run every sample.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            v[i] = static_cast<float>(noise) * (2.0f / 4294967296.0f) - 1;
        }
    }
}

// Adds one voice into `out`, a block of samples at a time; with `wrap`, whatever falls past the
// end continues from the start.
template <SoundLayer::Wave W>
void RenderVoice(const SoundLayer& layer, const VoiceCall& call, int rate, Random& noise,
                 std::vector<float>& out, bool wrap) {
    const SineTable& sine = Sine();
    const double gate = call.gate > 0 ? call.gate : layer.attack + layer.decay;
    const double total = VoiceLength(layer, call.gate);
    const long count = static_cast<long>(std::ceil(total * rate));
    const long size = static_cast<long>(out.size());
    long at = std::lround(call.start * rate);
    if (size == 0 || (!wrap && at >= size)) return;
    const long end = wrap ? count : std::min(count, size - at);
    at %= size;

    const double glideTime = layer.glide > 0 ? layer.glide : total;
    const long glideSamples = std::max(1L, std::lround(glideTime * rate));
    const double glideStep = std::pow(layer.glideRatio, 1.0 / glideSamples);
    const bool gliding = layer.glideRatio != 1;
    const double filterTime = layer.filterGlide > 0 ? layer.filterGlide : total;
    const double cutoffRatio = static_cast<double>(layer.cutoffTo) / layer.cutoff;
    const bool filtered = layer.filter != SoundLayer::Filter::None;
    const bool sweeping = filtered && layer.cutoffTo != layer.cutoff;
    Svf svf;
    if (filtered) svf.Tune(layer.cutoff, layer.q, rate);

    Envelope envelope(layer, gate, rate);
    const float vibratoStep = layer.vibratoRate / rate;
    const float gain = call.gain * layer.gain;
    const float fmDepth = static_cast<float>(layer.fmIndex / kTwoPi);
    double dt = call.freq / rate;
    float phase = 0, modPhase = 0, lfo = 0;
    float env[kBlock], step[kBlock], shift[kBlock], v[kBlock];
    uint32_t noiseState = W == SoundLayer::Wave::Noise ? noise.NextU32() | 1 : 0;
    float* dst = out.data();
    for (long done = 0; done < end; done += kBlock) {
        const int n = static_cast<int>(std::min<long>(kBlock, end - done));
        envelope.Fill(env, n);
        // Kept below Nyquist, which also keeps each phase within one wrap of [0, 1).
        if (gliding && done < glideSamples) {
            for (int i = 0; i < n; ++i) {
                step[i] = static_cast<float>(std::min(dt, 0.45));
                if (done + i < glideSamples) dt *= glideStep;
            }
        } else {
            std::fill(step, step + n, static_cast<float>(std::min(dt, 0.45)));
        }
        if (layer.vibratoDepth > 0) {
            for (int i = 0; i < n; ++i) {
                step[i] = std::min(0.45f, step[i] * (1 + layer.vibratoDepth * sine(lfo)));
                lfo += vibratoStep;
                if (lfo >= 1) lfo -= 1;
            }
        }
        if (fmDepth > 0) {
            for (int i = 0; i < n; ++i) {
                shift[i] = fmDepth * env[i] * sine(modPhase);
                modPhase += step[i] * layer.fmRatio;
                while (modPhase >= 1) modPhase -= 1;
            }
        }
        Oscillate<W>(phase, step, fmDepth > 0 ? shift : nullptr, v, n, noiseState);
        if (filtered) {
            if (sweeping) {
                const double k = std::min(1.0, static_cast<double>(done) / rate / filterTime);
                svf.Tune(layer.cutoff * std::pow(cutoffRatio, k), layer.q, rate);
            }
            svf.Run(v, n, layer.filter);
        }
        for (int i = 0; i < n;) {
            const int run = static_cast<int>(std::min<long>(n - i, size - at));
            for (int k = 0; k < run; ++k) dst[at + k] += v[i + k] * env[i + k] * gain;
            i += run;
            at += run;
            if (at == size) at = 0;
        }
    }
}

void RenderVoice(const SoundLayer& layer, const VoiceCall& call, int rate, Random& noise,
                 std::vector<float>& out, bool wrap) {
    switch (layer.wave) {
        case SoundLayer::Wave::Sine:
            return RenderVoice<SoundLayer::Wave::Sine>(layer, call, rate, noise, out, wrap);
        case SoundLayer::Wave::Triangle:
            return RenderVoice<SoundLayer::Wave::Triangle>(layer, call, rate, noise, out, wrap);
        case SoundLayer::Wave::Square:
            return RenderVoice<SoundLayer::Wave::Square>(layer, call, rate, noise, out, wrap);
        case SoundLayer::Wave::Saw:
            return RenderVoice<SoundLayer::Wave::Saw>(layer, call, rate, noise, out, wrap);
        case SoundLayer::Wave::Noise:
            return RenderVoice<SoundLayer::Wave::Noise>(layer, call, rate, noise, out, wrap);
    }
}

}  // namespace

namespace {

// Every voice of a sound, laid out before any is rendered: the clip's length may depend on when
// the last one ends. Answers the length in samples.
size_t LayOut(const SoundDef& def, uint64_t seed, std::vector<std::vector<VoiceCall>>& calls) {
    calls.assign(def.layers.size(), {});
    double end = 0;
    for (size_t l = 0; l < def.layers.size(); ++l) {
        const SoundLayer& layer = def.layers[l];
        // Each layer has its own streams, so editing one layer leaves the others' alone.
        Random scatter(seed + 0x9E3779B97F4A7C15ull * (l + 1));
        const int copies = std::max(1, layer.scatterCount);
        for (int c = 0; c < copies; ++c) {
            double shift = 0, pitch = 1;
            float gain = 1;
            if (layer.scatterCount > 0) {
                shift = scatter.Range(0.0f, layer.scatterWithin);
                pitch =
                    std::pow(2.0, scatter.Range(-layer.scatterDetune, layer.scatterDetune) / 12);
                gain = scatter.Range(layer.scatterGainLo, layer.scatterGainHi);
            }
            for (const SoundLayer::Note& n : layer.notes) {
                calls[l].push_back({n.start + shift, n.freq * pitch, n.gain * gain, n.gate});
                end = std::max(end, n.start + shift + VoiceLength(layer, n.gate));
            }
        }
    }
    const double length = def.length > 0 ? def.length : end;
    return static_cast<size_t>(std::lround(length * def.sampleRate));
}

}  // namespace

float SoundLength(const SoundDef& def, uint64_t seed) {
    // As AudioClip::Length of the rendered (mono) clip.
    std::vector<std::vector<VoiceCall>> calls;
    const size_t frames = LayOut(def, seed, calls);
    if (def.sampleRate <= 0) return 0;
    return static_cast<float>(frames) / static_cast<float>(def.sampleRate);
}

AudioClip RenderSound(const SoundDef& def, uint64_t seed) {
    AudioClip clip;
    clip.sampleRate = def.sampleRate;
    const int rate = def.sampleRate;
    std::vector<std::vector<VoiceCall>> calls;
    clip.samples.assign(LayOut(def, seed, calls), 0.0f);

    for (size_t l = 0; l < def.layers.size(); ++l) {
        Random noise(seed ^ (0xD1B54A32D192ED03ull * (l + 1)));
        for (const VoiceCall& call : calls[l]) {
            RenderVoice(def.layers[l], call, rate, noise, clip.samples, def.loop);
        }
    }

    float scale = def.gain;
    if (def.peak > 0) {
        float loudest = 0;
        for (float v : clip.samples) loudest = std::max(loudest, std::fabs(v));
        scale = loudest > 0 ? def.peak / loudest : 0;
    }
    // A clip cut short by its length still ends in silence; a loop joins itself instead.
    const size_t n = clip.samples.size();
    const size_t fade = def.loop ? 0 : std::min(n, static_cast<size_t>(rate / 200));
    for (float& v : clip.samples) v *= scale;
    for (size_t i = n - fade; i < n; ++i) {
        clip.samples[i] *= static_cast<float>(n - 1 - i) / static_cast<float>(fade);
    }
    return clip;
}

}  // namespace host
