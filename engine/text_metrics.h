#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/geometry.h"

namespace engine {

// A font's vertical measures at a size: a line is `height` tall, and each further line starts
// `lineSkip` below the one before.
struct LineSpacing {
    float height = 0.0f;
    float lineSkip = 0.0f;
};

// A block of text laid out: its lines (after "\n" and any breaks its box needed), each line's
// width, and the block's size (the widest line, and the font's height plus a line skip per
// further line).
struct TextBlock {
    std::vector<std::string> lines;
    std::vector<float> widths;
    float lineSkip = 0.0f;
    Size size;
};

// Lays out and measures blocks of text in fonts under the assets root. The layout rule is the
// same on every platform; a platform gives only the two measures its font rasteriser knows: the
// width of one line, and the font's vertical measures.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;

    // The font's vertical measures at the size, or nothing when the font cannot be used.
    virtual std::optional<LineSpacing> lineSpacing(const std::string& fontPath, float fontSize) = 0;
    // The width of one line (without "\n") at the size, or nothing when it cannot be measured.
    virtual std::optional<float> lineWidth(const std::string& line, const std::string& fontPath, float fontSize) = 0;

    // The block, with lines wider than `boxWidth` broken to fit it (no box when 0); nothing
    // when the font cannot be used.
    std::optional<TextBlock> layOut(const std::string& text, const std::string& fontPath, float fontSize,
                                    float boxWidth = 0.0f);
    // The block's size; without the font, the estimate's.
    Size measure(const std::string& text, const std::string& fontPath, float fontSize);
    // The text with "\n" where its box breaks it; the text as it is when every line fits.
    // Without the font, broken as the estimate measures it.
    std::string wrap(const std::string& text, const std::string& fontPath, float fontSize, float boxWidth);
};

// Makes the text metrics of a platform for its assets; called when text is first measured.
using TextMetricsFactory = std::function<std::unique_ptr<TextMetrics>(const AssetLibrary& assets)>;

// Measures without the font file: a guess from the characters, narrow for ASCII and full width
// for the rest (kana, kanji), lines 1.25 times the size apart, so layout still works.
class EstimatedTextMetrics final : public TextMetrics {
public:
    std::optional<LineSpacing> lineSpacing(const std::string& fontPath, float fontSize) override;
    std::optional<float> lineWidth(const std::string& line, const std::string& fontPath, float fontSize) override;
};

// The lines of a block of text, broken at "\n"; an empty text is one empty line.
std::vector<std::string> splitLines(const std::string& text);

// The whole pixel size a font is opened at to draw text of this size: at least 1.
int fontPixelSize(float fontSize);

// The size of a block as the estimate measures it.
Size estimateTextSize(const std::string& text, float fontSize);

}  // namespace engine
