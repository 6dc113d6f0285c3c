#pragma once

#include <cstddef>
#include <string>

namespace engine {

// One character of UTF-8 text: its code point and the bytes it takes.
struct Utf8Character {
    char32_t point = 0;
    // 0 when the bytes there are no valid sequence: cut short, an overlong form, a surrogate or a
    // code point past Unicode.
    std::size_t length = 0;
};

// The character whose bytes start at `at` (which must be inside the text).
Utf8Character readUtf8(const std::string& text, std::size_t at);

}  // namespace engine
