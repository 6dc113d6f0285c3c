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

namespace engine {

// Draws what the stage shows on the page's canvas through WebGL, as the desktop draws it: the
// scene in drawing order (sprites and labels through their world transforms, cascaded opacity,
// colour, visibility) inside the letterboxed design area above the banner's band, the black
// cover of a fade, then the house banner below the game. A frame is gathered as textured quads and handed to the page in
// one call.
class WebRenderer {
public:
    // Pictures are read through the library, so a language's own copy is drawn where it has one.
    WebRenderer(WebTextMetrics& text, const AssetLibrary& assets);
    ~WebRenderer();
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    // `output` is the canvas's backing store in pixels.
    void draw(const Stage& stage, const HouseBannerAds* banner, Size output);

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
        TextAlignment alignment = TextAlignment::Left;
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
    void drawTree(const Node& root, const Letterbox& box);
    void drawSprite(const Sprite& sprite, const Letterbox& box);
    void drawLabel(const Label& label, const Letterbox& box);
    void addQuad(int texture, const AffineTransform& world, LocalRect rect, Color3 color, float opacity,
                 const Letterbox& box);
    // A rectangle straight in output pixels (y down).
    void addOutputRect(int texture, Vec2 topLeft, Size size, Color3 color, float opacity);
    void drawBanner(Size output);
    int pictureTexture(const std::string& path);
    const TextTexture* textTexture(const TextKey& key);
    void forgetUnusedTexts();

    WebTextMetrics& text_;
    const AssetLibrary& assets_;
    // The pictures' language when they were made: a switch lets them all go.
    std::string picturesLanguage_;
    std::vector<float> quads_;
    std::map<std::string, int> pictures_;
    std::map<TextKey, TextTexture> texts_;
    int white_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
