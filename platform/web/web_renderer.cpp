/*
 * Gathers each frame as a flat array of floats, one record per textured quad, and passes it to the
 * page in a single call. The scene comes first, then the fade's cover, then the banner, and later
 * quads lie over earlier ones. Textures are made on first use and kept in two maps, pictures by
 * path and texts by content, font, pixel size and alignment. Handle 0 stands for nothing to draw
 * and is remembered like any other result. Old texts are let go only after the frame has been
 * handed over.
 */
#include "platform/web/web_renderer.h"

#include <algorithm>

#include "engine/scene_inspection.h"
#include "platform/web/web_bridge.h"

namespace web {

namespace {

// Texts not drawn for this many frames are let go, so a counter that changes every frame does
// not pile up textures.
constexpr std::uint64_t kTextKeepFrames = 120;
// Up to this many texts are kept whatever their age; the age limit counts only above it.
constexpr std::size_t kTextCacheComfort = 64;
// Four corners of x and y make 8, red, green, blue and opacity make 4, and the texture handle
// makes 1. addQuad and addOutputRect must both push exactly this many, or the quad counts in draw
// come out wrong.
constexpr std::size_t kFloatsPerQuad = 13;

}  // namespace

WebRenderer::WebRenderer(WebTextMetrics& text, const engine::AssetLibrary& assets)
    : text_(text), assets_(assets), picturesLanguage_(assets.language()), white_(daphnia_white_texture()) {}

// purge leaves the white texture alone, because drawing needs it again afterwards, so it is
// released here.
WebRenderer::~WebRenderer() {
    purge();
    daphnia_release_texture(white_);
}

void WebRenderer::draw(const engine::Stage& stage, const engine::HouseBannerAds* banner, engine::Size output) {
    // The picture map is keyed by the plain path, which is the same in each language, so old
    // textures would go on being found after a switch.
    if (assets_.language() != picturesLanguage_) {
        purge();
        picturesLanguage_ = assets_.language();
    }
    quads_.clear();
    const engine::Letterbox box = engine::fitBesideBanner(stage.designResolution(), output, banner);
    const engine::PixelRect area = box.pixelArea();
    if (const engine::Scene* scene = stage.sceneToDraw()) drawTree(*scene, box);
    // The cover spans the design area and not the whole output, so the banner's band stays clear
    // during a fade. An opacity of 51 becomes 51 / 255 = 0.2.
    if (const std::uint8_t cover = stage.fadeCoverOpacity(); cover > 0) {
        addOutputRect(white_, {static_cast<float>(area.left), static_cast<float>(area.top)},
                      {static_cast<float>(area.width), static_cast<float>(area.height)}, engine::kBlack,
                      static_cast<float>(cover) / 255.0f);
    }
    // Counted before the banner is added, so that the page can tell the quads belonging to the
    // design area from those outside it. With 10 sprites and a cover the array holds 143 floats,
    // which gives 11; a banner with its text then raises the total to 14 while this stays 11.
    const int clipped = static_cast<int>(quads_.size() / kFloatsPerQuad);
    if (banner != nullptr && banner->isShowing()) drawBanner(output);
    daphnia_gl_frame(static_cast<int>(output.width), static_cast<int>(output.height), quads_.data(),
                     static_cast<int>(quads_.size() / kFloatsPerQuad), clipped, area.left, area.top, area.width,
                     area.height);
    // This has to follow the call above, since the quads in that call name text textures by
    // handle.
    forgetUnusedTexts();
}

void WebRenderer::purge() {
    for (const auto& [path, handle] : pictures_) daphnia_release_texture(handle);
    pictures_.clear();
    for (const auto& [key, texture] : texts_) daphnia_release_texture(texture.handle);
    texts_.clear();
}

void WebRenderer::contextRestored() {
    pictures_.clear();
    texts_.clear();
    // The white texture is otherwise made only in the constructor, so it cannot wait for a next
    // use as pictures and texts do.
    white_ = daphnia_white_texture();
}

void WebRenderer::drawTree(const engine::Node& root, const engine::Letterbox& box) {
    for (const engine::DrawnNode& drawn : engine::drawnNodes(root)) {
        if (drawn.node->kind() == engine::NodeKind::Sprite)
            drawSprite(static_cast<const engine::Sprite&>(*drawn.node), box);
        if (drawn.node->kind() == engine::NodeKind::Label)
            drawLabel(static_cast<const engine::Label&>(*drawn.node), box);
    }
}

void WebRenderer::drawSprite(const engine::Sprite& sprite, const engine::Letterbox& box) {
    const std::uint8_t opacity = sprite.displayedOpacity();
    // Leaving before the lookup matters: looking up a picture that has not come yet makes the page
    // fetch it, and a hidden sprite should not cause that.
    if (opacity == 0 || sprite.picturePath().empty()) return;
    const int texture = pictureTexture(sprite.picturePath());
    if (texture == 0) return;
    const engine::Size size = sprite.contentSize();
    addQuad(texture, sprite.nodeToWorldTransform(), {0.0f, 0.0f, size.width, size.height}, sprite.color(),
            static_cast<float>(opacity) / 255.0f, box);
}

void WebRenderer::drawLabel(const engine::Label& label, const engine::Letterbox& box) {
    const std::uint8_t opacity = label.displayedOpacity();
    if (opacity == 0 || label.shownText().empty()) return;
    // Texts are drawn at the size they cover on the output, so they stay sharp on a dense
    // screen; the block then maps back onto design points.
    const float outputFontSize = label.fontSize() * box.scale();
    // The key holds the pixel size on the output, so resizing the canvas leads to new textures,
    // and the old ones age out.
    const TextKey key{label.shownText(), label.fontPath(), engine::fontPixelSize(outputFontSize),
                      label.alignment()};
    const TextTexture* text = textTexture(key);
    if (text == nullptr) return;

    // Takes texture pixels back to design points. A label of size 40 shown at scale 0.5 with a
    // pixel size of 20 gives 40 / 20 = 2, so a texture of 100 by 30 covers 200 by 60 points, and
    // the letterbox brings that back to 100 by 30 on the output.
    const float toDesign = label.fontSize() / static_cast<float>(key.pixelSize);
    const engine::LocalRect block = label.blockRect(
        {static_cast<float>(text->width) * toDesign, static_cast<float>(text->height) * toDesign});
    addQuad(text->handle, label.nodeToWorldTransform(), block, label.color(), static_cast<float>(opacity) / 255.0f,
            box);
}

void WebRenderer::addQuad(int texture, const engine::AffineTransform& world, engine::LocalRect rect,
                          engine::Color3 color, float opacity, const engine::Letterbox& box) {
    // All four corners are sent, because a turned or skewed node is no longer an upright
    // rectangle. They run from top left to top right, bottom right and bottom left, and
    // addOutputRect keeps the same order.
    const engine::Vec2 corners[4] = {
        box.toOutput(world.apply({rect.left, rect.top})),
        box.toOutput(world.apply({rect.right, rect.top})),
        box.toOutput(world.apply({rect.right, rect.bottom})),
        box.toOutput(world.apply({rect.left, rect.bottom})),
    };
    for (const engine::Vec2& corner : corners) {
        quads_.push_back(corner.x);
        quads_.push_back(corner.y);
    }
    quads_.push_back(static_cast<float>(color.r) / 255.0f);
    quads_.push_back(static_cast<float>(color.g) / 255.0f);
    quads_.push_back(static_cast<float>(color.b) / 255.0f);
    quads_.push_back(opacity);
    quads_.push_back(static_cast<float>(texture));
}

void WebRenderer::addOutputRect(int texture, engine::Vec2 topLeft, engine::Size size, engine::Color3 color,
                                float opacity) {
    const float right = topLeft.x + size.width;
    const float bottom = topLeft.y + size.height;
    const float corners[8] = {topLeft.x, topLeft.y, right, topLeft.y, right, bottom, topLeft.x, bottom};
    quads_.insert(quads_.end(), corners, corners + 8);
    quads_.push_back(static_cast<float>(color.r) / 255.0f);
    quads_.push_back(static_cast<float>(color.g) / 255.0f);
    quads_.push_back(static_cast<float>(color.b) / 255.0f);
    quads_.push_back(opacity);
    quads_.push_back(static_cast<float>(texture));
}

void WebRenderer::drawBanner(engine::Size output) {
    const engine::HouseBannerAds::Look look = engine::HouseBannerAds::lookIn(output);
    // The fill is laid over the panel, so the edge colour shows wherever the fill leaves the panel
    // uncovered. The look is already in output pixels, so no letterbox is applied here.
    addOutputRect(white_, look.panel.origin, look.panel.size, look.edgeColor, 1.0f);
    addOutputRect(white_, look.fill.origin, look.fill.size, look.fillColor, 1.0f);

    const TextKey key{look.text, look.fontPath, engine::fontPixelSize(look.fontSize), engine::TextAlignment::Center};
    const TextTexture* text = textTexture(key);
    if (text == nullptr) return;
    const engine::Size size{static_cast<float>(text->width), static_cast<float>(text->height)};
    addOutputRect(text->handle, look.textOrigin(size), size, look.inkColor, 1.0f);
}

int WebRenderer::pictureTexture(const std::string& path) {
    // When the count of arrivals has changed, only the remembered misses are dropped, so those
    // pictures are looked for again and textures already made stay.
    if (assets_.arrivals() != picturesArrivals_) {
        picturesArrivals_ = assets_.arrivals();
        std::erase_if(pictures_, [](const auto& entry) { return entry.second == 0; });
    }
    if (const auto found = pictures_.find(path); found != pictures_.end()) return found->second;
    const auto file = assets_.lookup(path);
    const int handle = file ? daphnia_picture_texture(file->c_str()) : 0;
    // A miss is stored as 0 too, so a missing picture is not looked up again on each frame.
    pictures_.emplace(path, handle);
    return handle;
}

const WebRenderer::TextTexture* WebRenderer::textTexture(const TextKey& key) {
    if (auto found = texts_.find(key); found != texts_.end()) {
        // Being drawn is what keeps a text alive: forgetUnusedTexts measures its age from this
        // stamp.
        found->second.lastUsed = frame_;
        return found->second.handle != 0 ? &found->second : nullptr;
    }
    TextTexture entry;
    entry.lastUsed = frame_;
    if (const auto block = text_.blockAt(key.text, key.fontPath, key.pixelSize);
        block && block->width > 0 && block->height > 0) {
        entry.width = block->width;
        entry.height = block->height;
        entry.handle = daphnia_text_texture(key.text.c_str(), key.fontPath.c_str(), key.pixelSize,
                                            static_cast<int>(key.alignment), block->width, block->height,
                                            block->font.ascent, block->font.lineSkip);
    }
    // An empty or failed text is stored with handle 0, so it is not laid out again each frame. The
    // returned pointer stays good while others are added, as a std::map does not move its entries,
    // but it ends when the entry is forgotten or purged.
    const TextTexture& stored = texts_.emplace(key, entry).first->second;
    return stored.handle != 0 ? &stored : nullptr;
}

void WebRenderer::forgetUnusedTexts() {
    ++frame_;
    if (texts_.size() <= kTextCacheComfort) return;
    for (auto entry = texts_.begin(); entry != texts_.end();) {
        // A text last drawn in frame 10 is still kept when the counter reaches 130, a difference
        // of 120, and goes at 131.
        if (frame_ - entry->second.lastUsed > kTextKeepFrames) {
            daphnia_release_texture(entry->second.handle);
            entry = texts_.erase(entry);
        } else {
            ++entry;
        }
    }
}

}  // namespace web
