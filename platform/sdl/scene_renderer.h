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
#include "engine/still_backdrop.h"

namespace sdl {

// Draws what the stage shows into an SDL renderer: the scene in drawing order (sprites and
// labels through their world transforms, cascaded opacity, colour, visibility) inside the
// letterboxed design area, then the black cover of a fade.
//
// The first nodes of a frame that keep still (see StillBackdrop) are drawn once into a backdrop
// texture of the output's size and format. The whole frame is kept too: each frame only the
// areas where a node after the backdrop changed are drawn again, from the backdrop up through
// every later node that touches them, so the still layers above the water fleas (the tank's
// glass front, the buttons, the coin plate) are blended only where a flea moved beneath them.
// A node that cannot be cut to an area without changing its pixels (one scaled or turned as it
// is drawn) is drawn whole: an area it touches grows to hold it. The pixels come out the same as
// drawing every node every frame.
//
// SDL's software renderer scales a blended picture through a fresh surface every time it draws
// it; here an upright picture drawn at another size two frames running is scaled once, the same
// way, into a texture of that size that is then blended unscaled. Copies not drawn for a while
// are let go.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, const engine::AssetLibrary& assets, FontLibrary& fonts);

    // Draws the whole of the renderer's current target: black bars around the design area, the
    // scene inside it on black. The caller presents.
    void draw(const engine::Stage& stage, const engine::Letterbox& box);

    // Forgets every texture; pictures and texts are made again when next drawn.
    void purge();
    // The kept backdrop and frame are no longer what the output shows (their textures' contents
    // were lost, say): the next frame draws every node again.
    void invalidateCache();
    // The output keeps its pixels from one frame to the next (an off-screen picture does, a
    // window's buffers need not): the kept frame is then the output itself, not a copy.
    void setOutputKeepsPixels(bool keeps);

    // With the backdrop off every node is drawn every frame (for comparisons); it is on by
    // default, and off for good where the renderer cannot draw into a texture.
    void setBackdropEnabled(bool enabled);
    // How many times the backdrop has been drawn, and how many nodes it showed last frame.
    std::uint64_t backdropRedraws() const { return backdropRedraws_; }
    std::size_t backdropNodes() const { return backdropNodes_; }
    // The share of the design area drawn again last frame (1 when all of it was).
    double redrawnShare() const { return redrawnShare_; }
    // With scaled copies off, scaled pictures are scaled as they are drawn (for comparisons).
    // They are only made for SDL's software renderer.
    void setScaledCopiesEnabled(bool enabled);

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
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    // Where a node draws on the output, and whether it can be cut to an area without changing
    // its pixels.
    struct NodeBounds {
        SDL_Rect rect{0, 0, 0, 0};
        bool cuttable = true;
    };
    // Draws the frame from the backdrop and the kept frame; false when they cannot be used, and
    // the caller draws every node.
    bool drawFromCache(const std::vector<const engine::Node*>& nodes, const engine::Letterbox& box);
    bool redrawBackdrop(const std::vector<const engine::Node*>& nodes, std::size_t count, const engine::Letterbox& box);
    NodeBounds boundsOf(const engine::Node& node, const engine::Letterbox& box);
    NodeBounds quadBounds(SDL_Texture* texture, bool picture, const engine::AffineTransform& world,
                          engine::LocalRect rect, const engine::Letterbox& box) const;
    // The areas to draw again: where the changed nodes from `first` on were and are now, grown
    // until no uncuttable node is cut by one.
    std::vector<SDL_Rect> changedAreas(const std::vector<std::size_t>& changed, const std::vector<NodeBounds>& bounds,
                                       std::size_t first, const SDL_Rect& area) const;
    // Draws one area of the kept frame again: the backdrop, then every later node touching it.
    void redrawArea(const std::vector<const engine::Node*>& nodes, const std::vector<NodeBounds>& bounds,
                    std::size_t first, const SDL_Rect& area, const engine::Letterbox& box);
    bool prepareKeptFrame();
    void dropKeptFrame();
    void drawNode(const engine::Node& node, const engine::Letterbox& box);
    void drawSprite(const engine::Sprite& sprite, const engine::Letterbox& box);
    void drawLabel(const engine::Label& label, const engine::Letterbox& box);
    // `parts` are a picture's visible parts (a text has none).
    void drawQuad(SDL_Texture* texture, bool opaque, const std::vector<SDL_Rect>* parts,
                  const engine::AffineTransform& world, engine::LocalRect rect, engine::Color3 color,
                  std::uint8_t opacity, const engine::Letterbox& box);
    // The picture scaled to the size; nothing when it cannot be made, or when the picture was
    // not drawn at that size in the frame before too (a pulsing water flea changes its size
    // every frame, and a copy of it would be used once).
    SDL_Texture* scaledCopy(SDL_Texture* picture, int width, int height);
    void forgetUnusedScaledCopies();
    const TextTexture* textTexture(const TextKey& key, float fontSize);
    void forgetUnusedTexts();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    const engine::AssetLibrary& assets_;
    // The pictures' language when they were cached: a switch drops them all.
    std::string picturesLanguage_;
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
    // The design area, which decides where scaled copies are used, and the clip now in force.
    SDL_Rect clipArea_{0, 0, 0, 0};
    SDL_Rect drawClip_{0, 0, 0, 0};
    // Drawing one area of the kept frame again.
    bool drawingArea_ = false;

    bool backdropEnabled_ = true;
    engine::StillBackdrop backdropPlan_;
    TexturePtr backdrop_;
    // The letterbox the backdrop was drawn for.
    engine::Vec2 backdropOffset_;
    float backdropScale_ = 0.0f;
    std::uint64_t backdropRedraws_ = 0;
    std::size_t backdropNodes_ = 0;

    // The last frame of the design area, with every node's bounds in it.
    bool outputKeepsPixels_ = false;
    TexturePtr keptFrame_;
    bool keptFrameValid_ = false;
    std::vector<NodeBounds> keptBounds_;
    // A fade's cover was drawn over the output last frame (where the output is the kept frame).
    bool coverDrawn_ = false;
    double redrawnShare_ = 1.0;
};

}  // namespace sdl
