#pragma once

#include <array>
#include <cstddef>

#include "texts/text_key.h"

// One language's texts: an entry for every key, in the keys' order, each naming its key so that
// a table that skips or swaps one fails to compile (see holdsEveryKeyInOrder).
struct KeyedText {
    TextKey key;
    const char* text;
};

using TextTable = std::array<KeyedText, kTextKeyCount>;

constexpr bool holdsEveryKeyInOrder(const TextTable& table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (static_cast<std::size_t>(table[i].key) != i || table[i].text == nullptr) return false;
    }
    return true;
}
