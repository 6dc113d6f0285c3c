/*
 * Opens the game's window, picks a renderer for it and draws frames and screenshots. open() makes
 * the window and then the renderer, and the scene renderer is built on that renderer's raw
 * pointer. present() and readDesignArea() share drawFrame(), which draws to whatever target is
 * current and leaves presenting to its caller. Both take their layout from fitBesideBanner(), so
 * what is drawn and what is measured agree as long as the same sizes and ads are passed. The
 * banner's text is kept as a texture between frames and must be released before the renderer.
 */
#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/log.h"
#include "platform/sdl/picture_cache.h"

namespace sdl {

namespace {

// The share of the usable screen height the window opens at.
constexpr float kScreenShare = 0.9f;
// The banner's height for its width.
constexpr float kBannerHeightPerWidth = 50.0f / 320.0f;

// Looks for a name such as "renderD128"; "card0" does not count. With the error code passed in, a
// missing directory gives an empty listing, and so false, instead of an exception.
bool hasGpuRenderNode() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
}

// Auto is settled first, so the rest deals with two choices. A failed accelerated renderer falls
// through to software, and null comes back only when software fails too.
RendererPtr createRenderer(SDL_Window* window, RendererChoice choice) {
    if (choice == RendererChoice::Auto) {
        choice = hasGpuRenderNode() ? RendererChoice::Accelerated : RendererChoice::Software;
    }
    if (choice == RendererChoice::Accelerated) {
        RendererPtr renderer(
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (renderer) return renderer;
        engine::Log::writef("no accelerated drawing (%s): drawing in software", SDL_GetError());
    }
    // Left to itself SDL would present a software renderer through a driver texture, which
    // loads the graphics driver after all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return RendererPtr(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

engine::Size outputSizeOf(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    // A failed query gives the default size instead of half-filled numbers.
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return {};
    return {static_cast<float>(width), static_cast<float>(height)};
}

// The window opens in the game's shape with the banner's band below it (as wide as the
// window, 320:50), so the game shows whole above the banner.
SDL_Point openingSize(engine::Size design) {
    // Height for width, banner included. For 750 by 1334 the banner adds 117.19, so the shape is
    // 1451.19 / 750, about 1.935. A usable area of 1600 by 1000 then gives a height of 900 and a
    // width of 465.
    const float shape = (design.height + design.width * kBannerHeightPerWidth) / design.width;
    SDL_Rect usable{0, 0, 0, 0};
    // Used when the display's usable bounds cannot be read.
    int height = static_cast<int>(design.height * 0.5f);
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        height = static_cast<int>(static_cast<float>(usable.h) * kScreenShare);
        const int widest = static_cast<int>(static_cast<float>(usable.w) * kScreenShare);
        // On a narrow screen the width is the limit and the height follows from it. With 400 by
        // 1000 usable, 900 / 1.935 is 465, wider than the 360 allowed, so the height becomes 696.
        if (static_cast<float>(height) / shape > static_cast<float>(widest)) {
            height = static_cast<int>(static_cast<float>(widest) * shape);
        }
    }
    // The least height comes last and so wins over the screen share; the width is worked out from
    // the final height to keep the shape.
    height = std::max(height, 200);
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(height) / shape))), height};
}

}  // namespace

// Names must match exactly, in lower case. An unknown name returns false and leaves `choice` as it
// was.
bool parseRendererChoice(const std::string& name, RendererChoice& choice) {
    if (name == "auto") {
        choice = RendererChoice::Auto;
    } else if (name == "software") {
        choice = RendererChoice::Software;
    } else if (name == "accelerated") {
        choice = RendererChoice::Accelerated;
    } else {
        return false;
    }
    return true;
}

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, engine::Size design,
                                           RendererChoice rendererChoice, const engine::AssetLibrary& assets,
                                           FontLibrary& fonts) {
    const SDL_Point size = openingSize(design);
    WindowPtr window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                      size.y, SDL_WINDOW_RESIZABLE));
    if (!window) {
        engine::Log::writef("cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    RendererPtr renderer = createRenderer(window.get(), rendererChoice);
    if (!renderer) {
        engine::Log::writef("cannot draw in the window: %s", SDL_GetError());
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(window), std::move(renderer), assets, fonts));
}

