#pragma once

#include <array>
#include <cstddef>

// A kind's name and its picture-book description, whose line breaks are its own "\n".
struct KindText {
    const char* name;
    const char* detail;
};

// One text pair for each of the 61 kinds, indexed by kind number.
inline constexpr std::size_t kKindTextCount = 61;
using KindTextTable = std::array<KindText, kKindTextCount>;

// True when every kind has a name and a description: a table that lists too few kinds leaves
// the last ones empty and fails this at compile time.
constexpr bool holdsEveryKind(const KindTextTable& table) {
    for (const KindText& kind : table) {
        if (kind.name == nullptr || kind.detail == nullptr || kind.name[0] == '\0' || kind.detail[0] == '\0') {
            return false;
        }
    }
    return true;
}
