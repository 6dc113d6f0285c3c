#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/assets.h"
#include "engine/geometry.h"
#include "engine/house_banner.h"
#include "engine/letterbox.h"
#include "engine/stage.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sound_mark.h"

namespace sdl {

// How the window draws. Software is SDL's own renderer presenting through the window system;
// it draws a frame of this game in a few milliseconds and keeps no graphics driver in memory.
// Accelerated draws through the graphics driver and waits for the display's refresh. Auto
// takes the driver only when the machine has a GPU render node; without one the driver would be
// a software rasterizer too, only much larger.
enum class RendererChoice { Auto, Software, Accelerated };

bool parseRendererChoice(const std::string& name, RendererChoice& choice);

// The player's window: a resizable window that fits the screen, its renderer, and the drawing
// of a frame (the letterboxed stage above the banner's band, then the house banner below it).
class SdlWindow {
public:
    // Nothing, with a log line, when no window or renderer can be made.
    static std::unique_ptr<SdlWindow> open(const std::string& title, engine::Size design, RendererChoice renderer,
                                           const engine::AssetLibrary& assets, FontLibrary& fonts);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void setTitle(const std::string& title);
    bool isMinimized() const;

    // The window's size in the coordinates of its mouse and touch events.
    engine::Size size() const;

    // Draws the stage, the black bars beside it, the banner when it shows and the sound mark
    // while it shows, and presents.
    void present(const engine::Stage& stage, const engine::HouseBannerAds* ads);
    // Shows the speaker mark in the middle of the game for a moment: the sound was just turned
    // off (muted) or on.
    void showSoundMark(bool muted);
    const SoundMark& soundMark() const { return soundMark_; }
    std::uint64_t framesPresented() const { return framesPresented_; }
    // Writes the game's area at the design resolution as a PNG (without the banner, which
    // stands outside it); false with a log line.
    bool saveScreenshot(const engine::Stage& stage, const engine::HouseBannerAds* ads,
                        const std::filesystem::path& file);

    void purge();

    // The drawing of scenes (its backdrop and scaled copies), and the SDL window, for tests.
    SceneRenderer& scene() { return *scene_; }
    SDL_Window* sdlWindow() const { return window_.get(); }

private:
    SdlWindow(WindowPtr window, RendererPtr renderer, const engine::AssetLibrary& assets, FontLibrary& fonts);
    void drawFrame(const engine::Stage& stage, const engine::HouseBannerAds* ads, engine::Size output);
    void drawBanner(engine::Size output);
    SurfacePtr readDesignArea(const engine::Stage& stage, const engine::HouseBannerAds* ads);

    WindowPtr window_;
    RendererPtr renderer_;
    FontLibrary& fonts_;
    std::unique_ptr<SceneRenderer> scene_;
    // The banner's line as last drawn, kept until its text or its pixel size changes (a switch
    // of language changes the text while the window keeps its size).
    TexturePtr bannerText_;
    std::string bannerTextShown_;
    int bannerTextPixelSize_ = 0;
    std::uint64_t framesPresented_ = 0;
    SoundMark soundMark_;
};

}  // namespace sdl
