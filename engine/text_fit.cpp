/*
 * Looks for a font size that fits by trying the full size, then smaller shares in falling order,
 * wrapping and measuring afresh at each.
 */
#include "engine/text_fit.h"

namespace engine {

namespace {

bool fitsAt(Platform& platform, const std::string& text, const std::string& fontPath, float fontSize, Size box) {
    const std::string wrapped = platform.wrapText(text, fontPath, fontSize, box.width);
    const Size size = platform.measureText(wrapped, fontPath, fontSize);
    return size.width <= box.width && size.height <= box.height;
}

}  // namespace

std::optional<float> fittingFontSize(Platform& platform, const std::string& text, const std::string& fontPath,
                                     float fontSize, Size box) {
    if (fitsAt(platform, text, fontPath, fontSize, box)) return fontSize;
    for (const float step : kTextShrinkSteps) {
        // Each share is taken of the original size, not of the last try: 20 goes to about 18, 16,
        // 14, then 12.
        const float smaller = fontSize * step;
        if (fitsAt(platform, text, fontPath, smaller, box)) return smaller;
    }
    return std::nullopt;
}

}  // namespace engine
