/*
 * Draws a stage's sprites and labels through SDL, redrawing as little as it can. `draw()` paints
 * the bars and lists the nodes in drawing order, then `drawFromCache()` keeps the leading still
 * nodes in a backdrop texture and repaints just the areas where later nodes changed. Those
 * repaints go into a kept frame that is copied out, or straight into the output when its pixels
 * last between draws. If that route is unavailable, every listed node is drawn on black. Pictures,
 * rasterised texts and scaled copies are cached beside this, and texts and copies are aged by a
 * frame counter that advances once at the end of each draw.
 */
#include "platform/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/scene_inspection.h"

namespace sdl {

namespace {

// Texts not drawn for this many frames are let go, so a counter that changes every frame does
// not pile up textures.
constexpr std::uint64_t kTextKeepFrames = 120;
// With this many texts or fewer none is dropped, however long ago it was drawn.
constexpr std::size_t kTextCacheComfort = 64;
// Scaled copies not drawn for this many frames are let go: a water flea that pulses leaves a
// trail of sizes behind.
constexpr std::uint64_t kScaledCopyKeepFrames = 30;

SDL_Rect designArea(const engine::Letterbox& box) {
    const engine::PixelRect area = box.pixelArea();
    return {area.left, area.top, area.width, area.height};
}

// The size and pixel format of what the renderer draws into now: a target texture, the window,
// or (for a renderer of its own picture) the off-screen picture's format.
struct TargetShape {
    int width = 0;
    int height = 0;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
};

// A target texture is asked first because it overrides the window. Without a window, or with one
// of unknown format, the default ARGB8888 stands.
TargetShape currentTarget(SDL_Renderer* renderer) {
    TargetShape shape;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
        SDL_QueryTexture(target, &shape.format, nullptr, &shape.width, &shape.height);
        return shape;
    }
    SDL_GetRendererOutputSize(renderer, &shape.width, &shape.height);
    if (SDL_Window* window = SDL_RenderGetWindow(renderer)) {
        const Uint32 format = SDL_GetWindowPixelFormat(window);
        if (format != SDL_PIXELFORMAT_UNKNOWN) shape.format = format;
    }
    return shape;
}

// A null texture or a failed query counts as no fit, so callers can test a texture not made yet
// and simply create it.
bool fits(SDL_Texture* texture, const TargetShape& shape) {
    Uint32 format = 0;
    int width = 0;
    int height = 0;
    return texture != nullptr && SDL_QueryTexture(texture, &format, nullptr, &width, &height) == 0 &&
           format == shape.format && width == shape.width && height == shape.height;
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Shared edges count as inside, so a rectangle is inside itself.
bool inside(const SDL_Rect& rect, const SDL_Rect& area) {
    return rect.x >= area.x && rect.y >= area.y && rect.x + rect.w <= area.x + area.w &&
           rect.y + rect.h <= area.y + area.h;
}

bool isEmpty(const SDL_Rect& rect) {
    return rect.w <= 0 || rect.h <= 0;
}

// Rectangles that merely touch do not overlap: x from 0 to 10 and x from 10 to 15 share no pixel.
// An empty one overlaps nothing, which is how nodes that draw nothing are skipped.
bool overlap(const SDL_Rect& one, const SDL_Rect& other) {
    return !isEmpty(one) && !isEmpty(other) && one.x < other.x + other.w && other.x < one.x + one.w &&
           one.y < other.y + other.h && other.y < one.y + one.h;
}

// An empty rectangle is ignored instead of joined; otherwise one at 0, 0 would stretch the result
// to the corner of the output.
SDL_Rect unite(const SDL_Rect& one, const SDL_Rect& other) {
    if (isEmpty(one)) return other;
    if (isEmpty(other)) return one;
    const int left = std::min(one.x, other.x);
    const int top = std::min(one.y, other.y);
    const int right = std::max(one.x + one.w, other.x + other.w);
    const int bottom = std::max(one.y + one.h, other.y + other.h);
    return {left, top, right - left, bottom - top};
}

SDL_Rect intersect(const SDL_Rect& one, const SDL_Rect& other) {
    SDL_Rect result{0, 0, 0, 0};
    if (SDL_IntersectRect(&one, &other, &result) == SDL_FALSE) return {0, 0, 0, 0};
    return result;
}

// True without turning, skew or mirroring. The comparison with zero is exact, so a tiny leftover
// rotation counts as turned. `drawQuad()` makes the same test, and the two must agree for the
// bounds to describe what is drawn.
bool isUpright(const engine::AffineTransform& world) {
    return world.b == 0.0f && world.c == 0.0f && world.a > 0.0f && world.d > 0.0f;
}

// Past this share of the design area, drawing all of it costs less than drawing parts.
constexpr double kWholeAreaShare = 0.6;

}  // namespace

// Scaled copies start enabled just for a software renderer, where scaling at every draw is costly.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const engine::AssetLibrary& assets, FontLibrary& fonts)
    : renderer_(renderer),
      fonts_(fonts),
      assets_(assets),
      picturesLanguage_(assets.language()),
      pictures_(renderer, assets),
      scaledCopiesEnabled_(isSoftware(renderer)) {}

// Leaves the finished frame in the current render target. The steps depend on their order: the
// clip fields are set before any node is drawn, the fade cover goes over the finished scene, and
// the caches are trimmed once nothing from them is in use.
void SceneRenderer::draw(const engine::Stage& stage, const engine::Letterbox& box) {
    // A path may resolve to another file in another language, so textures held under the same
    // paths cannot be reused.
    if (assets_.language() != picturesLanguage_) {
        purge();
        picturesLanguage_ = assets_.language();
    }
    const SDL_Rect area = designArea(box);
    clipArea_ = area;
    drawClip_ = area;
    // The bars lie outside the design area, so a clip left from earlier would cut them off.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    const TargetShape target = currentTarget(renderer_);
    const int right = area.x + area.w;
    const int bottom = area.y + area.h;
    // For an 800 by 1334 target with the area at x 25, 750 wide and full height, the top and
    // bottom bars have no height and are skipped; the side bars are 25 wide, at x 0 and x 775.
    const SDL_Rect bars[4] = {
        {0, 0, target.width, area.y},
        {0, bottom, target.width, target.height - bottom},
        {0, area.y, area.x, area.h},
        {right, area.y, target.width - right, area.h},
    };
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    }
    SDL_RenderSetClipRect(renderer_, &area);

