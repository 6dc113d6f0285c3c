/*
 * Builds a chain of three objects, each resting on the one before: an ARGB8888 surface, a software
 * renderer that draws into it, and a scene renderer on top. If a link fails the later ones stay
 * null, which is what `ready()` reports and `render()` checks. Rendering fits the stage's design
 * resolution into the surface, and the pixels can then be read back or saved until the next render
 * replaces them.
 */
#include "platform/sdl/offscreen_renderer.h"

#include "engine/letterbox.h"
#include "engine/log.h"
#include "platform/sdl/picture_cache.h"

namespace sdl {

OffscreenRenderer::OffscreenRenderer(const engine::AssetLibrary& assets, engine::Size pictureSize) : fonts_(assets) {
    picture_.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(pictureSize.width),
                                                  static_cast<int>(pictureSize.height), 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
    if (picture_) renderer_.reset(SDL_CreateSoftwareRenderer(picture_.get()));
    if (!renderer_) {
        engine::Log::writef("cannot draw off screen: %s", SDL_GetError());
        return;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_.get(), assets, fonts_);
    // Only the scene renderer draws into the picture, which keeps its pixels between renders.
    scene_->setOutputKeepsPixels(true);
}

// The scene's textures belong to the SDL renderer, and that renderer draws into the surface, so
// they go in this order.
OffscreenRenderer::~OffscreenRenderer() {
    scene_.reset();
    renderer_.reset();
}

void OffscreenRenderer::render(const engine::Stage& stage) {
    if (!ready()) return;
    const engine::Size size{static_cast<float>(picture_->w), static_cast<float>(picture_->h)};
    scene_->draw(stage, engine::Letterbox::fit(stage.designResolution(), size));
    // SDL may queue draw commands; flushing runs them, so `pixelAt()` and `savePng()` see the
    // finished picture.
    SDL_RenderFlush(renderer_.get());
}

SDL_Color OffscreenRenderer::pixelAt(int x, int y) const {
    SDL_Color color{0, 0, 0, 0};
    if (!picture_ || x < 0 || y < 0 || x >= picture_->w || y >= picture_->h) return color;
    const auto* row = static_cast<const Uint8*>(picture_->pixels) + y * picture_->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    SDL_GetRGBA(value, picture_->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

bool OffscreenRenderer::savePng(const std::filesystem::path& file) const {
    return picture_ && savePicture(*picture_, file);
}

bool OffscreenRenderer::saveScreenshot(const engine::Stage& stage, const std::filesystem::path& file) {
    if (!ready()) return false;
    render(stage);
    return savePng(file);
}

void OffscreenRenderer::purge() {
    if (scene_) scene_->purge();
    fonts_.purge();
}

}  // namespace sdl
