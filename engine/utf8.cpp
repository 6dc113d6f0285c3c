/*
 * Decodes one UTF-8 character: the lead byte sets the length and first bits, and each further byte
 * adds six. Malformed input gives length 0, so a caller must choose its own step forward.
 */
#include "engine/utf8.h"

namespace engine {

Utf8Character readUtf8(const std::string& text, std::size_t at) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t point = 0;
    // 0xc0 and 0xc1 could only begin overlong forms.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        point = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        point = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        point = lead & 0x07;
    } else {
        return {};
    }
    if (at + length > text.size()) return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) return {};
        point = (point << 6) | (byte(at + i) & 0x3f);
    }
    // Indexed by length: e0 80 80 decodes to 0, below 0x800, and is refused.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || (point >= 0xd800 && point <= 0xdfff) || point > 0x10ffff) return {};
    return {point, length};
}

}  // namespace engine
