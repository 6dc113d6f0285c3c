#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/geometry.h"

namespace engine {

// Measures blocks of text in a font under the assets root; "\n" breaks lines.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual Size measure(const std::string& text, const std::string& fontPath, float fontSize) = 0;
};

// Makes the text metrics of a platform for its assets; called when text is first measured.
using TextMetricsFactory = std::function<std::unique_ptr<TextMetrics>(const AssetLibrary& assets)>;

// The lines of a block of text, broken at "\n"; an empty text is one empty line.
std::vector<std::string> splitLines(const std::string& text);

// The whole pixel size a font is opened at to draw text of this size: at least 1.
int fontPixelSize(float fontSize);

// The size of a block without the font file: a guess from the characters, narrow for ASCII and
// full width for the rest (kana, kanji), so layout still works.
Size estimateTextSize(const std::string& text, float fontSize);

}  // namespace engine