// Members are initialised in the order they are declared, so renderer_ is filled before scene_
// takes its pointer. The pointer must come from the member, because the parameter has been moved
// from by then.
SdlWindow::SdlWindow(WindowPtr window, RendererPtr renderer, const engine::AssetLibrary& assets, FontLibrary& fonts)
    : window_(std::move(window)),
      renderer_(std::move(renderer)),
      fonts_(fonts),
      scene_(std::make_unique<SceneRenderer>(renderer_.get(), assets, fonts)) {}

SdlWindow::~SdlWindow() {
    // Textures go before the renderer that made them.
    bannerText_.reset();
    scene_.reset();
}

void SdlWindow::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_.get(), title.c_str());
}

bool SdlWindow::isMinimized() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0;
}

engine::Size SdlWindow::size() const {
    int width = 0;
    int height = 0;
    // Window coordinates can differ from the renderer's output pixels, so this size does not
    // replace outputSizeOf() when drawing.
    SDL_GetWindowSize(window_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlWindow::present(const engine::Stage& stage, const engine::HouseBannerAds* ads) {
    // Read again for each frame, so a resized window is followed at once, and used for both the
    // frame and the mark.
    const engine::Size output = outputSizeOf(renderer_.get());
    drawFrame(stage, ads, output);
    // Over the game but never in a screenshot, which shows the game alone.
    const engine::PixelRect area = engine::fitBesideBanner(stage.designResolution(), output, ads).pixelArea();
    // Centred on the game's area, not on the window: a left edge of 100 and a width of 600 give x
    // = 400.
    soundMark_.draw(renderer_.get(),
                    {static_cast<float>(area.left) + static_cast<float>(area.width) * 0.5f,
                     static_cast<float>(area.top) + static_cast<float>(area.height) * 0.5f},
                    std::min(output.width, output.height), SoundMark::Clock::now());
    // SDL does not promise to keep the back buffer's contents after presenting, so every frame is
    // drawn whole.
    SDL_RenderPresent(renderer_.get());
    ++framesPresented_;
}

void SdlWindow::showSoundMark(bool muted) {
    soundMark_.show(muted, SoundMark::Clock::now());
}

// `output` must be the size of the current render target, since the layout of both the game and
// the banner is worked out from it.
void SdlWindow::drawFrame(const engine::Stage& stage, const engine::HouseBannerAds* ads, engine::Size output) {
    scene_->draw(stage, engine::fitBesideBanner(stage.designResolution(), output, ads));
    if (ads != nullptr && ads->isShowing()) drawBanner(output);
}

void SdlWindow::drawBanner(engine::Size output) {
    const engine::HouseBannerAds::Look look = engine::HouseBannerAds::lookIn(output);
    const SDL_FRect panel{look.panel.origin.x, look.panel.origin.y, look.panel.size.width, look.panel.size.height};
    // The colours are written as they are, without blending. The panel goes first in the edge
    // colour, which stays visible wherever the fill does not cover it.
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_.get(), look.edgeColor.r, look.edgeColor.g, look.edgeColor.b, 255);
    SDL_RenderFillRectF(renderer_.get(), &panel);
    const SDL_FRect fill{look.fill.origin.x, look.fill.origin.y, look.fill.size.width, look.fill.size.height};
    SDL_SetRenderDrawColor(renderer_.get(), look.fillColor.r, look.fillColor.g, look.fillColor.b, 255);
    SDL_RenderFillRectF(renderer_.get(), &fill);

    const int pixelSize = engine::fontPixelSize(look.fontSize);
    if (pixelSize != bannerTextPixelSize_ || look.text != bannerTextShown_) {
        // The text and size are remembered before rendering, so text that fails to render is not
        // tried again on every frame, only after a change or a purge().
        bannerTextPixelSize_ = pixelSize;
        bannerTextShown_ = look.text;
        bannerText_.reset();
        if (SurfacePtr text = fonts_.renderBlock(look.text, look.fontPath, static_cast<float>(pixelSize),
                                                 engine::TextAlignment::Center)) {
            bannerText_.reset(SDL_CreateTextureFromSurface(renderer_.get(), text.get()));
        }
    }
    if (!bannerText_) return;
    int width = 0;
    int height = 0;
    SDL_QueryTexture(bannerText_.get(), nullptr, nullptr, &width, &height);
    // The ink multiplies the texture's colour at draw time, so a new ink colour needs no new
    // texture.
    SDL_SetTextureColorMod(bannerText_.get(), look.inkColor.r, look.inkColor.g, look.inkColor.b);
    const engine::Size size{static_cast<float>(width), static_cast<float>(height)};
    const engine::Vec2 origin = look.textOrigin(size);
    // The texture is drawn at its own size, so the text is not scaled.
    const SDL_FRect where{origin.x, origin.y, size.width, size.height};
    SDL_RenderCopyF(renderer_.get(), bannerText_.get(), nullptr, &where);
}

// Tries an off-screen drawing first and falls back to scaling the window's picture. Null means
// that neither gave a picture.
SurfacePtr SdlWindow::readDesignArea(const engine::Stage& stage, const engine::HouseBannerAds* ads) {
    const engine::Size design = stage.designResolution();
    const int width = static_cast<int>(design.width);
    const int height = static_cast<int>(design.height);
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture) return nullptr;

    // Draw the game once more at the design resolution into a texture of that size, so the
    // picture does not depend on the window's size. The banner stands outside the game's
    // area, so it is not in the picture.
    if (SDL_RenderTargetSupported(renderer_.get())) {
        TexturePtr target(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height));
        if (target && SDL_SetRenderTarget(renderer_.get(), target.get()) == 0) {
            // Null ads leave the banner out of both the drawing and the layout, so the stage is
            // fitted into the design size alone.
            drawFrame(stage, nullptr, design);
            const int read = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                  picture->pixels, picture->pitch);
            // The window must become the target again whether or not the read worked, and before
            // the texture is released at the end of this block.
            SDL_SetRenderTarget(renderer_.get(), nullptr);
            if (read == 0) return picture;
        }
    }

    // Without render targets, read the window and scale its design area.
    const engine::Size output = outputSizeOf(renderer_.get());
    // Drawn again and read before any present, while the back buffer's contents are still defined.
    drawFrame(stage, ads, output);
    SurfacePtr screen(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(output.width), static_cast<int>(output.height), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!screen || SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, screen->pixels,
                                        screen->pitch) != 0) {
        return nullptr;
    }
    // Takes the same design, output and ads as the drawing above; other values would cut out the
    // wrong rectangle.
    const engine::Letterbox box = engine::fitBesideBanner(design, output, ads);
    const SDL_Rect source{static_cast<int>(box.offset().x), static_cast<int>(box.offset().y),
                          static_cast<int>(box.areaSize().width), static_cast<int>(box.areaSize().height)};
    // Copies pixels with their alpha unchanged; blending would mix them with the empty picture
    // below.
    SDL_SetSurfaceBlendMode(screen.get(), SDL_BLENDMODE_NONE);
    // No destination rectangle means the whole picture, so the area is scaled to the design
    // resolution.
    if (SDL_BlitScaled(screen.get(), &source, picture.get(), nullptr) != 0) return nullptr;
    return picture;
}

bool SdlWindow::saveScreenshot(const engine::Stage& stage, const engine::HouseBannerAds* ads,
                               const std::filesystem::path& file) {
    SurfacePtr picture = readDesignArea(stage, ads);
    if (!picture) {
        engine::Log::writef("screenshot cannot be taken: %s", SDL_GetError());
        return false;
    }
    return savePicture(*picture, file);
}

void SdlWindow::purge() {
    scene_->purge();
    bannerText_.reset();
    // Forgetting the text and size makes the next drawBanner() see a change and render again.
    // Dropping only the texture would leave the banner without its text.
    bannerTextShown_.clear();
    bannerTextPixelSize_ = 0;
}

}  // namespace sdl
