#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The lines of a Japanese text (after the first) that start where no line may: with a particle
// that ends the phrase before it, a closing mark, a small kana or a long-vowel mark, or inside
// a katakana word. Texts break between phrases.
inline std::vector<std::string> linesStartingBadly(const std::string& text) {
    static const char* const kCannotStartALine[] = {"に", "を", "が", "の", "へ", "、", "。", "」", "）", "？",
                                                    "！", "ー", "っ", "ゃ", "ゅ", "ょ", "ッ", "ャ", "ュ", "ョ",
                                                    "ン", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ"};
    std::vector<std::string> found;
    for (std::size_t start = text.find('\n'); start != std::string::npos; start = text.find('\n', start)) {
        ++start;
        const std::string line = text.substr(start, text.find('\n', start) - start);
        for (const char* mark : kCannotStartALine) {
            if (line.rfind(mark, 0) == 0) found.push_back(line);
        }
    }
    return found;
}

}  // namespace testing_support
