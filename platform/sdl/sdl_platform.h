#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets.h"
#include "engine/platform.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/sdl_window.h"

namespace sdl {

// The desktop machine: a window made when the game asks for its view, picture sizes from the
// PNG headers under the assets root, and text measured with the real font.
class SdlPlatform final : public engine::Platform {
public:
    SdlPlatform(engine::AssetLibrary assets, RendererChoice renderer);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Opens the window on the first call (named after the view); the window is nothing when the
    // machine has no display, which the caller finds through window().
    std::unique_ptr<engine::View> createView(const std::string& name) override;
    std::optional<engine::Size> pictureSize(const std::string& assetPath) override;
    engine::Size measureText(const std::string& text, const std::string& fontPath, float fontSize) override;
    std::string wrapText(const std::string& text, const std::string& fontPath, float fontSize,
                         float boxWidth) override;
    void purgeCachedResources() override;
    void setPictureLanguage(const std::string& code) override { assets_.setLanguage(code); }

    SdlWindow* window() const { return window_.get(); }
    const engine::AssetLibrary& assets() const { return assets_; }
    FontLibrary& fonts() { return fonts_; }

private:
    engine::AssetLibrary assets_;
    RendererChoice renderer_;
    bool videoReady_ = false;
    FontLibrary fonts_;
    std::unique_ptr<SdlWindow> window_;
};

}  // namespace sdl
