#include "engine/headless/headless_platform.h"

#include "engine/sdl/font_library.h"
#include "engine/sdl/named_view.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(AssetLibrary assets) : assets_(std::move(assets)) {}

HeadlessPlatform::~HeadlessPlatform() = default;

std::unique_ptr<View> HeadlessPlatform::createView(const std::string& name) {
    return std::make_unique<NamedView>(name);
}

std::optional<Size> HeadlessPlatform::pictureSize(const std::string& assetPath) {
    return assets_.pictureSize(assetPath);
}

Size HeadlessPlatform::measureText(const std::string& text, const std::string& fontPath, float fontSize) {
    // The font opens on first use, so runs that never measure text never start SDL_ttf.
    if (!fonts_) fonts_ = std::make_unique<FontLibrary>(assets_);
    return fonts_->measure(text, fontPath, fontSize);
}

}  // namespace engine
