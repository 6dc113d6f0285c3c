#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets.h"
#include "engine/platform.h"
#include "platform/web/web_renderer.h"
#include "platform/web/web_text_metrics.h"

namespace web {

// The browser: the page's canvas drawn through WebGL once the game asks for its view, picture
// sizes from the PNG headers of the packed assets, and text measured with the web font.
class WebPlatform final : public engine::Platform {
public:
    explicit WebPlatform(engine::AssetLibrary assets);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // Opens WebGL on the page's canvas on the first call; the renderer is nothing (with a log
    // line) when the browser offers no WebGL, which the caller finds through renderer().
    std::unique_ptr<engine::View> createView(const std::string& name) override;
    std::optional<engine::Size> pictureSize(const std::string& assetPath) override;
    engine::Size measureText(const std::string& text, const std::string& fontPath, float fontSize) override;
    std::string wrapText(const std::string& text, const std::string& fontPath, float fontSize,
                         float boxWidth) override;
    void purgeCachedResources() override;
    void setPictureLanguage(const std::string& code) override { assets_.setLanguage(code); }

    WebRenderer* renderer() const { return renderer_.get(); }

    // The pictures the page fetches only when they are first shown (AssetLibrary::expectPictures);
    // a lookup of one that is not in yet asks the page for it.
    void expectPictures(const std::string& listing);
    // The page wrote files into the assets' folder: pictures missing before are looked for again.
    void noteArrivals() { assets_.noteArrivals(); }

private:
    engine::AssetLibrary assets_;
    WebTextMetrics text_;
    std::unique_ptr<WebRenderer> renderer_;
};

}  // namespace web
