#pragma once

#include <chrono>

#include <SDL.h>

#include "engine/geometry.h"

namespace sdl {

// The small speaker shown for a moment in the middle of the game when the player turns the
// sound off or on with a key: struck through while the sound is off, with its waves while it is
// on. It stays a second, then fades out in half a second.
class SoundMark {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kShown{1000};
    static constexpr std::chrono::milliseconds kFading{500};

    void show(bool muted, Clock::time_point now);
    bool muted() const { return muted_; }
    // 1 while shown, falling to 0 over the fade, 0 before the first show and after the fade.
    float opacityAt(Clock::time_point now) const;

    // Draws the mark centred on `centre` (output pixels), its side a share of `shorterSide`.
    void draw(SDL_Renderer* renderer, engine::Vec2 centre, float shorterSide, Clock::time_point now) const;

private:
    bool shown_ = false;
    bool muted_ = false;
    Clock::time_point shownAt_;
};

}  // namespace sdl
