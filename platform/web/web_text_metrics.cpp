#include "platform/web/web_text_metrics.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "platform/web/web_bridge.h"

namespace web {

WebTextMetrics::WebTextMetrics(const engine::AssetLibrary& assets) : assets_(assets) {}

const FontFileMetrics* WebTextMetrics::fontFile(const std::string& fontPath) {
    if (const auto known = fonts_.find(fontPath); known != fonts_.end()) {
        return known->second ? &*known->second : nullptr;
    }
    std::optional<FontFileMetrics> metrics;
    if (const auto file = assets_.resolve(fontPath)) {
        metrics = FontFileMetrics::read(*file);
        if (!metrics) engine::Log::writef("font cannot be read: %s", fontPath.c_str());
    } else {
        engine::Log::writef("font missing: %s", fontPath.c_str());
    }
    const auto& stored = fonts_.emplace(fontPath, metrics).first->second;
    return stored ? &*stored : nullptr;
}

std::optional<WebTextMetrics::Block> WebTextMetrics::layout(const std::string& text, const std::string& fontPath,
                                                            int pixelSize) {
    const FontFileMetrics* file = fontFile(fontPath);
    if (file == nullptr) return std::nullopt;
    Block block;
    block.lines = engine::splitLines(text);
    block.font = file->atPixelSize(pixelSize);
    for (const auto& line : block.lines) {
        if (line.empty()) continue;
        const int width = daphnia_text_width(line.c_str(), fontPath.c_str(), pixelSize);
        if (width < 0) return std::nullopt;
        block.width = std::max(block.width, width);
    }
    block.height = block.font.height + static_cast<int>(block.lines.size() - 1) * block.font.lineSkip;
    return block;
}

engine::Size WebTextMetrics::measure(const std::string& text, const std::string& fontPath, float fontSize) {
    const auto block = layout(text, fontPath, engine::fontPixelSize(fontSize));
    if (!block) return engine::estimateTextSize(text, fontSize);
    return {static_cast<float>(block->width), static_cast<float>(block->height)};
}

}  // namespace web
