/*
 * Runs boxedLabel over a table of texts and boxes and checks the font size it settles on, the line
 * breaks it shows and whether it logs. The expected values follow from the headless stage's fixed
 * letter widths, so they do not depend on a real font. The log is cleared before each case, or an
 * earlier line could answer for a later one.
 */
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/game_font.h"
#include "support/headless_stage.h"
#include "ui/boxed_label.h"

namespace {

using BoxedLabelTest = testing_support::HeadlessTest;

// The headless estimate sets a Latin letter 0.55 of the size wide, a kana one size wide, and
// a line 1.25 of the size high: at size 20, 11 and 20 points wide and 25 high.
TEST_F(BoxedLabelTest, BreaksAtTheBoxAndShrinksAStepOnlyWhenItMust) {
    struct Case {
        const char* what;
        const char* text;
        engine::Size box;
        float fontSize;
        const char* shown;
        bool logged;
    };
    const Case cases[] = {
        {"a word that fits is untouched", "Yes", {100, 30}, 20.0f, "Yes", false},
        {"Japanese with its own breaks is untouched", "あと\n0分", {60, 60}, 20.0f, "あと\n0分", false},
        {"English breaks at the space", "one two three", {80, 80}, 20.0f, "one two\nthree", false},
        {"one line too long for a one-line box is set a step smaller", "abcdefghij", {100, 25}, 18.0f,
         "abcdefghij", false},
        {"a text that never fits takes the smallest step, with a log line", "abcdefghijklmnopqrstuvwxyz",
         {20, 10}, 12.0f, nullptr, true},
    };
    for (const Case& c : cases) {
        world().clearLog();
        const std::unique_ptr<engine::Label> label = boxedLabel(c.text, GameFont::kPath, {20.0f, c.box});
        EXPECT_FLOAT_EQ(label->fontSize(), c.fontSize) << c.what;
        EXPECT_EQ(label->text(), c.text) << c.what;
        if (c.shown != nullptr) {
            EXPECT_EQ(label->shownText(), c.shown) << c.what;
        }
        const auto& lines = world().logLines();
        const bool logged = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind("text does not fit its box", 0) == 0;
        });
        EXPECT_EQ(logged, c.logged) << c.what;
    }
}

}  // namespace
