#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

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
#include "platform/sdl/still_backdrop.h"

namespace engine {

// Draws what the stage shows into an SDL renderer: the scene in drawing order (sprites and
// labels through their world transforms, cascaded opacity, colour, visibility) inside the
// letterboxed design area, then the black cover of a fade.
//
// The first nodes of a frame that keep still (see StillBackdrop) are drawn once into a backdrop
// texture of the output's size and format; each frame copies it and draws only the nodes after
// them. A copy of an opaque area costs far less than blending the full-screen pictures below the
// water fleas again, and the pixels come out the same.
//
// SDL's software renderer scales a blended picture through a fresh surface every time it draws
// it; here an upright picture drawn at another size two frames running is scaled once, the same
// way, into a texture of that size that is then blended unscaled. Copies not drawn for a while
// are let go.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, const AssetLibrary& assets, FontLibrary& fonts);

    // Draws the whole of the renderer's current target: black bars around the design area, the
    // scene inside it on black. The caller presents.
    void draw(const Stage& stage, const Letterbox& box);

    // Forgets every texture; pictures and texts are made again when next drawn.
    void purge();

    // With the backdrop off every node is drawn every frame (for comparisons); it is on by
    // default, and off for good where the renderer cannot draw into a texture.
    void setBackdropEnabled(bool enabled);
    // How many times the backdrop has been drawn, and how many nodes it showed last frame.
    std::uint64_t backdropRedraws() const { return backdropRedraws_; }
    std::size_t backdropNodes() const { return backdropNodes_; }
    // With scaled copies off, scaled pictures are scaled as they are drawn (for comparisons).
    // They are only made for SDL's software renderer.
    void setScaledCopiesEnabled(bool enabled);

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
    // Copies the backdrop under the frame, drawing it first when the plan says so; answers how
    // many of the nodes it showed.
    std::size_t drawBackdrop(const std::vector<const Node*>& nodes, const Letterbox& box);
    bool redrawBackdrop(const std::vector<const Node*>& nodes, std::size_t count, const Letterbox& box);
    void drawNode(const Node& node, const Letterbox& box);
    void drawSprite(const Sprite& sprite, const Letterbox& box);
    void drawLabel(const Label& label, const Letterbox& box);
    void drawQuad(SDL_Texture* texture, bool opaque, bool picture, const AffineTransform& world, LocalRect rect,
                  Color3 color, std::uint8_t opacity, const Letterbox& box);
    // The picture scaled to the size; nothing when it cannot be made, or when the picture was
    // not drawn at that size in the frame before too (a pulsing water flea changes its size
    // every frame, and a copy of it would be used once).
    SDL_Texture* scaledCopy(SDL_Texture* picture, int width, int height);
    void forgetUnusedScaledCopies();
    const TextTexture* textTexture(const TextKey& key, float fontSize);
    void forgetUnusedTexts();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    PictureCache pictures_;
    std::map<TextKey, TextTexture> texts_;
    std::uint64_t frame_ = 0;

    struct ScaledKey {
        SDL_Texture* picture = nullptr;
        int width = 0;
        int height = 0;
        bool operator<(const ScaledKey& other) const {
            return std::tie(picture, width, height) < std::tie(other.picture, other.width, other.height);
        }
    };
    struct ScaledCopy {
        TexturePtr texture;
        std::uint64_t lastUsed = 0;
    };
    bool scaledCopiesEnabled_ = false;
    std::map<ScaledKey, ScaledCopy> scaledCopies_;
    std::set<ScaledKey> scaledThisFrame_;
    std::set<ScaledKey> scaledLastFrame_;
    SDL_Rect clipArea_{0, 0, 0, 0};

    bool backdropEnabled_ = true;
    StillBackdrop backdropPlan_;
    TexturePtr backdrop_;
    // The letterbox the backdrop was drawn for.
    Vec2 backdropOffset_;
    float backdropScale_ = 0.0f;
    std::uint64_t backdropRedraws_ = 0;
    std::size_t backdropNodes_ = 0;
};

}  // namespace engine
