/*
 * Measures text from two sources: the font file gives the vertical measures, and the page gives
 * the width of a line. Both are asked at the same whole pixel size from fontPixelSize, so that
 * heights and widths belong together. Each font file is read once, on first use, and the result is
 * kept, failures included.
 */
#include "platform/web/web_text_metrics.h"

#include "engine/log.h"
#include "platform/web/web_bridge.h"

namespace web {

WebTextMetrics::WebTextMetrics(const engine::AssetLibrary& assets) : assets_(assets) {}

const FontFileMetrics* WebTextMetrics::fontFile(const std::string& fontPath) {
    if (const auto known = fonts_.find(fontPath); known != fonts_.end()) {
        // A known failure returns null quietly, so a missing or unreadable font is logged only the
        // first time.
        return known->second ? &*known->second : nullptr;
    }
    std::optional<FontFileMetrics> metrics;
    if (const auto file = assets_.resolve(fontPath)) {
        metrics = FontFileMetrics::read(*file);
        if (!metrics) engine::Log::writef("font cannot be read: %s", fontPath.c_str());
    } else {
        engine::Log::writef("font missing: %s", fontPath.c_str());
    }
    // Callers may hold the returned pointer: the map does not move its entries, and none is
    // removed.
    const auto& stored = fonts_.emplace(fontPath, metrics).first->second;
    return stored ? &*stored : nullptr;
}

std::optional<engine::LineSpacing> WebTextMetrics::lineSpacing(const std::string& fontPath, float fontSize) {
    const FontFileMetrics* file = fontFile(fontPath);
    if (file == nullptr) return std::nullopt;
    const FontLineMetrics font = file->atPixelSize(engine::fontPixelSize(fontSize));
    return engine::LineSpacing{static_cast<float>(font.height), static_cast<float>(font.lineSkip)};
}

std::optional<float> WebTextMetrics::lineWidth(const std::string& line, const std::string& fontPath, float fontSize) {
    const int width = daphnia_text_width(line.c_str(), fontPath.c_str(), engine::fontPixelSize(fontSize));
    // The page reports a width it cannot give as a negative number, while 0 is a valid width.
    if (width < 0) return std::nullopt;
    return static_cast<float>(width);
}

std::optional<WebTextMetrics::Block> WebTextMetrics::blockAt(const std::string& text, const std::string& fontPath,
                                                             int pixelSize) {
    const FontFileMetrics* file = fontFile(fontPath);
    if (file == nullptr) return std::nullopt;
    // The layout is asked for at the pixel size itself, so its size is already in texture pixels
    // and needs no scaling.
    const auto laidOut = layOut(text, fontPath, static_cast<float>(pixelSize));
    if (!laidOut) return std::nullopt;
    Block block;
    block.font = file->atPixelSize(pixelSize);
    block.width = static_cast<int>(laidOut->size.width);
    block.height = static_cast<int>(laidOut->size.height);
    return block;
}

}  // namespace web
