#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include <SDL.h>

#include "engine/assets.h"
#include "engine/geometry.h"
#include "engine/letterbox.h"
#include "engine/node.h"
#include "engine/platform.h"
#include "engine/stage.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/sdl_handles.h"

namespace engine {

// Draws what the stage shows into an SDL renderer: the scene in drawing order (sprites and
// labels through their world transforms, cascaded opacity, colour, visibility) inside the
// letterboxed design area, then the black cover of a fade.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, const AssetLibrary& assets, FontLibrary& fonts);

    // Draws into the renderer's current target; the caller clears and presents.
    void draw(const Stage& stage, const Letterbox& box);

    // Forgets every texture; pictures and texts are made again when next drawn.
    void purge();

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
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    void drawTree(const Node& root, const Letterbox& box);
    void drawSprite(const Sprite& sprite, const Letterbox& box);
    void drawLabel(const Label& label, const Letterbox& box);
    void drawQuad(SDL_Texture* texture, bool opaque, const AffineTransform& world, LocalRect rect,
                  Color3 color, std::uint8_t opacity, const Letterbox& box);
    const TextTexture* textTexture(const TextKey& key, float fontSize);
    void forgetUnusedTexts();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    PictureCache pictures_;
    std::map<TextKey, TextTexture> texts_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
