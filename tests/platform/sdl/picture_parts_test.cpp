#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/picture_cache.h"
#include "platform/sdl/sdl_handles.h"

namespace {

bool inAnyPart(const std::vector<SDL_Rect>& parts, int x, int y) {
    const SDL_Point point{x, y};
    for (const SDL_Rect& part : parts) {
        if (SDL_PointInRect(&point, &part) == SDL_TRUE) return true;
    }
    return false;
}

// A glass front in small: a rim around a clear inside, and one speck in the middle. The parts
// must hold every pixel that shows (else drawing through them would lose it), must not overlap
// (else a pixel would be blended twice) and should leave most of the clear inside out.
TEST(PictureParts, HoldEveryPixelThatShowsOnceAndLeaveTheClearInsideOut) {
    constexpr int kWidth = 200;
    constexpr int kHeight = 150;
    const sdl::SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(picture);
    auto shows = [](int x, int y) {
        const bool rim = x < 6 || y < 6 || x >= kWidth - 6 || y >= kHeight - 6;
        return rim || (x == 101 && y == 77);
    };
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < kWidth; ++x) row[x] = shows(x, y) ? 0x80204060u : 0x00ffffffu;
    }

    const std::vector<SDL_Rect> parts = sdl::visibleParts(*picture);
    int covered = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (shows(x, y)) {
                ASSERT_TRUE(inAnyPart(parts, x, y)) << x << ", " << y;
            }
        }
    }
    for (std::size_t one = 0; one < parts.size(); ++one) {
        covered += parts[one].w * parts[one].h;
        for (std::size_t other = one + 1; other < parts.size(); ++other) {
            EXPECT_FALSE(SDL_HasIntersection(&parts[one], &parts[other])) << one << " and " << other;
        }
    }
    EXPECT_LT(covered, kWidth * kHeight / 2);

    // A picture without alpha is one part, the whole of it.
    const sdl::SurfacePtr solid(SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 24, SDL_PIXELFORMAT_RGB888));
    ASSERT_TRUE(solid);
    const std::vector<SDL_Rect> whole = sdl::visibleParts(*solid);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_TRUE(whole[0].x == 0 && whole[0].y == 0 && whole[0].w == 30 && whole[0].h == 20);
}

}  // namespace
