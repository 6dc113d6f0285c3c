/*
 * Draws the speaker mark from plain coloured triangles, with no texture or font. show() records
 * the state and the time, and draw() works out the opacity from the time it is given, so no timer
 * or per-frame update is needed. Shapes are placed in shares of the mark's side and so scale with
 * it.
 */
#include "platform/sdl/sound_mark.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {

constexpr SDL_Color kPlate{30, 30, 40, 190};
constexpr SDL_Color kInk{255, 255, 255, 255};
constexpr SDL_Color kStrike{240, 80, 90, 255};
// The mark's side for the window's shorter side, and its least size in pixels.
constexpr float kShareOfShorterSide = 0.14f;
// Takes over when the shorter side is under about 343 pixels: 300 would give 42, so 48 is used,
// while 1000 gives 140.
constexpr float kLeastSide = 48.0f;

SDL_Vertex vertex(engine::Vec2 at, SDL_Color colour, float opacity) {
    // Opacity scales the colour's own alpha, so the plate stays translucent: 190 at half opacity
    // becomes 95. Opacity must stay within 0 to 1 to fit the byte.
    colour.a = static_cast<Uint8>(std::lround(static_cast<float>(colour.a) * opacity));
    return {{at.x, at.y}, colour, {0.0f, 0.0f}};
}

// A convex four-cornered shape, corners in order around it.
void quad(SDL_Renderer* renderer, const engine::Vec2 (&corners)[4], SDL_Color colour, float opacity) {
    const SDL_Vertex vertices[4] = {vertex(corners[0], colour, opacity), vertex(corners[1], colour, opacity),
                                    vertex(corners[2], colour, opacity), vertex(corners[3], colour, opacity)};
    // Two triangles share the diagonal from corner 0 to corner 2, which fills the shape correctly
    // only when it is convex.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, vertices, 4, indices, 6);
}

void thickLine(SDL_Renderer* renderer, engine::Vec2 from, engine::Vec2 to, float width, SDL_Color colour,
               float opacity) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // The least length prevents a division by zero when both ends coincide.
    const float length = std::max(std::hypot(dx, dy), 1e-3f);
    // Half the width, at right angles to the line: a horizontal line of width 4 gets (0, 2), so it
    // reaches 2 pixels to either side.
    const engine::Vec2 side{-dy / length * width * 0.5f, dx / length * width * 0.5f};
    quad(renderer, {from + side, to + side, to - side, from - side}, colour, opacity);
}

}  // namespace

void SoundMark::show(bool muted, Clock::time_point now) {
    shown_ = true;
    muted_ = muted;
    // A repeated call restarts the full time, even in the middle of a fade.
    shownAt_ = now;
}

float SoundMark::opacityAt(Clock::time_point now) const {
    if (!shown_ || now < shownAt_) return 0.0f;
    const auto since = now - shownAt_;
    if (since <= kShown) return 1.0f;
    if (since >= kShown + kFading) return 0.0f;
    // After 1250 ms, 250 of the 500 ms fade have passed, so the opacity is 0.5.
    return 1.0f - std::chrono::duration<float>(since - kShown).count() / std::chrono::duration<float>(kFading).count();
}

void SoundMark::draw(SDL_Renderer* renderer, engine::Vec2 centre, float shorterSide, Clock::time_point now) const {
    const float opacity = opacityAt(now);
    if (opacity <= 0.0f) return;
    const float side = std::max(kLeastSide, shorterSide * kShareOfShorterSide);
    // Points of the mark in shares of its side, from its top-left corner.
    const auto at = [&](float x, float y) {
        return engine::Vec2{centre.x + (x - 0.5f) * side, centre.y + (y - 0.5f) * side};
    };
    // Untextured geometry uses the renderer's draw blend mode; without blending the alpha, and so
    // the fade, would have no effect.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    quad(renderer, {at(0.0f, 0.0f), at(1.0f, 0.0f), at(1.0f, 1.0f), at(0.0f, 1.0f)}, kPlate, opacity);
    // The speaker: its box and its cone.
    quad(renderer, {at(0.18f, 0.39f), at(0.32f, 0.39f), at(0.32f, 0.61f), at(0.18f, 0.61f)}, kInk, opacity);
    quad(renderer, {at(0.32f, 0.39f), at(0.52f, 0.2f), at(0.52f, 0.8f), at(0.32f, 0.61f)}, kInk, opacity);

    const float stroke = side * 0.07f;
    if (muted_) {
        thickLine(renderer, at(0.62f, 0.36f), at(0.86f, 0.64f), stroke, kStrike, opacity);
        thickLine(renderer, at(0.86f, 0.36f), at(0.62f, 0.64f), stroke, kStrike, opacity);
        return;
    }
    // Two waves, each an arc of short strokes.
    constexpr int kSteps = 6;
    for (const float radius : {0.16f, 0.28f}) {
        for (int i = 0; i < kSteps; ++i) {
            // The arc runs from -0.9 to 0.9 radians in six steps of 0.3, so the first stroke
            // covers -0.9 to -0.6 and each next one starts where the last ended.
            const float a0 = -0.9f + 1.8f * static_cast<float>(i) / kSteps;
            const float a1 = -0.9f + 1.8f * static_cast<float>(i + 1) / kSteps;
            thickLine(renderer, at(0.52f + radius * std::cos(a0), 0.5f + radius * std::sin(a0)),
                      at(0.52f + radius * std::cos(a1), 0.5f + radius * std::sin(a1)), stroke, kInk, opacity);
        }
    }
}

}  // namespace sdl
