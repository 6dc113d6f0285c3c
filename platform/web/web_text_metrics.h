#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/geometry.h"
#include "engine/text_metrics.h"
#include "platform/web/font_file_metrics.h"

namespace web {

// Text blocks laid out as the desktop lays them out: lines broken at "\n", each line as wide as
// the web font draws it, the block as tall as the font's height plus a line skip per further
// line, with both measures taken from the font file the way the desktop's rasteriser takes
// them. Measuring and drawing share this layout.
class WebTextMetrics final : public engine::TextMetrics {
public:
    explicit WebTextMetrics(const engine::AssetLibrary& assets);

    engine::Size measure(const std::string& text, const std::string& fontPath, float fontSize) override;

    struct Block {
        std::vector<std::string> lines;
        FontLineMetrics font;
        int width = 0;
        int height = 0;
    };
    // The layout at a whole pixel size, or nothing without the font.
    std::optional<Block> layout(const std::string& text, const std::string& fontPath, int pixelSize);

private:
    const FontFileMetrics* fontFile(const std::string& fontPath);

    const engine::AssetLibrary& assets_;
    std::map<std::string, std::optional<FontFileMetrics>> fonts_;
};

}  // namespace web
