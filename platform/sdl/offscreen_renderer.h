#pragma once

#include <filesystem>
#include <memory>

#include <SDL.h>

#include "engine/assets.h"
#include "engine/geometry.h"
#include "engine/stage.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_handles.h"

namespace sdl {

// Draws the stage without a window, through SDL's software renderer into a picture of the
// design resolution, with the same scene renderer the window uses. For screenshots of headless
// runs, tests and benchmarks.
class OffscreenRenderer {
public:
    explicit OffscreenRenderer(const engine::AssetLibrary& assets, engine::Size pictureSize = {750.0f, 1334.0f});
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ready() const { return scene_ != nullptr; }

    // Draws what the stage shows, with black bars around it.
    void render(const engine::Stage& stage);
    // The picture of the last render; rows from the top.
    const SDL_Surface* picture() const { return picture_.get(); }
    SDL_Color pixelAt(int x, int y) const;
    bool savePng(const std::filesystem::path& file) const;
    // Renders and writes the PNG; false with a log line.
    bool saveScreenshot(const engine::Stage& stage, const std::filesystem::path& file);

    void purge();

    // The renderer's drawing of scenes (its backdrop), or nothing when not ready.
    SceneRenderer* scene() { return scene_.get(); }

private:
    FontLibrary fonts_;
    SurfacePtr picture_;
    RendererPtr renderer_;
    std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace sdl
