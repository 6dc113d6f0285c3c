#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace web {

// The vertical measures of a font at a pixel size, rounded as the desktop's font rasteriser
// rounds them (FreeType's 16.16 scale, then whole pixels upward), so a block of text is exactly
// as tall in the browser as on the desktop.
struct FontLineMetrics {
    int ascent = 0;    // pixels from a line's top to its baseline
    int descent = 0;   // pixels from the baseline down, negative below it
    int height = 0;    // pixels from the highest ascender to the lowest descender
    int lineSkip = 0;  // pixels from one line's top to the next
};

// The design measures an OpenType or TrueType file declares in its "head" and "hhea" tables.
class FontFileMetrics {
public:
    // Nothing when the bytes are not a font file or lack those tables.
    static std::optional<FontFileMetrics> parse(std::string_view bytes);
    static std::optional<FontFileMetrics> read(const std::filesystem::path& file);

    FontLineMetrics atPixelSize(int pixelSize) const;

    int unitsPerEm() const { return unitsPerEm_; }

private:
    int unitsPerEm_ = 0;
    int ascender_ = 0;
    int descender_ = 0;
    int lineGap_ = 0;
};

}  // namespace web
