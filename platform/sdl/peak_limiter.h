#pragma once

namespace sdl {

// Keeps a mix of float samples inside full scale: when the loudest channel of a frame goes over
// the ceiling, the whole frame is turned down at once, and the gain comes back smoothly over the
// release time. Many sounds at once then get quieter together instead of clipping.
class PeakLimiter {
public:
    PeakLimiter(int sampleRate, float ceiling, float releaseSeconds);

    // Limits `frames` interleaved frames of `channels` samples in place.
    void process(float* samples, int frames, int channels);

    float ceiling() const { return ceiling_; }

private:
    float ceiling_;
    float releasePerFrame_;
    // The frames' peak, held and let go slowly; never below the ceiling.
    float envelope_;
};

}  // namespace sdl