    std::vector<const engine::Node*> nodes;
    if (const engine::Scene* scene = stage.sceneToDraw()) {
        for (const engine::DrawnNode& drawn : engine::drawnNodes(*scene)) {
            if (drawn.node->kind() == engine::NodeKind::Sprite || drawn.node->kind() == engine::NodeKind::Label) {
                nodes.push_back(drawn.node);
            }
        }
    }
    // A false return can come after some caches were already touched, but this branch paints the
    // whole area again, so nothing half done shows.
    if (!backdropEnabled_ || !drawFromCache(nodes, box)) {
        // Every node drawn on black; the kept frame missed this one.
        keptFrameValid_ = false;
        redrawnShare_ = 1.0;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &area);
        for (const engine::Node* node : nodes) drawNode(*node, box);
    }
    // The cover is painted on the output after the kept frame was copied there, so a fade does not
    // darken the kept frame or force its nodes to be redrawn.
    const std::uint8_t cover = stage.fadeCoverOpacity();
    if (cover > 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, cover);
        SDL_RenderFillRect(renderer_, &area);
    }
    // When the output itself holds the kept pixels, they are now darkened; the next frame reads
    // this flag and repaints the whole area.
    coverDrawn_ = cover > 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // This call advances `frame_`, and the trimming of scaled copies after it compares with the
    // new value.
    forgetUnusedTexts();
    forgetUnusedScaledCopies();
}

void SceneRenderer::purge() {
    // The copies are keyed by the pictures' textures, which go now.
    scaledCopies_.clear();
    scaledThisFrame_.clear();
    scaledLastFrame_.clear();
    pictures_.purge();
    texts_.clear();
    invalidateCache();
}

// For when cached pixels can no longer be trusted to match their sources: both the backdrop and
// the frame above it are built anew.
void SceneRenderer::invalidateCache() {
    backdrop_.reset();
    backdropPlan_.invalidate();
    dropKeptFrame();
}

// Pass true only if nothing else draws into the output between draws, since unchanged areas are
// then left as they are. The kept frame is dropped because it was held in the other place until
// now.
void SceneRenderer::setOutputKeepsPixels(bool keeps) {
    outputKeepsPixels_ = keeps;
    dropKeptFrame();
}

// With the frame marked invalid, the next cached draw covers the whole area before partial redraws
// resume.
void SceneRenderer::dropKeptFrame() {
    keptFrame_.reset();
    keptFrameValid_ = false;
    keptBounds_.clear();
    redrawnShare_ = 1.0;
}

