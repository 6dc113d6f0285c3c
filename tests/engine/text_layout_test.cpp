#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/text_fit.h"
#include "engine/text_metrics.h"
#include "support/headless_stage.h"

namespace {

// A font whose characters are 5 pixels wide in ASCII and 10 otherwise (kana, kanji), 10 pixels
// tall with lines 12 apart: widths that can be counted on the fingers.
class CountedFont final : public engine::TextMetrics {
public:
    // Path and size are ignored here and in lineWidth, so the size 10 the tests pass does not
    // change this font's figures.
    std::optional<engine::LineSpacing> lineSpacing(const std::string&, float) override {
        return engine::LineSpacing{10.0f, 12.0f};
    }
    std::optional<float> lineWidth(const std::string& line, const std::string&, float) override {
        float width = 0.0f;
        for (const char c : line) {
            // Plain char may be signed. Without the cast the bytes of kana could be negative, fall
            // below 0x80 and count as ASCII.
            const auto byte = static_cast<unsigned char>(c);
            // In UTF-8 the further bytes of a character have the form 10xxxxxx and are skipped, so
            // each character counts once, at its first byte. ミ has three bytes and adds 10 once;
            // "aミ" is 15 wide.
            if ((byte & 0xC0) != 0x80) width += byte < 0x80 ? 5.0f : 10.0f;
        }
        return width;
    }
};

// The font cannot be used: every measure falls back to the estimate.
class MissingFont final : public engine::TextMetrics {
public:
    // An empty optional says that there is no measure, which is different from a width of 0, the
    // width of an empty line.
    std::optional<engine::LineSpacing> lineSpacing(const std::string&, float) override { return std::nullopt; }
    std::optional<float> lineWidth(const std::string&, const std::string&, float) override { return std::nullopt; }
};

TEST(TextLayoutTest, LinesWiderThanTheBoxBreakByTheLanguagesRules) {
    struct Case {
        const char* what;
        const char* text;
        // 0 stands for no box, not for one that nothing fits into.
        float box;
        std::vector<std::string> lines;
    };
    // "one two" is 7 x 5 = 35 wide and fits into 40, while "three four" at 50 does not. A box of
    // 40 also takes four kana, but あいうえ would leave っ at the start of the next line, so え moves
    // down with it. In the same way 「 would fit at the end of ぼくの but goes to the next line.
    const Case cases[] = {
        {"a line that fits is kept", "the tank", 100, {"the tank"}},
        {"English breaks at spaces", "one two three four", 40, {"one two", "three", "four"}},
        {"a word wider than the box breaks by characters", "waterfleas", 30, {"waterf", "leas"}},
        {"only the word too wide breaks inside", "a daphnia", 20, {"a", "daph", "nia"}},
        {"Japanese breaks between characters", "ミジンコの変異", 40, {"ミジンコ", "の変異"}},
        {"never before a small kana", "あいうえっお", 40, {"あいう", "えっお"}},
        {"never before the long-vowel mark", "ミジンコーヒー", 40, {"ミジン", "コーヒー"}},
        {"never before a closing mark", "ありがとう。", 50, {"ありがと", "う。"}},
        {"never before ！ or ？", "すごい！？", 30, {"すご", "い！？"}},
        {"never after an opening bracket", "ぼくの「ミジンコ」", 40, {"ぼくの", "「ミジン", "コ」"}},
        {"English meets Japanese", "Daphniaはミジンコ", 50, {"Daphniaは", "ミジンコ"}},
        {"\\n always breaks, and lines that fit stay", "少し高いが\n値段相応", 100, {"少し高いが", "値段相応"}},
        {"each line of \\n is wrapped on its own", "catch the fleas\nok", 50, {"catch the", "fleas", "ok"}},
        {"no box, no breaks", "one two three four", 0, {"one two three four"}},
    };
    CountedFont font;
    for (const Case& c : cases) {
        const auto block = font.layOut(c.text, "", 10, c.box);
        ASSERT_TRUE(block) << c.what;
        EXPECT_EQ(block->lines, c.lines) << c.what;
        // Without a box the bound is a number so large that the check holds for these texts.
        for (float width : block->widths) EXPECT_LE(width, c.box > 0 ? c.box : 1e9f) << c.what;
    }
}

TEST(TextLayoutTest, TheBlockIsTheWidestLineByTheFontsHeightAndALineSkipPerFurtherLine) {
    CountedFont font;
    const auto block = font.layOut("catch the fleas\n\nok", "", 10, 50);
    ASSERT_TRUE(block);
    // "catch the" is 9 x 5 = 45 and "fleas" 25. The empty line between the two \n is kept with
    // width 0, and "ok" is 10.
    EXPECT_EQ(block->widths, (std::vector<float>{45, 25, 0, 10}));
    EXPECT_FLOAT_EQ(block->size.width, 45);
    // Four lines make 10 + 36 = 46 and not 4 x 12, as the last line adds no skip.
    EXPECT_FLOAT_EQ(block->size.height, 10 + 3 * 12);
    EXPECT_EQ(font.wrap("catch the fleas", "", 10, 50), "catch the\nfleas");
}

TEST(TextLayoutTest, WithoutTheFontTheEstimateMeasuresAndBreaks) {
    MissingFont font;
    // layOut gives no result without a font, whereas measure and wrap below carry on with the
    // estimate.
    EXPECT_FALSE(font.layOut("ミジンコ", "fonts/none.ttf", 20));
    // ASCII is 0.55 of the size wide, the rest the whole size; lines are 1.25 of it apart.
    const engine::Size size = font.measure("ab\nミジンコ", "fonts/none.ttf", 20);
    // Four kana of 20 make 80, more than the 2 x 11 = 22 of "ab". The height is 2 x 25, so here
    // the last line counts with its full skip.
    EXPECT_FLOAT_EQ(size.width, 80);
    EXPECT_FLOAT_EQ(size.height, 50);
    // Four characters are exactly 80 wide: a line as wide as the box still fits.
    EXPECT_EQ(font.wrap("ミジンコの変異", "fonts/none.ttf", 20, 80), "ミジンコ\nの変異");
}

TEST(TextLayoutTest, ALabelWithABoxDrawsItsTextBrokenToTheBoxAndIsAsLargeAsThat) {
    testing_support::HeadlessStage stage;
    auto label = engine::Label::create("catch the fleas", "fonts/none.ttf", 20);
    const engine::Size unboxed = label->contentSize();
    // At size 20 a character is 11 wide, so the whole text needs 165 and is broken, while "catch
    // the" needs 99. The label keeps the text it was given apart from the one it shows.
    label->setBoxWidth(110);
    EXPECT_EQ(label->text(), "catch the fleas");
    EXPECT_EQ(label->shownText(), "catch the\nfleas");
    const engine::Size boxed = label->contentSize();
    EXPECT_FLOAT_EQ(boxed.width, 99);
    EXPECT_FLOAT_EQ(boxed.height, 2 * unboxed.height);
    label->setText("a tank");
    EXPECT_EQ(label->shownText(), "a tank") << "the box keeps breaking new texts";
    // Width 0 takes the box off again, so the text broken above is shown in one line.
    label->setBoxWidth(0);
    label->setText("catch the fleas");
    EXPECT_EQ(label->shownText(), "catch the fleas");
}

TEST(TextLayoutTest, ATextThatDoesNotFitShrinksToTheLargestStepThatFits) {
    testing_support::HeadlessStage stage;
    struct Case {
        engine::Size box;
        std::optional<float> size;
    };
    // "catch the fleas" is 15 characters of 0.55 of the size; a line 1.25 of it high.
    const Case cases[] = {
        {{200, 30}, 20.0f},        // fits as it is
        {{150, 30}, 20.0f * 0.9f}, // one line at 18
        {{100, 30}, 20.0f * 0.6f}, // two lines are too high until one line fits at 12
        {{20, 10}, std::nullopt},  // too small at every step
    };
    // At 20 the line is 165 x 25. At 18 it is 148.5 wide and fits into 150. For the box of 100 x
    // 30, size 14 still needs two lines, 35 high, and at 12 one line of 99 fits.
    for (const Case& c : cases) {
        const auto size = engine::fittingFontSize(stage.platform(), "catch the fleas", "fonts/none.ttf", 20, c.box);
        // An ASSERT, because *c.size is read below on the strength of size alone.
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.box.width << " x " << c.box.height;
        if (size) {
            EXPECT_FLOAT_EQ(*size, *c.size) << c.box.width << " x " << c.box.height;
        }
    }
}

}  // namespace
