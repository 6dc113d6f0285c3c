#include "engine/text_wrap.h"

#include <algorithm>
#include <string_view>

#include "engine/utf8.h"

namespace engine {

namespace {

// One character of a line: its code point and where its bytes start. A byte that does not
// start a valid UTF-8 sequence stands alone.
struct Character {
    char32_t point = 0;
    std::size_t offset = 0;
};

std::vector<Character> charactersOf(const std::string& line) {
    std::vector<Character> characters;
    for (std::size_t at = 0; at < line.size();) {
        Utf8Character character = readUtf8(line, at);
        if (character.length == 0) character = {static_cast<unsigned char>(line[at]), 1};
        characters.push_back({character.point, at});
        at += character.length;
    }
    return characters;
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\u3000'; }

// Kana, kanji, their punctuation and the full-width forms: text that breaks between characters.
bool breaksBetweenCharacters(char32_t c) { return c >= 0x2e80 && c <= 0xffef; }

// Marks a line never starts with: small kana, the long-vowel and iteration marks, closing
// brackets and the marks that end a phrase. Those the game font lacks are written as escapes:
// the web build keeps in its font every character the sources spell.
bool neverStartsALine(char32_t c) {
    const bool smallKatakanaForAinu = c >= 0x31f0 && c <= 0x31ff;
    constexpr std::u32string_view kMarks =
        U"ぁぃぅぇぉっゃゅょゎ\u3095\u3096ァィゥェォッャュョヮヵヶ"
        U"ー〜\uFF5Eゝゞヽ\u30FE々〻・、。\uFF0C\uFF0E：\uFF1B！？\u203C\u2047\u2048\u2049"
        U"）\uFF3D\uFF5D\u3015〉\u300B」』\u3011\u3019\u3017\u301F’”\uFF60"
        U")]},.:;!?%…\u2025";
    return smallKatakanaForAinu || kMarks.find(c) != std::u32string_view::npos;
}

// Opening brackets: a line never ends with one.
bool neverEndsALine(char32_t c) {
    constexpr std::u32string_view kOpening = U"（\uFF3B\uFF5B\u3014〈\u300A「『\u3010\u3018\u3016\u301D‘“\uFF5F([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

bool mayBreakBetween(char32_t before, char32_t after) {
    if (isSpace(after)) return false;
    if (isSpace(before)) return true;
    if (!breaksBetweenCharacters(before) && !breaksBetweenCharacters(after)) return false;
    return !neverStartsALine(after) && !neverEndsALine(before);
}

std::string withoutSpacesAtEnd(std::string_view piece) {
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    while (piece.size() >= 3 && piece.substr(piece.size() - 3) == "\u3000") piece.remove_suffix(3);
    return std::string(piece);
}

std::string_view withoutSpacesAtStart(std::string_view rest) {
    while (true) {
        if (!rest.empty() && rest.front() == ' ') {
            rest.remove_prefix(1);
        } else if (rest.substr(0, 3) == "\u3000") {
            rest.remove_prefix(3);
        } else {
            return rest;
        }
    }
}

}  // namespace

std::vector<std::size_t> lineBreakOffsets(const std::string& line) {
    const std::vector<Character> characters = charactersOf(line);
    std::vector<std::size_t> offsets;
    for (std::size_t i = 1; i < characters.size(); ++i) {
        if (mayBreakBetween(characters[i - 1].point, characters[i].point)) offsets.push_back(characters[i].offset);
    }
    return offsets;
}

std::optional<std::vector<std::string>> wrapLine(const std::string& line, float boxWidth, const LineWidthOf& widthOf) {
    std::vector<std::string> pieces;
    std::string rest = line;
    while (true) {
        const std::optional<float> restWidth = widthOf(rest);
        if (!restWidth) return std::nullopt;
        if (*restWidth <= boxWidth) break;

        // The longest start of the rest that ends at a break and fits; widths grow with length,
        // so the search stops at the first that does not fit.
        std::size_t end = 0;
        std::string piece;
        for (const std::size_t offset : lineBreakOffsets(rest)) {
            std::string candidate = withoutSpacesAtEnd(std::string_view(rest).substr(0, offset));
            if (candidate.empty()) continue;
            const std::optional<float> width = widthOf(candidate);
            if (!width) return std::nullopt;
            if (*width > boxWidth) break;
            end = offset;
            piece = std::move(candidate);
        }
        // A word wider than the box: as many of its characters as fit, at least one.
        if (end == 0) {
            const std::vector<Character> characters = charactersOf(rest);
            end = characters.size() > 1 ? characters[1].offset : rest.size();
            for (std::size_t i = 2; i < characters.size(); ++i) {
                const std::optional<float> width = widthOf(rest.substr(0, characters[i].offset));
                if (!width) return std::nullopt;
                if (*width > boxWidth) break;
                end = characters[i].offset;
            }
            piece = rest.substr(0, end);
        }
        pieces.push_back(std::move(piece));
        rest = std::string(withoutSpacesAtStart(std::string_view(rest).substr(end)));
        if (rest.empty()) return pieces;
    }
    pieces.push_back(rest);
    return pieces;
}

}  // namespace engine