// Also called when a needed texture cannot be made or drawn into, so such a failure switches
// caching off until it is enabled again, rather than failing and logging in each frame.
void SceneRenderer::setBackdropEnabled(bool enabled) {
    backdropEnabled_ = enabled;
    if (enabled) return;
    backdrop_.reset();
    // A fresh plan, not just an invalidated one, so no looks from before the switch-off are
    // compared later.
    backdropPlan_ = engine::StillBackdrop();
    backdropNodes_ = 0;
    dropKeptFrame();
}

void SceneRenderer::setScaledCopiesEnabled(bool enabled) {
    // Asking for copies on a renderer that is not software has no effect.
    scaledCopiesEnabled_ = enabled && isSoftware(renderer_);
    if (scaledCopiesEnabled_) return;
    scaledCopies_.clear();
    scaledThisFrame_.clear();
    scaledLastFrame_.clear();
}

// Returns true when the frame is complete in the output, and false when the caller must draw every
// node itself. Looks are compared with the last frame, the plan says how many leading nodes form
// the backdrop, and the areas touched by changed later nodes are repainted over it.
bool SceneRenderer::drawFromCache(const std::vector<const engine::Node*>& nodes, const engine::Letterbox& box) {
    std::vector<engine::NodeLook> looks;
    looks.reserve(nodes.size());
    for (const engine::Node* node : nodes) looks.push_back(engine::NodeLook::of(*node));
    const TargetShape target = currentTarget(renderer_);
    // The backdrop's pixels are tied to the target's size and format and to the letterbox. A
    // resized window changes these while every node's look stays equal, so looks alone would not
    // reveal it.
    if (!fits(backdrop_.get(), target) || box.scale() != backdropScale_ || !(box.offset() == backdropOffset_)) {
        backdropPlan_.invalidate();
        keptFrameValid_ = false;
    }
    // The nodes that look otherwise than in the frame before, whose looks the plan still holds; a
    // node added or taken away shifts the ones after it, which then count as changed too.
    std::vector<std::size_t> changed;
    // This refers to the plan's own list, so the comparison has to finish before `next()` is given
    // the new looks.
    const std::vector<engine::NodeLook>& before = backdropPlan_.lastFrame();
    // Compared by position: going from A, B, C to A, X, B, C marks indexes 1, 2 and 3. Running to
    // the longer length also catches nodes removed from the end.
    for (std::size_t index = 0; index < std::max(before.size(), looks.size()); ++index) {
        if (index >= before.size() || index >= looks.size() || !(before[index] == looks[index])) {
            changed.push_back(index);
        }
    }

    const engine::StillBackdrop::Plan plan = backdropPlan_.next(std::move(looks));
    backdropNodes_ = 0;
    // No leading node is still enough to keep, so a cached frame would save nothing.
    if (plan.nodes == 0) return false;
    // The plan already counts the backdrop as drawn; on failure it is invalidated so that a later
    // frame does not rely on a missing picture.
    if (plan.redraw && !redrawBackdrop(nodes, plan.nodes, box)) {
        backdropPlan_.invalidate();
        return false;
    }
    if (!prepareKeptFrame()) return false;

    // Includes the backdrop's nodes so that indexes match `nodes` and, in the next frame,
    // `keptBounds_`. Scaled copies are trimmed after drawing, so one that made a node cuttable
    // here is still there when the node is drawn.
    std::vector<NodeBounds> bounds;
    bounds.reserve(nodes.size());
    for (const engine::Node* node : nodes) bounds.push_back(boundsOf(*node, box));
    const SDL_Rect area = designArea(box);
    std::vector<SDL_Rect> areas;
    // A new backdrop, a missing previous frame or a cover over the kept pixels each leave nothing
    // to build on, so the whole area is repainted.
    if (plan.redraw || !keptFrameValid_ || (outputKeepsPixels_ && coverDrawn_)) {
        areas = {area};
    } else {
        // The backdrop's nodes kept still (else it would have been drawn again), so only later
        // ones changed.
        areas = changedAreas(changed, bounds, plan.nodes, area);
    }
    // With nothing changed the list is empty and no node is drawn; the previous pixels are simply
    // shown again.
    for (const SDL_Rect& part : areas) redrawArea(nodes, bounds, plan.nodes, part, box);
    if (!outputKeepsPixels_) {
        // The kept frame is a finished picture, so it replaces the output's pixels rather than
        // blending with them.
        SDL_SetTextureBlendMode(keptFrame_.get(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, keptFrame_.get(), &area, &area);
    }
    keptBounds_ = std::move(bounds);
    keptFrameValid_ = true;
    backdropNodes_ = plan.nodes;
    double redrawn = 0.0;
    for (const SDL_Rect& part : areas) redrawn += static_cast<double>(part.w) * part.h;
    // Two areas of 100 by 100 in a design area of 1000 by 1000 give 0.02. An empty design area
    // counts as fully redrawn, which avoids dividing by zero.
    redrawnShare_ = area.w > 0 && area.h > 0 ? redrawn / (static_cast<double>(area.w) * area.h) : 1.0;
    return true;
}

// Makes sure there is somewhere to keep the frame. An output that keeps its pixels serves as the
// kept frame itself, so no texture is made for it.
bool SceneRenderer::prepareKeptFrame() {
    if (outputKeepsPixels_) return true;
    const TargetShape target = currentTarget(renderer_);
    if (fits(keptFrame_.get(), target)) return true;
    // A new texture holds no earlier frame, so partial redraws into it would leave the rest
    // undefined.
    keptFrameValid_ = false;
    keptFrame_.reset(
        SDL_CreateTexture(renderer_, target.format, SDL_TEXTUREACCESS_TARGET, target.width, target.height));
    if (keptFrame_) return true;
    engine::Log::writef("no texture to keep the frame in (%s): every layer is drawn every frame", SDL_GetError());
    setBackdropEnabled(false);
    return false;
}

// Follows the same conditions and sizes as `drawSprite()` and `drawLabel()`; a change to one needs
// the same change in the other, or a node will be clipped or left behind. A node that draws
// nothing gets empty bounds. Asking for the bounds may itself load a picture or rasterise a text.
SceneRenderer::NodeBounds SceneRenderer::boundsOf(const engine::Node& node, const engine::Letterbox& box) {
    if (node.displayedOpacity() == 0) return {};
    if (node.kind() == engine::NodeKind::Sprite) {
        const auto& sprite = static_cast<const engine::Sprite&>(node);
        if (sprite.picturePath().empty()) return {};
        const PictureCache::Picture picture = pictures_.picture(sprite.picturePath());
        if (picture.texture == nullptr) return {};
        const engine::Size size = sprite.contentSize();
        return quadBounds(picture.texture, true, sprite.nodeToWorldTransform(), {0.0f, 0.0f, size.width, size.height},
                          box);
    }
    if (node.kind() == engine::NodeKind::Label) {
        const auto& label = static_cast<const engine::Label&>(node);
        if (label.shownText().empty()) return {};
        const float outputFontSize = label.fontSize() * box.scale();
        const TextKey key{label.shownText(), label.fontPath(), engine::fontPixelSize(outputFontSize), label.alignment()};
        const TextTexture* text = textTexture(key, outputFontSize);
        if (text == nullptr) return {};
        const float toDesign = label.fontSize() / static_cast<float>(key.pixelSize);
        const engine::LocalRect block = label.blockRect(
            {static_cast<float>(text->width) * toDesign, static_cast<float>(text->height) * toDesign});
        return quadBounds(text->texture.get(), false, label.nodeToWorldTransform(), block, box);
    }
    return {};
}

// Gives the upright rectangle around the four output corners, which also holds a turned node, and
// tells whether redrawing just a piece of the node gives the same pixels as drawing it whole.
SceneRenderer::NodeBounds SceneRenderer::quadBounds(SDL_Texture* texture, bool picture,
                                                    const engine::AffineTransform& world, engine::LocalRect rect,
                                                    const engine::Letterbox& box) const {
    const engine::Vec2 corners[4] = {
        box.toOutput(world.apply({rect.left, rect.top})),
        box.toOutput(world.apply({rect.right, rect.top})),
        box.toOutput(world.apply({rect.right, rect.bottom})),
        box.toOutput(world.apply({rect.left, rect.bottom})),
    };
    float left = corners[0].x;
    float right = corners[0].x;
    float top = corners[0].y;
    float bottom = corners[0].y;
    for (const engine::Vec2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    // A pixel of room on every side for the renderer's rounding.
    NodeBounds bounds;
    // Rounded outwards, then widened: a left edge of 10.2 and a right edge of 20.5 give x 9 and a
    // width of 22 - 9 = 13.
    const int x = static_cast<int>(std::floor(left)) - 1;
    const int y = static_cast<int>(std::floor(top)) - 1;
    bounds.rect = {x, y, static_cast<int>(std::ceil(right)) + 1 - x, static_cast<int>(std::ceil(bottom)) + 1 - y};
    // Turned and mirrored nodes are drawn as triangles and are redrawn whole.
    if (!isUpright(world)) {
        bounds.cuttable = false;
        return bounds;
    }
    // Drawn one to one, straight or from a scaled copy, a picture cut by the clip keeps its
    // pixels; one scaled as it is drawn does not.
    const engine::Vec2& topLeft = corners[0];
    // Position and size are cut to whole pixels exactly as in `drawQuad()`, so both reach the same
    // verdict on whether the texture is drawn one to one.
    const engine::Vec2& bottomRight = corners[2];
    const SDL_Rect whole{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                         static_cast<int>(bottomRight.x - topLeft.x), static_cast<int>(bottomRight.y - topLeft.y)};
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    if (whole.w == width && whole.h == height) return bounds;
    // These are the conditions under which `drawQuad()` uses a scaled copy, with one that already
    // exists. In the frame where a copy is first made, the node still counts as uncuttable.
    bounds.cuttable = scaledCopiesEnabled_ && picture && inside(whole, clipArea_) &&
                      scaledCopies_.count(ScaledKey{texture, whole.w, whole.h}) > 0;
    return bounds;
}

// Turns changed node indexes into separate rectangles to repaint, cut to the design area. An
// uncuttable node that an area touches is taken in as far as the design area shows it.
std::vector<SDL_Rect> SceneRenderer::changedAreas(const std::vector<std::size_t>& changed,
                                                  const std::vector<NodeBounds>& bounds, std::size_t first,
                                                  const SDL_Rect& area) const {
    std::vector<SDL_Rect> areas;
    for (const std::size_t index : changed) {
        if (index < first) continue;
        SDL_Rect where{0, 0, 0, 0};
        // The old place must be repainted to remove the node and the new one to show it: moving a
        // 10 by 10 node from x 0 to x 10 gives one area 20 wide. An added or removed node has just
        // one of the two.
        if (index < keptBounds_.size()) where = keptBounds_[index].rect;
        if (index < bounds.size()) where = unite(where, bounds[index].rect);
        where = intersect(where, area);
        if (!isEmpty(where)) areas.push_back(where);
    }
    // Areas that overlap become one, and an area grows over every uncuttable node it touches,
    // until neither happens any more.
    for (bool grown = true; grown;) {
        // This ends because each change either lowers the number of areas or enlarges one, and
        // none can grow past the design area.
        grown = false;
        for (std::size_t one = 0; one < areas.size(); ++one) {
            for (std::size_t other = one + 1; other < areas.size();) {
                if (overlap(areas[one], areas[other])) {
                    areas[one] = unite(areas[one], areas[other]);
                    // The next area slides into this position, so `other` is not advanced.
                    areas.erase(areas.begin() + static_cast<long>(other));
                    grown = true;
                } else {
                    ++other;
                }
            }
        }
        for (SDL_Rect& part : areas) {
            for (std::size_t index = first; index < bounds.size(); ++index) {
                const SDL_Rect& rect = bounds[index].rect;
                if (bounds[index].cuttable || !overlap(part, rect)) continue;
                const SDL_Rect grownPart = intersect(unite(part, rect), area);
                // Already covers all of the node that can show. Without this test such a node
                // would set `grown` in every pass and the loop would not end.
                if (grownPart.x == part.x && grownPart.y == part.y && grownPart.w == part.w && grownPart.h == part.h) {
                    continue;
                }
                part = grownPart;
                grown = true;
            }
        }
    }
    double covered = 0.0;
    for (const SDL_Rect& part : areas) covered += static_cast<double>(part.w) * part.h;
    // In a design area of 1000 by 1000, areas totalling 700,000 pixels are replaced by the whole,
    // while 500,000 stay as they are. The areas no longer overlap here, so no pixel is counted
    // twice.
    if (covered > kWholeAreaShare * area.w * area.h) return {area};
    return areas;
}

// Repaints one rectangle from the bottom up: the backdrop's piece first, then each later node that
// touches it, in the original order. The render target and clip are put back afterwards.
void SceneRenderer::redrawArea(const std::vector<const engine::Node*>& nodes, const std::vector<NodeBounds>& bounds,
                               std::size_t first, const SDL_Rect& area, const engine::Letterbox& box) {
    SDL_Texture* const outputTarget = SDL_GetRenderTarget(renderer_);
    if (!outputKeepsPixels_) SDL_SetRenderTarget(renderer_, keptFrame_.get());
    drawClip_ = area;
    // Set after the target switch, which would otherwise undo it.
    SDL_RenderSetClipRect(renderer_, &drawClip_);
    // The backdrop replaces the old pixels entirely; blending would let traces of moved nodes
    // through.
    SDL_SetTextureBlendMode(backdrop_.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, backdrop_.get(), &area, &area);
    // Tells `drawQuad()` that it may draw just the visible parts of a picture that touch
    // `drawClip_`.
    drawingArea_ = true;
    for (std::size_t index = first; index < nodes.size(); ++index) {
        if (overlap(bounds[index].rect, area)) drawNode(*nodes[index], box);
    }
    drawingArea_ = false;
    if (!outputKeepsPixels_) SDL_SetRenderTarget(renderer_, outputTarget);
    drawClip_ = clipArea_;
    SDL_RenderSetClipRect(renderer_, &drawClip_);
}

// Draws the first `count` nodes into the backdrop texture, reusing it if it still fits. On false
// the backdrop has been switched off, and the output target is the current one again.
bool SceneRenderer::redrawBackdrop(const std::vector<const engine::Node*>& nodes, std::size_t count,
                                   const engine::Letterbox& box) {
    if (!SDL_RenderTargetSupported(renderer_)) {
        engine::Log::write("the renderer cannot draw into a texture: every layer is drawn every frame");
        setBackdropEnabled(false);
        return false;
    }
    SDL_Texture* const outputTarget = SDL_GetRenderTarget(renderer_);
    const TargetShape target = currentTarget(renderer_);
    if (!fits(backdrop_.get(), target)) {
        backdrop_.reset(SDL_CreateTexture(renderer_, target.format, SDL_TEXTUREACCESS_TARGET, target.width,
                                          target.height));
        if (!backdrop_) {
            engine::Log::writef("no backdrop texture (%s): every layer is drawn every frame", SDL_GetError());
            setBackdropEnabled(false);
            return false;
        }
    }
    const SDL_Rect area = designArea(box);
    if (SDL_SetRenderTarget(renderer_, backdrop_.get()) != 0) {
        engine::Log::writef("cannot draw into the backdrop (%s): every layer is drawn every frame", SDL_GetError());
        setBackdropEnabled(false);
        // The caller goes on to draw every node itself, so it needs the output and its clip back
        // even after a failed switch.
        SDL_SetRenderTarget(renderer_, outputTarget);
        SDL_RenderSetClipRect(renderer_, &area);
        return false;
    }
    // Opaque black beneath the nodes makes the result match drawing them straight onto the black
    // design area, and lets the backdrop be copied without blending.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetClipRect(renderer_, &area);
    for (std::size_t index = 0; index < count; ++index) drawNode(*nodes[index], box);
    // Switching targets resets the clip area.
    SDL_SetRenderTarget(renderer_, outputTarget);
    SDL_RenderSetClipRect(renderer_, &area);
    // Recorded once the drawing has been done, as the letterbox these pixels belong to;
    // `drawFromCache()` compares the next frame with it.
    backdropScale_ = box.scale();
    backdropOffset_ = box.offset();
    ++backdropRedraws_;
    return true;
}

void SceneRenderer::drawNode(const engine::Node& node, const engine::Letterbox& box) {
    if (node.kind() == engine::NodeKind::Sprite) drawSprite(static_cast<const engine::Sprite&>(node), box);
    if (node.kind() == engine::NodeKind::Label) drawLabel(static_cast<const engine::Label&>(node), box);
}

void SceneRenderer::drawSprite(const engine::Sprite& sprite, const engine::Letterbox& box) {
    const std::uint8_t opacity = sprite.displayedOpacity();
    // `boundsOf()` has to treat the same cases as empty.
    if (opacity == 0 || sprite.picturePath().empty()) return;
    const PictureCache::Picture picture = pictures_.picture(sprite.picturePath());
    if (picture.texture == nullptr) return;
    const engine::Size size = sprite.contentSize();
    drawQuad(picture.texture, picture.opaque, picture.parts, sprite.nodeToWorldTransform(),
             {0.0f, 0.0f, size.width, size.height}, sprite.color(), opacity, box);
}

void SceneRenderer::drawLabel(const engine::Label& label, const engine::Letterbox& box) {
    const std::uint8_t opacity = label.displayedOpacity();
    if (opacity == 0 || label.shownText().empty()) return;
    // Texts are rasterised at the size they cover on the output, so they stay sharp in a large
    // window; the block then maps back onto design points.
    const float outputFontSize = label.fontSize() * box.scale();
    // The text's colour and opacity are not in the key, since the texture is white and tinted when
    // drawn; a label that fades or changes colour keeps its texture.
    const TextKey key{label.shownText(), label.fontPath(), engine::fontPixelSize(outputFontSize),
                      label.alignment()};
    const TextTexture* text = textTexture(key, outputFontSize);
    if (text == nullptr) return;

    // At 20 design points and a scale of 1.5 the output size is 30. If the font opens at 30
    // pixels, the factor is 20 / 30, and a block 90 pixels wide covers 60 design points.
    const float toDesign = label.fontSize() / static_cast<float>(key.pixelSize);
    const engine::LocalRect block = label.blockRect(
        {static_cast<float>(text->width) * toDesign, static_cast<float>(text->height) * toDesign});
    drawQuad(text->texture.get(), false, nullptr, label.nodeToWorldTransform(), block, label.color(), opacity, box);
}

// Draws a texture in one of four ways: by visible parts, from a scaled copy, by a plain copy or as
// triangles. `parts` is null for texts, which therefore get neither the parts nor the scaled
// copies. `quadBounds()` predicts which way is taken, so conditions changed here must change there
// too.
void SceneRenderer::drawQuad(SDL_Texture* texture, bool opaque, const std::vector<SDL_Rect>* parts,
                             const engine::AffineTransform& world, engine::LocalRect rect, engine::Color3 color,
                             std::uint8_t opacity, const engine::Letterbox& box) {
    const bool picture = parts != nullptr;
    const engine::Vec2 topLeft = box.toOutput(world.apply({rect.left, rect.top}));
    const engine::Vec2 topRight = box.toOutput(world.apply({rect.right, rect.top}));
    const engine::Vec2 bottomRight = box.toOutput(world.apply({rect.right, rect.bottom}));
    const engine::Vec2 bottomLeft = box.toOutput(world.apply({rect.left, rect.bottom}));

    // Upright pictures take the plain copy, which the software renderer does as a fast blit;
    // everything turned or mirrored is drawn as two textured triangles.
    if (world.b == 0.0f && world.c == 0.0f && world.a > 0.0f && world.d > 0.0f) {
        // Colour, opacity and blending are stored in the texture, which several nodes may share,
        // so they are set again for each draw.
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, opacity);
        SDL_SetTextureBlendMode(texture, opaque && opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_FRect target{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
        // The software renderer cuts the target to whole pixels the same way. A picture cut by the
        // clip area is left to SDL, which scales only the part that shows.
        const SDL_Rect whole{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                             static_cast<int>(target.h)};
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        const bool blended = !(opaque && opacity == 255);
        // Needs a one to one size because the parts are in the picture's own pixels. An opaque
        // picture is left out: it has no clear pixels to skip and goes through the plain copy.
        if (drawingArea_ && picture && blended && whole.w == width && whole.h == height) {
            // Within an area only the picture's visible parts that touch it are drawn: a glass
            // front clear inside costs only its rim.
            for (const SDL_Rect& part : *parts) {
                // A part at 16, 0 of a picture whose corner is at 100, 50 lands at 116, 50.
                const SDL_Rect target{whole.x + part.x, whole.y + part.y, part.w, part.h};
                if (overlap(target, drawClip_)) SDL_RenderCopy(renderer_, texture, &part, &target);
            }
            return;
        }
        if (scaledCopiesEnabled_ && picture && (whole.w != width || whole.h != height) && whole.w > 0 &&
            whole.h > 0 && inside(whole, clipArea_)) {
            // Null on the first frame of a new size or when a copy cannot be made; the picture is
            // then scaled by the plain copy below.
            if (SDL_Texture* scaled = scaledCopy(texture, whole.w, whole.h)) {
                SDL_SetTextureColorMod(scaled, color.r, color.g, color.b);
                SDL_SetTextureAlphaMod(scaled, opacity);
                SDL_SetTextureBlendMode(scaled, opaque && opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_RenderCopy(renderer_, scaled, nullptr, &whole);
                return;
            }
        }
        SDL_RenderCopyF(renderer_, texture, nullptr, &target);
        return;
    }
    // Tint and opacity travel in the vertices here, so the texture's own modulation is set back to
    // neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_Color tint{color.r, color.g, color.b, opacity};
    const SDL_Vertex vertices[4] = {
        {{topLeft.x, topLeft.y}, tint, {0.0f, 0.0f}},
        {{topRight.x, topRight.y}, tint, {1.0f, 0.0f}},
        {{bottomRight.x, bottomRight.y}, tint, {1.0f, 1.0f}},
        {{bottomLeft.x, bottomLeft.y}, tint, {0.0f, 1.0f}},
    };
    // Two triangles that share the diagonal from top left to bottom right.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

// Makes a copy once the same size is wanted in two frames running: asked for in frame 5 it gives
// null, and in frame 6 it is made. A picture whose size differs in every frame thus costs no
// copies. The null returns come before the picture's modulation is touched, so the caller can
// still draw the picture with the settings it made.
SDL_Texture* SceneRenderer::scaledCopy(SDL_Texture* picture, int width, int height) {
    const ScaledKey key{picture, width, height};
    if (auto found = scaledCopies_.find(key); found != scaledCopies_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture.get();
    }
    scaledThisFrame_.insert(key);
    if (scaledLastFrame_.count(key) == 0) return nullptr;
    Uint32 format = 0;
    SDL_QueryTexture(picture, &format, nullptr, nullptr, nullptr);
    TexturePtr copy(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!copy) return nullptr;
    // A plain scaled copy of the whole picture: the same scaling SDL does for each blended draw.
    SDL_Texture* const outputTarget = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, copy.get()) != 0) {
        SDL_SetRenderTarget(renderer_, outputTarget);
        // Switching targets lost the clip. `drawClip_` is the one in force, be it a single area or
        // the whole design area.
        SDL_RenderSetClipRect(renderer_, &drawClip_);
        return nullptr;
    }
    // The copy has to hold the picture's plain colours, because the caller tints the copy itself;
    // a tint left in here would be applied twice.
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    // Copies alpha as it is, instead of blending with the new texture's undefined pixels.
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, picture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, outputTarget);
    SDL_RenderSetClipRect(renderer_, &drawClip_);
    SDL_Texture* const made = copy.get();
    scaledCopies_.emplace(key, ScaledCopy{std::move(copy), frame_});
    return made;
}

void SceneRenderer::forgetUnusedScaledCopies() {
    // What was asked for in this frame becomes the list that `scaledCopy()` consults in the next
    // one.
    scaledLastFrame_.swap(scaledThisFrame_);
    scaledThisFrame_.clear();
    for (auto entry = scaledCopies_.begin(); entry != scaledCopies_.end();) {
        // A copy last used in frame 10 stays while `frame_` is at most 40 and goes when it reaches
        // 41.
        if (frame_ - entry->second.lastUsed > kScaledCopyKeepFrames) {
            entry = scaledCopies_.erase(entry);
        } else {
            ++entry;
        }
    }
}

// Returns the cached texture and marks it used, or rasterises the text on first need. A failure is
// not remembered, so such a text is tried again whenever it is next asked for.
const SceneRenderer::TextTexture* SceneRenderer::textTexture(const TextKey& key, float fontSize) {
    if (auto found = texts_.find(key); found != texts_.end()) {
        found->second.lastUsed = frame_;
        return &found->second;
    }
    SurfacePtr block = fonts_.renderBlock(key.text, key.fontPath, fontSize, key.alignment);
    if (!block) return nullptr;
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, block.get()));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    // The pixel size is kept with the texture, as the callers need it to scale the block back to
    // design points.
    TextTexture entry{std::move(texture), block->w, block->h, frame_};
    return &texts_.emplace(key, std::move(entry)).first->second;
}

void SceneRenderer::forgetUnusedTexts() {
    // Counted before the early return, because the ages of the scaled copies depend on it as well,
    // however few texts there are.
    ++frame_;
    if (texts_.size() <= kTextCacheComfort) return;
    for (auto entry = texts_.begin(); entry != texts_.end();) {
        // A text last used in frame 10 goes when `frame_` reaches 131, provided the cache was over
        // its comfortable size when the pass began.
        if (frame_ - entry->second.lastUsed > kTextKeepFrames) {
            entry = texts_.erase(entry);
        } else {
            ++entry;
        }
    }
}

}  // namespace sdl
