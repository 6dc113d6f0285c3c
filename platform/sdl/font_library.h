#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <SDL_ttf.h>

#include "engine/assets.h"
#include "engine/geometry.h"
#include "engine/platform.h"
#include "engine/text_metrics.h"
#include "platform/sdl/sdl_handles.h"

namespace sdl {

// The TrueType fonts under the assets root, opened once per pixel size, measured for the engine's
// layout of text blocks and drawn by it: each line aligned inside the block, spaced by the font's
// line skip. Measuring and drawing share the layout, so a label's content size is the size it is
// drawn at.
class FontLibrary final : public engine::TextMetrics {
public:
    explicit FontLibrary(const engine::AssetLibrary& assets);
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when SDL_ttf could not start; every font then reads as missing.
    bool ready() const { return ready_; }

    // The font at a pixel size, or nullptr when it is missing, refused or unreadable (logged once
    // per path).
    TTF_Font* font(const std::string& fontPath, int pixelSize);

    // SDL_ttf's measures of the font opened at the size's whole pixels.
    std::optional<engine::LineSpacing> lineSpacing(const std::string& fontPath, float fontSize) override;
    std::optional<float> lineWidth(const std::string& line, const std::string& fontPath, float fontSize) override;

    // The block drawn in white on transparent, ready to be tinted; nothing without the font or
    // for a block with no visible text.
    SurfacePtr renderBlock(const std::string& text, const std::string& fontPath, float fontSize,
                           engine::TextAlignment alignment);

    // Closes every font; they open again when next asked for.
    void purge();

    // Makes a font library as the text metrics of a windowless platform.
    static engine::TextMetricsFactory metricsFactory();

private:
    const engine::AssetLibrary& assets_;
    bool ready_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> reportedMissing_;
};

}  // namespace sdl
