#include "engine/text_metrics.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (true) {
        const auto end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

int fontPixelSize(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }

Size estimateTextSize(const std::string& text, float fontSize) {
    float widest = 0.0f;
    float line = 0.0f;
    int lines = 1;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte == '\n') {
            line = 0.0f;
            ++lines;
        } else if ((byte & 0xC0) != 0x80) {
            line += (byte < 0x80 ? 0.55f : 1.0f) * fontSize;
            widest = std::max(widest, line);
        }
    }
    return {widest, static_cast<float>(lines) * fontSize * 1.25f};
}

}  // namespace engine
