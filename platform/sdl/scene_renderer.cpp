#include "platform/sdl/scene_renderer.h"

#include "engine/scene_inspection.h"

namespace engine {

namespace {

// Texts not drawn for this many frames are let go, so a counter that changes every frame does
// not pile up textures.
constexpr std::uint64_t kTextKeepFrames = 120;
constexpr std::size_t kTextCacheComfort = 64;

SDL_Rect designArea(const Letterbox& box) {
    const PixelRect area = box.pixelArea();
    return {area.left, area.top, area.width, area.height};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const AssetLibrary& assets, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts), pictures_(renderer, assets) {}

void SceneRenderer::draw(const Stage& stage, const Letterbox& box) {
    const SDL_Rect area = designArea(box);
    SDL_RenderSetClipRect(renderer_, &area);
    if (const Scene* scene = stage.sceneToDraw()) drawTree(*scene, box);
    if (const std::uint8_t cover = stage.fadeCoverOpacity(); cover > 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, cover);
        SDL_RenderFillRect(renderer_, &area);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    forgetUnusedTexts();
}

void SceneRenderer::purge() {
    pictures_.purge();
    texts_.clear();
}

void SceneRenderer::drawTree(const Node& root, const Letterbox& box) {
    for (const DrawnNode& drawn : drawnNodes(root)) {
        if (drawn.node->kind() == NodeKind::Sprite) drawSprite(static_cast<const Sprite&>(*drawn.node), box);
        if (drawn.node->kind() == NodeKind::Label) drawLabel(static_cast<const Label&>(*drawn.node), box);
    }
}

void SceneRenderer::drawSprite(const Sprite& sprite, const Letterbox& box) {
    const std::uint8_t opacity = sprite.displayedOpacity();
    if (opacity == 0 || sprite.picturePath().empty()) return;
    const PictureCache::Picture picture = pictures_.picture(sprite.picturePath());
    if (picture.texture == nullptr) return;
    const Size size = sprite.contentSize();
    drawQuad(picture.texture, picture.opaque, sprite.nodeToWorldTransform(),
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
    drawQuad(text->texture.get(), false, label.nodeToWorldTransform(), block, label.color(), opacity, box);
}

void SceneRenderer::drawQuad(SDL_Texture* texture, bool opaque, const AffineTransform& world, LocalRect rect,
                             Color3 color, std::uint8_t opacity, const Letterbox& box) {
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
