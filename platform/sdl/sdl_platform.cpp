/*
 * Connects the engine's platform calls to SDL. The constructor decides whether a display can be
 * used, and createView() opens a window only when it can, keeping that window for later views. The
 * window works with the asset and font libraries held here, so it is destroyed before them and
 * purged together with them.
 */
#include "platform/sdl/sdl_platform.h"

#include <string>

#include <SDL.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/named_view.h"

namespace sdl {

namespace {

// Asks for the drawing surface the game described, for renderers that draw through OpenGL.
void requestSurface(const engine::SurfaceAttributes& attributes) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencilBits);
    // A count of 4 asks for one multisample buffer with 4 samples; 0 turns multisampling off.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attributes.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attributes.multisamplingCount);
}

}  // namespace

SdlPlatform::SdlPlatform(engine::AssetLibrary assets, RendererChoice renderer)
    : assets_(std::move(assets)), renderer_(renderer), fonts_(assets_) {
    videoReady_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoReady_) {
        engine::Log::writef("no display: %s", SDL_GetError());
        return;
    }
    // Without a display SDL falls back to drawing into memory, where the game would run on
    // unseen; that is only wanted when asked for by name (SDL_VIDEODRIVER).
    const std::string driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        engine::Log::write("no display: neither X11 nor Wayland is reachable");
        // Balances the successful init above; with videoReady_ false the destructor does not quit
        // the subsystem a second time.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoReady_ = false;
    }
}

SdlPlatform::~SdlPlatform() {
    // Members would otherwise be destroyed after this body, when the video subsystem the window
    // depends on has already quit.
    window_.reset();
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<engine::View> SdlPlatform::createView(const std::string& name) {
    // One window serves every view, so a later call changes its title and leaves its size alone.
    if (window_) {
        window_->setTitle(name);
    } else if (videoReady_) {
        engine::Size design{750.0f, 1334.0f};
        if (engine::Engine::exists()) {
            // SDL applies these attributes when a window is created, so they must be set before
            // open().
            requestSurface(engine::Engine::get().stage().surfaceAttributes());
            design = engine::Engine::get().stage().designResolution();
        }
        // A failed open leaves window_ null, so the next createView() tries again.
        window_ = SdlWindow::open(name, design, renderer_, assets_, fonts_);
    }
    return std::make_unique<engine::NamedView>(name);
}

std::optional<engine::Size> SdlPlatform::pictureSize(const std::string& assetPath) {
    return assets_.pictureSize(assetPath);
}

engine::Size SdlPlatform::measureText(const std::string& text, const std::string& fontPath, float fontSize) {
    return fonts_.measure(text, fontPath, fontSize);
}

std::string SdlPlatform::wrapText(const std::string& text, const std::string& fontPath, float fontSize,
                                  float boxWidth) {
    return fonts_.wrap(text, fontPath, fontSize, boxWidth);
}

void SdlPlatform::purgeCachedResources() {
    if (window_) window_->purge();
    fonts_.purge();
    assets_.forgetSizes();
}

}  // namespace sdl
