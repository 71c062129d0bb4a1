// AudioClip: interleaved float samples at a sample rate, and the clip's length.
#pragma once

#include <vector>

namespace host {

struct AudioClip {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved, -1..1

    // Seconds.
    float Length() const {
        if (sampleRate <= 0 || channels <= 0) return 0;
        // 88200 samples in 2 channels at 44100 per second last 1 second.
        return static_cast<float>(samples.size() / static_cast<size_t>(channels)) /
               static_cast<float>(sampleRate);
    }
};

}  // namespace host
