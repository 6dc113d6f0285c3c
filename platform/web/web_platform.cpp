#include "platform/web/web_platform.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/named_view.h"
#include "platform/web/web_bridge.h"

namespace engine {

WebPlatform::WebPlatform(AssetLibrary assets) : assets_(std::move(assets)), text_(assets_) {}

WebPlatform::~WebPlatform() = default;

std::unique_ptr<View> WebPlatform::createView(const std::string& name) {
    if (!renderer_) {
        SurfaceAttributes surface;
        if (Engine::exists()) surface = Engine::get().stage().surfaceAttributes();
        if (daphnia_gl_open(surface.depthBits, surface.stencilBits, surface.multisamplingCount) != 0) {
            renderer_ = std::make_unique<WebRenderer>(text_, assets_);
        } else {
            Log::write("no WebGL in this browser: nothing can be drawn");
        }
    }
    return std::make_unique<NamedView>(name);
}

std::optional<Size> WebPlatform::pictureSize(const std::string& assetPath) {
    return assets_.pictureSize(assetPath);
}

Size WebPlatform::measureText(const std::string& text, const std::string& fontPath, float fontSize) {
    return text_.measure(text, fontPath, fontSize);
}

void WebPlatform::purgeCachedResources() {
    if (renderer_) renderer_->purge();
    assets_.forgetSizes();
}

}  // namespace engine
