#include "platform/sdl/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace sdl {

PeakLimiter::PeakLimiter(int sampleRate, float ceiling, float releaseSeconds)
    : ceiling_(ceiling),
      releasePerFrame_(std::exp(-1.0f / (std::max(1.0f, releaseSeconds * static_cast<float>(sampleRate))))),
      envelope_(ceiling) {}

void PeakLimiter::process(float* samples, int frames, int channels) {
    for (int frame = 0; frame < frames; ++frame) {
        float* first = samples + static_cast<long>(frame) * channels;
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(first[c]));
        // The envelope rises at once to a louder frame, so no frame is left over the ceiling.
        envelope_ = std::max({peak, ceiling_, envelope_ * releasePerFrame_});
        const float gain = ceiling_ / envelope_;
        if (gain < 1.0f) {
            for (int c = 0; c < channels; ++c) first[c] *= gain;
        }
    }
}

}  // namespace sdl
