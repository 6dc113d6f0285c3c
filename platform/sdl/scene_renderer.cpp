#include "platform/sdl/scene_renderer.h"

#include "engine/log.h"
#include "engine/scene_inspection.h"

namespace engine {

namespace {

// Texts not drawn for this many frames are let go, so a counter that changes every frame does
// not pile up textures.
constexpr std::uint64_t kTextKeepFrames = 120;
constexpr std::size_t kTextCacheComfort = 64;
// Scaled copies not drawn for this many frames are let go: a water flea that pulses leaves a
// trail of sizes behind.
constexpr std::uint64_t kScaledCopyKeepFrames = 30;

SDL_Rect designArea(const Letterbox& box) {
    const PixelRect area = box.pixelArea();
    return {area.left, area.top, area.width, area.height};
}

// The size and pixel format of what the renderer draws into now: a target texture, the window,
// or (for a renderer of its own picture) the off-screen picture's format.
struct TargetShape {
    int width = 0;
    int height = 0;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
};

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

bool inside(const SDL_Rect& rect, const SDL_Rect& area) {
    return rect.x >= area.x && rect.y >= area.y && rect.x + rect.w <= area.x + area.w &&
           rect.y + rect.h <= area.y + area.h;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const AssetLibrary& assets, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts), pictures_(renderer, assets), scaledCopiesEnabled_(isSoftware(renderer)) {}

void SceneRenderer::draw(const Stage& stage, const Letterbox& box) {
    const SDL_Rect area = designArea(box);
    clipArea_ = area;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    const TargetShape target = currentTarget(renderer_);
    const int right = area.x + area.w;
    const int bottom = area.y + area.h;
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

    std::vector<const Node*> nodes;
    if (const Scene* scene = stage.sceneToDraw()) {
        for (const DrawnNode& drawn : drawnNodes(*scene)) {
            if (drawn.node->kind() == NodeKind::Sprite || drawn.node->kind() == NodeKind::Label) {
                nodes.push_back(drawn.node);
            }
        }
    }
    // The backdrop covers the whole design area; without it the area starts black.
    const std::size_t first = backdropEnabled_ ? drawBackdrop(nodes, box) : 0;
    if (first == 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &area);
    }
    for (std::size_t index = first; index < nodes.size(); ++index) drawNode(*nodes[index], box);
    if (const std::uint8_t cover = stage.fadeCoverOpacity(); cover > 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, cover);
        SDL_RenderFillRect(renderer_, &area);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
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
    backdrop_.reset();
    backdropPlan_.invalidate();
}

void SceneRenderer::setBackdropEnabled(bool enabled) {
    backdropEnabled_ = enabled;
    if (enabled) return;
    backdrop_.reset();
    backdropPlan_ = StillBackdrop();
    backdropNodes_ = 0;
}

void SceneRenderer::setScaledCopiesEnabled(bool enabled) {
    scaledCopiesEnabled_ = enabled && isSoftware(renderer_);
    if (scaledCopiesEnabled_) return;
    scaledCopies_.clear();
    scaledThisFrame_.clear();
    scaledLastFrame_.clear();
}

std::size_t SceneRenderer::drawBackdrop(const std::vector<const Node*>& nodes, const Letterbox& box) {
    std::vector<NodeLook> looks;
    looks.reserve(nodes.size());
    for (const Node* node : nodes) looks.push_back(NodeLook::of(*node));
    const TargetShape target = currentTarget(renderer_);
    if (!fits(backdrop_.get(), target) || box.scale() != backdropScale_ || !(box.offset() == backdropOffset_)) {
        backdropPlan_.invalidate();
    }
    const StillBackdrop::Plan plan = backdropPlan_.next(std::move(looks));
    backdropNodes_ = 0;
    if (plan.nodes == 0) return 0;
    if (plan.redraw && !redrawBackdrop(nodes, plan.nodes, box)) {
        backdropPlan_.invalidate();
        return 0;
    }
    const SDL_Rect area = designArea(box);
    SDL_SetTextureBlendMode(backdrop_.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, backdrop_.get(), &area, &area);
    backdropNodes_ = plan.nodes;
    return plan.nodes;
}

bool SceneRenderer::redrawBackdrop(const std::vector<const Node*>& nodes, std::size_t count,
                                   const Letterbox& box) {
    if (!SDL_RenderTargetSupported(renderer_)) {
        Log::write("the renderer cannot draw into a texture: every layer is drawn every frame");
        setBackdropEnabled(false);
        return false;
    }
    SDL_Texture* const outputTarget = SDL_GetRenderTarget(renderer_);
    const TargetShape target = currentTarget(renderer_);
    if (!fits(backdrop_.get(), target)) {
        backdrop_.reset(SDL_CreateTexture(renderer_, target.format, SDL_TEXTUREACCESS_TARGET, target.width,
                                          target.height));
        if (!backdrop_) {
            Log::writef("no backdrop texture (%s): every layer is drawn every frame", SDL_GetError());
            setBackdropEnabled(false);
            return false;
        }
    }
    const SDL_Rect area = designArea(box);
    if (SDL_SetRenderTarget(renderer_, backdrop_.get()) != 0) {
        Log::writef("cannot draw into the backdrop (%s): every layer is drawn every frame", SDL_GetError());
        setBackdropEnabled(false);
        SDL_SetRenderTarget(renderer_, outputTarget);
        SDL_RenderSetClipRect(renderer_, &area);
        return false;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetClipRect(renderer_, &area);
    for (std::size_t index = 0; index < count; ++index) drawNode(*nodes[index], box);
    // Switching targets resets the clip area.
    SDL_SetRenderTarget(renderer_, outputTarget);
    SDL_RenderSetClipRect(renderer_, &area);
    backdropScale_ = box.scale();
    backdropOffset_ = box.offset();
    ++backdropRedraws_;
    return true;
}

void SceneRenderer::drawNode(const Node& node, const Letterbox& box) {
    if (node.kind() == NodeKind::Sprite) drawSprite(static_cast<const Sprite&>(node), box);
    if (node.kind() == NodeKind::Label) drawLabel(static_cast<const Label&>(node), box);
}

void SceneRenderer::drawSprite(const Sprite& sprite, const Letterbox& box) {
    const std::uint8_t opacity = sprite.displayedOpacity();
    if (opacity == 0 || sprite.picturePath().empty()) return;
    const PictureCache::Picture picture = pictures_.picture(sprite.picturePath());
    if (picture.texture == nullptr) return;
    const Size size = sprite.contentSize();
    drawQuad(picture.texture, picture.opaque, true, sprite.nodeToWorldTransform(),
             {0.0f, 0.0f, size.width, size.height}, sprite.color(), opacity, box);
}

void SceneRenderer::drawLabel(const Label& label, const Letterbox& box) {
    const std::uint8_t opacity = label.displayedOpacity();
    if (opacity == 0 || label.text().empty()) return;
    // Texts are rasterised at the size they cover on the output, so they stay sharp in a large
    // window; the block then maps back onto design points.
    const float outputFontSize = label.fontSize() * box.scale();
    const TextKey key{label.text(), label.fontPath(), fontPixelSize(outputFontSize),
                      label.alignment()};
    const TextTexture* text = textTexture(key, outputFontSize);
    if (text == nullptr) return;

    const float toDesign = label.fontSize() / static_cast<float>(key.pixelSize);
    const LocalRect block = label.blockRect(
        {static_cast<float>(text->width) * toDesign, static_cast<float>(text->height) * toDesign});
    drawQuad(text->texture.get(), false, false, label.nodeToWorldTransform(), block, label.color(), opacity, box);
}

void SceneRenderer::drawQuad(SDL_Texture* texture, bool opaque, bool picture, const AffineTransform& world,
                             LocalRect rect, Color3 color, std::uint8_t opacity, const Letterbox& box) {
    const Vec2 topLeft = box.toOutput(world.apply({rect.left, rect.top}));
    const Vec2 topRight = box.toOutput(world.apply({rect.right, rect.top}));
    const Vec2 bottomRight = box.toOutput(world.apply({rect.right, rect.bottom}));
    const Vec2 bottomLeft = box.toOutput(world.apply({rect.left, rect.bottom}));

    // Upright pictures take the plain copy, which the software renderer does as a fast blit;
    // everything turned or mirrored is drawn as two textured triangles.
    if (world.b == 0.0f && world.c == 0.0f && world.a > 0.0f && world.d > 0.0f) {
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
        if (scaledCopiesEnabled_ && picture && (whole.w != width || whole.h != height) && whole.w > 0 &&
            whole.h > 0 && inside(whole, clipArea_)) {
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
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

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
        SDL_RenderSetClipRect(renderer_, &clipArea_);
        return nullptr;
    }
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, picture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, outputTarget);
    SDL_RenderSetClipRect(renderer_, &clipArea_);
    SDL_Texture* const made = copy.get();
    scaledCopies_.emplace(key, ScaledCopy{std::move(copy), frame_});
    return made;
}

void SceneRenderer::forgetUnusedScaledCopies() {
    scaledLastFrame_.swap(scaledThisFrame_);
    scaledThisFrame_.clear();
    for (auto entry = scaledCopies_.begin(); entry != scaledCopies_.end();) {
        if (frame_ - entry->second.lastUsed > kScaledCopyKeepFrames) {
            entry = scaledCopies_.erase(entry);
        } else {
            ++entry;
        }
    }
}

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
    TextTexture entry{std::move(texture), block->w, block->h, frame_};
    return &texts_.emplace(key, std::move(entry)).first->second;
}

void SceneRenderer::forgetUnusedTexts() {
    ++frame_;
    if (texts_.size() <= kTextCacheComfort) return;
    for (auto entry = texts_.begin(); entry != texts_.end();) {
        if (frame_ - entry->second.lastUsed > kTextKeepFrames) {
            entry = texts_.erase(entry);
        } else {
            ++entry;
        }
    }
}

}  // namespace engine
