#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The width of a piece of one line, or nothing when it cannot be measured.
using LineWidthOf = std::function<std::optional<float>(const std::string& piece)>;

// The byte offsets in one line (without "\n") before which it may break. English breaks after
// spaces; Japanese between any two characters, but never before a small kana, the long-vowel
// mark or a closing bracket or mark (、。」』）！？ and the like), and never after an opening
// bracket. Never at the start, never before a space.
std::vector<std::size_t> lineBreakOffsets(const std::string& line);

// One line broken into pieces no wider than `boxWidth`, each as long as fits: at the last break
// offset that fits, else (a word wider than the box) after as many characters as fit, at least
// one. Spaces at a break are dropped. A line that fits comes back as it is; nothing when a
// width cannot be measured.
std::optional<std::vector<std::string>> wrapLine(const std::string& line, float boxWidth, const LineWidthOf& widthOf);

}  // namespace engine
