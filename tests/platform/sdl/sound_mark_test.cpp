#include <chrono>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/sound_mark.h"

namespace {

using sdl::SoundMark;
using namespace std::chrono_literals;

TEST(SoundMarkTest, StaysASecondThenFadesOutInHalfASecond) {
    SoundMark mark;
    const SoundMark::Clock::time_point start{};
    EXPECT_EQ(mark.opacityAt(start), 0.0f) << "never shown";
    mark.show(true, start);
    struct Case {
        std::chrono::milliseconds since;
        float opacity;
    };
    const Case cases[] = {{0ms, 1.0f}, {999ms, 1.0f}, {1000ms, 1.0f}, {1250ms, 0.5f}, {1500ms, 0.0f}, {9000ms, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(mark.opacityAt(start + c.since), c.opacity, 1e-3f) << c.since.count();
    // Shown again, it starts over with the new state.
    mark.show(false, start + 1400ms);
    EXPECT_FALSE(mark.muted());
    EXPECT_EQ(mark.opacityAt(start + 2000ms), 1.0f);
}

// Drawn on black: a dark plate, a white speaker, and either a red cross or white waves to its
// right; nothing once it has faded.
TEST(SoundMarkTest, ShowsTheSpeakerStruckThroughWhileMutedAndWithWavesOtherwise) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    const auto pixel = [surface](int x, int y) {
        SDL_Color c{};
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &c.r, &c.g, &c.b);
        return c;
    };
    const auto drawn = [&](bool muted, std::chrono::milliseconds since) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SoundMark mark;
        const SoundMark::Clock::time_point start{};
        mark.show(muted, start);
        // 100 x 100: the shorter side 400 gives a side of 56, the least is 48.
        mark.draw(renderer, {100, 100}, 400, start + since);
        SDL_RenderFlush(renderer);
    };
    // Shares of the 56-pixel side from the mark's top-left corner at (72, 72).
    const auto at = [](float share) { return 72 + static_cast<int>(share * 56); };

    drawn(true, 0ms);
    const SDL_Color plate = pixel(at(0.05f), at(0.05f));
    EXPECT_GT(plate.b, 0);
    EXPECT_LT(plate.b, 60);
    EXPECT_EQ(pixel(at(0.25f), at(0.5f)).r, 255) << "the speaker";
    const SDL_Color cross = pixel(at(0.74f), at(0.5f));
    EXPECT_GT(cross.r, 200);
    EXPECT_LT(cross.g, 120);

    drawn(false, 0ms);
    EXPECT_LT(pixel(at(0.74f), at(0.5f)).r, 200) << "no cross while the sound is on";
    const SDL_Color wave = pixel(at(0.52f + 0.28f), at(0.5f));
    EXPECT_GT(wave.g, 200);

    drawn(true, 2000ms);
    EXPECT_EQ(pixel(at(0.25f), at(0.5f)).r, 0) << "gone after the fade";

    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
