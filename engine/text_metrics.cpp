/*
 * Lays out text blocks from two font measures that subclasses supply, and derives measuring and
 * wrapping from that one layout. When the font gives no answer the layout is empty, and both fall
 * back on the estimating subclass, which needs no font file and always answers.
 */
#include "engine/text_metrics.h"

#include <algorithm>
#include <cmath>

#include "engine/text_wrap.h"

namespace engine {

std::optional<TextBlock> TextMetrics::layOut(const std::string& text, const std::string& fontPath, float fontSize,
                                             float boxWidth) {
    const std::optional<LineSpacing> spacing = lineSpacing(fontPath, fontSize);
    if (!spacing) return std::nullopt;
    const LineWidthOf widthOf = [&](const std::string& line) -> std::optional<float> {
        // An empty line is zero wide without asking the font.
        if (line.empty()) return 0.0f;
        return lineWidth(line, fontPath, fontSize);
    };

    TextBlock block;
    block.lineSkip = spacing->lineSkip;
    for (const std::string& line : splitLines(text)) {
        std::vector<std::string> pieces{line};
        if (boxWidth > 0.0f) {
            auto wrapped = wrapLine(line, boxWidth, widthOf);
            // One unmeasurable piece drops the whole block, so a caller never gets a partial
            // layout.
            if (!wrapped) return std::nullopt;
            pieces = std::move(*wrapped);
        }
        for (std::string& piece : pieces) {
            const std::optional<float> width = widthOf(piece);
            if (!width) return std::nullopt;
            block.widths.push_back(*width);
            block.size.width = std::max(block.size.width, *width);
            block.lines.push_back(std::move(piece));
        }
    }
    // There is at least one line here, since splitLines and wrapLine both return at least one
    // entry; otherwise size() - 1 would wrap around. Three lines estimated at size 20 give 25 + 2
    // * 25 = 75.
    block.size.height = spacing->height + static_cast<float>(block.lines.size() - 1) * spacing->lineSkip;
    return block;
}

Size TextMetrics::measure(const std::string& text, const std::string& fontPath, float fontSize) {
    if (const auto block = layOut(text, fontPath, fontSize)) return block->size;
    return estimateTextSize(text, fontSize);
}

std::string TextMetrics::wrap(const std::string& text, const std::string& fontPath, float fontSize, float boxWidth) {
    std::optional<TextBlock> block = layOut(text, fontPath, fontSize, boxWidth);
    // The estimate always has spacing and widths, so block holds a value from here on.
    if (!block) block = EstimatedTextMetrics().layOut(text, fontPath, fontSize, boxWidth);
    std::string wrapped;
    for (std::size_t i = 0; i < block->lines.size(); ++i) {
        if (i > 0) wrapped += '\n';
        wrapped += block->lines[i];
    }
    return wrapped;
}

std::optional<LineSpacing> EstimatedTextMetrics::lineSpacing(const std::string&, float fontSize) {
    return LineSpacing{fontSize * 1.25f, fontSize * 1.25f};
}

std::optional<float> EstimatedTextMetrics::lineWidth(const std::string& line, const std::string&, float fontSize) {
    float width = 0.0f;
    for (const char character : line) {
        const auto byte = static_cast<unsigned char>(character);
        // UTF-8 continuation bytes (10xxxxxx) are skipped, so a character counts once, at its lead
        // byte. At size 20, "a" followed by one kana is 11 + 20 = 31 wide.
        if ((byte & 0xC0) != 0x80) width += (byte < 0x80 ? 0.55f : 1.0f) * fontSize;
    }
    return width;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (true) {
        const auto end = text.find('\n', start);
        if (end == std::string::npos) {
            // The rest after the last break is kept even when empty: "a\n" gives "a" and "".
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Halves round up, so 12.5 opens at 13; 0.3 rounds to 0 and is raised to 1.
int fontPixelSize(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }

Size estimateTextSize(const std::string& text, float fontSize) {
    // The estimate always measures, so its layout always stands.
    return EstimatedTextMetrics().layOut(text, "", fontSize)->size;
}

}  // namespace engine
