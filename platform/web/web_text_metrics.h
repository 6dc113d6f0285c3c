#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/assets.h"
#include "engine/text_metrics.h"
#include "platform/web/font_file_metrics.h"

namespace web {

// The browser's measures for the engine's layout of text blocks, so that blocks come out as on
// the desktop: each line as wide as the web font draws it, and the font's vertical measures
// taken from the font file the way the desktop's rasteriser takes them.
class WebTextMetrics final : public engine::TextMetrics {
public:
    explicit WebTextMetrics(const engine::AssetLibrary& assets);

    std::optional<engine::LineSpacing> lineSpacing(const std::string& fontPath, float fontSize) override;
    std::optional<float> lineWidth(const std::string& line, const std::string& fontPath, float fontSize) override;

    struct Block {
        FontLineMetrics font;
        int width = 0;
        int height = 0;
    };
    // The block at a whole pixel size, with the font's measures for drawing it, or nothing
    // without the font.
    std::optional<Block> blockAt(const std::string& text, const std::string& fontPath, int pixelSize);

private:
    const FontFileMetrics* fontFile(const std::string& fontPath);

    const engine::AssetLibrary& assets_;
    std::map<std::string, std::optional<FontFileMetrics>> fonts_;
};

}  // namespace web
