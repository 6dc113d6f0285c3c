#include "engine/text_metrics.h"

#include <algorithm>

namespace engine {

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
