/*
 * Serves the engine's platform calls from one asset library, which the text measures and the
 * renderer share by reference. Measuring and picture sizes work from construction on, while the
 * renderer exists only after a createView that managed to open WebGL.
 */
#include "platform/web/web_platform.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/named_view.h"
#include "platform/web/web_bridge.h"

namespace web {

// text_ keeps a reference to assets_, so assets_ has to stay declared before it in the class.
WebPlatform::WebPlatform(engine::AssetLibrary assets) : assets_(std::move(assets)), text_(assets_) {}

WebPlatform::~WebPlatform() = default;

std::unique_ptr<engine::View> WebPlatform::createView(const std::string& name) {
    // A failed open leaves renderer_ empty, so a later call tries again; after a success the
    // canvas is not opened twice.
    if (!renderer_) {
        engine::SurfaceAttributes surface;
        if (engine::Engine::exists()) surface = engine::Engine::get().stage().surfaceAttributes();
        if (daphnia_gl_open(surface.depthBits, surface.stencilBits, surface.multisamplingCount) != 0) {
            renderer_ = std::make_unique<WebRenderer>(text_, assets_);
        } else {
            engine::Log::write("no WebGL in this browser: nothing can be drawn");
        }
    }
    return std::make_unique<engine::NamedView>(name);
}

void WebPlatform::expectPictures(const std::string& listing) {
    // The handler is set before the listing is taken in, so a lookup of a listed picture can
    // already reach the page.
    assets_.setRequestHandler([](const std::string& assetPath) { daphnia_asset_wanted(assetPath.c_str()); });
    const int taken = assets_.expectPictures(listing);
    engine::Log::writef("%d pictures come when first shown", taken);
}

std::optional<engine::Size> WebPlatform::pictureSize(const std::string& assetPath) {
    return assets_.pictureSize(assetPath);
}

engine::Size WebPlatform::measureText(const std::string& text, const std::string& fontPath, float fontSize) {
    return text_.measure(text, fontPath, fontSize);
}

std::string WebPlatform::wrapText(const std::string& text, const std::string& fontPath, float fontSize,
                                  float boxWidth) {
    return text_.wrap(text, fontPath, fontSize, boxWidth);
}

void WebPlatform::purgeCachedResources() {
    if (renderer_) renderer_->purge();
    assets_.forgetSizes();
}

}  // namespace web
