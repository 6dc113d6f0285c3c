/*
 * Opens fonts through SDL_ttf on demand, measures lines with them and renders a text block to one
 * surface. Measuring and drawing go through the same cache, keyed by path and pixel size, so both
 * use the same face for a given size. The cache owns the faces: callers borrow the pointers, which
 * end with a purge. When SDL_ttf did not start, no face is handed out and the measuring and
 * drawing calls return empty results.
 */
#include "platform/sdl/font_library.h"

#include "engine/log.h"

namespace sdl {

FontLibrary::FontLibrary(const engine::AssetLibrary& assets) : assets_(assets) {
    // SDL_ttf counts its initialisations, so several libraries may live side by side.
    ready_ = TTF_Init() == 0;
    if (!ready_) engine::Log::writef("text cannot be drawn: SDL_ttf did not start (%s)", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // The faces must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    purge();
    if (ready_) TTF_Quit();
}

engine::TextMetricsFactory FontLibrary::metricsFactory() {
    return [](const engine::AssetLibrary& assets) { return std::make_unique<FontLibrary>(assets); };
}

TTF_Font* FontLibrary::font(const std::string& fontPath, int pixelSize) {
    if (!ready_) return nullptr;
    const auto key = std::make_pair(fontPath, pixelSize);
    if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;

    TTF_Font* opened = nullptr;
    if (const auto file = assets_.resolve(fontPath)) {
        // At SDL_ttf's 72 dots per inch a point is a pixel, so the size is the em height.
        opened = TTF_OpenFont(file->c_str(), pixelSize);
        // insert reports true only for a new path, so a bad font is logged once, not once for each
        // size.
        if (opened == nullptr && reportedMissing_.insert(fontPath).second) {
            engine::Log::writef("font cannot be read: %s (%s)", fontPath.c_str(), TTF_GetError());
        }
    } else if (reportedMissing_.insert(fontPath).second) {
        engine::Log::writef("font missing: %s", fontPath.c_str());
    }
    // A failure is cached too, as null, so the file is not looked for again at this size until a
    // purge.
    fonts_[key] = opened;
    return opened;
}

std::optional<engine::LineSpacing> FontLibrary::lineSpacing(const std::string& fontPath, float fontSize) {
    TTF_Font* face = font(fontPath, engine::fontPixelSize(fontSize));
    if (face == nullptr) return std::nullopt;
    return engine::LineSpacing{static_cast<float>(TTF_FontHeight(face)), static_cast<float>(TTF_FontLineSkip(face))};
}

std::optional<float> FontLibrary::lineWidth(const std::string& line, const std::string& fontPath, float fontSize) {
    TTF_Font* face = font(fontPath, engine::fontPixelSize(fontSize));
    if (face == nullptr) return std::nullopt;
    int width = 0;
    int height = 0;
    // A line SDL_ttf cannot measure is drawn as nothing, and takes no room.
    if (TTF_SizeUTF8(face, line.c_str(), &width, &height) != 0) return 0.0f;
    return static_cast<float>(width);
}

SurfacePtr FontLibrary::renderBlock(const std::string& text, const std::string& fontPath, float fontSize,
                                    engine::TextAlignment alignment) {
    TTF_Font* face = font(fontPath, engine::fontPixelSize(fontSize));
    if (face == nullptr) return nullptr;
    const std::optional<engine::TextBlock> laidOut = layOut(text, fontPath, fontSize);
    if (!laidOut) return nullptr;
    const auto& lines = laidOut->lines;
    const int width = static_cast<int>(laidOut->size.width);
    const int height = static_cast<int>(laidOut->size.height);
    // Text with no area gives null, the same answer as a missing font, so callers must accept null
    // as nothing to draw.
    if (width <= 0 || height <= 0) return nullptr;

    SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!block) return nullptr;
    // White with no cover: blending white lines onto it keeps every edge pixel white, so only
    // the alpha carries the glyphs and the node colour tints them exactly.
    SDL_FillRect(block.get(), nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    const int lineSkip = static_cast<int>(laidOut->lineSkip);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int shownWidth = static_cast<int>(laidOut->widths[i]);
        // A line without width is skipped but keeps its row, because the vertical position comes
        // from the index: with a line skip of 20, the third line sits at 40 whether or not the
        // second was drawn.
        if (shownWidth == 0) continue;
        SurfacePtr line(TTF_RenderUTF8_Blended(face, lines[i].c_str(), white));
        if (!line) continue;
        SDL_SetSurfaceBlendMode(line.get(), SDL_BLENDMODE_BLEND);
        int x = 0;
        // Integer division leaves an odd spare pixel on the right: a 40 pixel line in a 101 pixel
        // block starts at 30. Left alignment keeps x at 0.
        if (alignment == engine::TextAlignment::Center) x = (width - shownWidth) / 2;
        if (alignment == engine::TextAlignment::Right) x = width - shownWidth;
        SDL_Rect where{x, static_cast<int>(i) * lineSkip, line->w, line->h};
        SDL_BlitSurface(line.get(), nullptr, block.get(), &where);
    }
    return block;
}

// The record of reported fonts is kept, so a font that is still missing after a purge is tried
// again but not logged again.
void FontLibrary::purge() {
    for (auto& [key, face] : fonts_) {
        if (face != nullptr) TTF_CloseFont(face);
    }
    fonts_.clear();
}

}  // namespace sdl
