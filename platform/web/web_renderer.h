#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets.h"
#include "engine/geometry.h"
#include "engine/house_banner.h"
#include "engine/letterbox.h"
#include "engine/node.h"
#include "engine/platform.h"
#include "engine/stage.h"
#include "platform/web/web_text_metrics.h"

namespace web {

// Draws what the stage shows on the page's canvas through WebGL, as the desktop draws it: the
// scene in drawing order (sprites and labels through their world transforms, cascaded opacity,
// colour, visibility) inside the letterboxed design area above the banner's band, the black
// cover of a fade, then the house banner below the game. A frame is gathered as textured quads and handed to the page
// in one call.
class WebRenderer {
public:
    // Pictures are read through the library, so a language's own copy is drawn where it has one.
    WebRenderer(WebTextMetrics& text, const engine::AssetLibrary& assets);
    ~WebRenderer();
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    // `output` is the canvas's backing store in pixels.
    void draw(const engine::Stage& stage, const engine::HouseBannerAds* banner, engine::Size output);

    // Lets go of every texture; pictures and texts are made again when next drawn.
    void purge();

    // The browser gave back a lost WebGL context, with none of the old textures: every handle
    // held here is forgotten (not released, it names nothing now) and each picture and text is
    // made again from the packed assets in memory when next drawn. Whatever else keeps GPU
    // objects between frames rebuilds them here.
    void contextRestored();

private:
    struct TextKey {
        std::string text;
        std::string fontPath;
        int pixelSize = 0;
        engine::TextAlignment alignment = engine::TextAlignment::Left;
        bool operator<(const TextKey& other) const {
            return std::tie(text, fontPath, pixelSize, alignment) <
                   std::tie(other.text, other.fontPath, other.pixelSize, other.alignment);
        }
    };
    struct TextTexture {
        int handle = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    void drawTree(const engine::Node& root, const engine::Letterbox& box);
    void drawSprite(const engine::Sprite& sprite, const engine::Letterbox& box);
    void drawLabel(const engine::Label& label, const engine::Letterbox& box);
    void addQuad(int texture, const engine::AffineTransform& world, engine::LocalRect rect, engine::Color3 color,
                 float opacity, const engine::Letterbox& box);
    // A rectangle straight in output pixels (y down).
    void addOutputRect(int texture, engine::Vec2 topLeft, engine::Size size, engine::Color3 color, float opacity);
    void drawBanner(engine::Size output);
    int pictureTexture(const std::string& path);
    const TextTexture* textTexture(const TextKey& key);
    void forgetUnusedTexts();

    WebTextMetrics& text_;
    const engine::AssetLibrary& assets_;
    // The pictures' language when they were made: a switch lets them all go.
    std::string picturesLanguage_;
    std::vector<float> quads_;
    // Each picture's texture; 0 for one that was missing, looked for again once files arrive.
    std::map<std::string, int> pictures_;
    std::uint64_t picturesArrivals_ = 0;
    std::map<TextKey, TextTexture> texts_;
    int white_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace web
