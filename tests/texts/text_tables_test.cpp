#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "texts/kind_text.h"
#include "texts/texts.h"

namespace {

// The code points of a UTF-8 text; a byte that starts no character is kept as it is.
std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

// Kana, kanji and the full-width forms and marks Japanese writes with.
bool isJapaneseCharacter(char32_t point) {
    return (point >= 0x3000 && point <= 0x30FF) || (point >= 0x3400 && point <= 0x9FFF) ||
           (point >= 0xFF00 && point <= 0xFFEF);
}

// The printf conversions of a text, in order: "d", "1.1f" becomes "f", "%%" is none.
std::string conversions(const std::string& text) {
    std::string found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        std::size_t end = i + 1;
        while (end < text.size() && std::string("0123456789.-+ #").find(text[end]) != std::string::npos) ++end;
        if (end < text.size() && text[end] != '%') found += text[end];
        i = end;
    }
    return found;
}

struct Text {
    std::string what;
    std::string japanese;
    std::string english;
};

// Every text of both tables side by side: each key, then each kind's name and description.
std::vector<Text> everyText() {
    std::vector<Text> all;
    for (std::size_t key = 0; key < kTextKeyCount; ++key) {
        const auto textKey = static_cast<TextKey>(key);
        all.push_back({"key " + std::to_string(key), Texts::get(textKey, Language::Japanese),
                       Texts::get(textKey, Language::English)});
    }
    for (int kind = 0; kind < static_cast<int>(kKindTextCount); ++kind) {
        all.push_back({"name of kind " + std::to_string(kind), Texts::kindName(kind, Language::Japanese),
                       Texts::kindName(kind, Language::English)});
        all.push_back({"description of kind " + std::to_string(kind), Texts::kindDetail(kind, Language::Japanese),
                       Texts::kindDetail(kind, Language::English)});
    }
    return all;
}

// Both languages have every text; the English holds no Japanese, and each takes the values the
// same way, or a label would print garbage (or worse) in one of them.
TEST(TextTables, EveryTextHasBothLanguagesWithTheSameValuesAndTheEnglishNoJapanese) {
    for (const Text& text : everyText()) {
        EXPECT_FALSE(text.japanese.empty()) << text.what;
        EXPECT_FALSE(text.english.empty()) << text.what;
        for (const char32_t point : codePoints(text.english)) {
            EXPECT_FALSE(isJapaneseCharacter(point)) << text.what << ": " << text.english;
        }
        EXPECT_EQ(conversions(text.english), conversions(text.japanese)) << text.what;
    }
}

// The English breaks its lines itself: no line of a text that breaks starts or ends with a
// space, and a description takes no more lines than the popup has room for.
TEST(TextTables, EnglishLinesAreTrimmedAndDescriptionsFitTheirLines) {
    for (const Text& text : everyText()) {
        std::vector<std::string> lines(1);
        for (const char c : text.english) {
            if (c == '\n') {
                lines.emplace_back();
            } else {
                lines.back() += c;
            }
        }
        for (const std::string& line : lines) {
            // A text of one line may end in a space to join what follows it ("Found: ").
            if (line.empty() || lines.size() == 1) continue;
            EXPECT_NE(line.front(), ' ') << text.what << ": " << text.english;
            EXPECT_NE(line.back(), ' ') << text.what << ": " << text.english;
        }
        if (text.what.rfind("description", 0) == 0) {
            EXPECT_LE(lines.size(), 5u) << text.what;
        }
    }
}

// The language codes the store and the flags hold, and the locales that pick each language.
TEST(TextTables, LanguagesByCodeAndByLocale) {
    EXPECT_EQ(Languages::fromCode("ja"), Language::Japanese);
    EXPECT_EQ(Languages::fromCode("en"), Language::English);
    for (const char* other : {"", "JA", "en_US", "fr", "ja "}) EXPECT_EQ(Languages::fromCode(other), std::nullopt) << other;
    for (const Language language : Languages::kAll) {
        EXPECT_EQ(Languages::fromCode(Languages::code(language)), language);
    }

    struct Case {
        const char* locale;
        Language language;
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", Language::Japanese}, {"ja", Language::Japanese},  {"ja_JP.eucJP", Language::Japanese},
        {"en_US.UTF-8", Language::English},  {"C", Language::English},    {"POSIX", Language::English},
        {"de_DE", Language::English},        {"j", Language::English},    {"", Language::English},
    };
    for (const Case& c : cases) EXPECT_EQ(Languages::fromLocale(c.locale), c.language) << c.locale;
}

// A number that names no kind has the ordinary water flea's texts, with a log line, never a
// read past the table.
TEST(TextTables, ANumberThatNamesNoKindGivesTheOrdinaryFleasTexts) {
    for (const int kind : {-1, 61, 1000}) {
        EXPECT_STREQ(Texts::kindName(kind, Language::English), "Daphnia") << kind;
        EXPECT_STREQ(Texts::kindDetail(kind, Language::Japanese), Texts::kindDetail(0, Language::Japanese)) << kind;
    }
}

}  // namespace
