/*
 * Checks how script text becomes commands, or one error with a line number and a message. The
 * tests feed parseScript whole scripts and look at the resulting kinds, numbers, texts and source
 * lines. One test covers the forms of the commands, one the refusals, and one the largest values
 * accepted, so the last two together fix where each limit lies.
 */
#include <gtest/gtest.h>

#include "desktop/script.h"

namespace {

using desktop::ScriptCommand;
using Kind = ScriptCommand::Kind;

TEST(ScriptParseTest, ReadsEveryCommandWithItsNumbersAndSkipsComments) {
    const desktop::ParsedScript parsed = desktop::parseScript(
        "# a whole-line comment\n"
        "\n"
        "wait 1.5   # trailing comment\n"
        "frames 3\n"
        "tap 10 20.5\n"
        "drag 1 2 3 4 5\n"
        "tap-sprite Image/WF/WF_0\n"
        "away 3600\n"
        "screenshot shots/title#1.png\n"
        "expect-scene title\n"
        "background\n"
        "quit\n"
        "wait-scene game\n"
        "wait-scene shop 2.5\n");
    // ASSERT here and on the count below, because the checks after them index into the commands.
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    // Fourteen lines less the comment and the blank one. The command at index i therefore comes
    // from line i + 3.
    ASSERT_EQ(parsed.commands.size(), 12u);
    EXPECT_EQ(parsed.commands[0].kind, Kind::Wait);
    EXPECT_EQ(parsed.commands[0].line, 3);
    EXPECT_EQ(parsed.commands[0].numbers, (std::vector<double>{1.5}));
    EXPECT_EQ(parsed.commands[2].numbers, (std::vector<double>{10, 20.5}));
    EXPECT_EQ(parsed.commands[3].numbers, (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(parsed.commands[4].text, "Image/WF/WF_0");
    EXPECT_EQ(parsed.commands[6].text, "shots/title#1.png") << "# inside a word is no comment";
    EXPECT_EQ(parsed.commands[7].text, "title");
    // Parsing goes on after quit, as the two wait-scene commands behind it show.
    EXPECT_EQ(parsed.commands[9].kind, Kind::Quit);
    EXPECT_EQ(parsed.commands[10].kind, Kind::WaitScene);
    EXPECT_EQ(parsed.commands[10].text, "game");
    // When the time is left out the parser fills in the default, so the command carries a number
    // either way.
    EXPECT_EQ(parsed.commands[10].numbers, (std::vector<double>{desktop::kDefaultSceneWaitSeconds}));
    EXPECT_EQ(parsed.commands[11].numbers, (std::vector<double>{2.5}));
}

TEST(ScriptParseTest, MalformedLinesNameTheirLineAndTheProblem) {
    struct Case {
        const char* line;
        const char* problem;
    };
    // Each problem is a part of the expected message. Two kinds of huge number differ: 1e300 fits
    // a double and meets the limit, while 1e999 overflows one and is no number at all. The longest
    // away is the largest 64-bit integer, which must be refused by the limit and not wrap round.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"wait", "usage: wait SECONDS"},
        {"wait -1", "SECONDS must not be negative"},
        {"wait soon", "not a number: \"soon\""},
        {"wait nan", "not a number: \"nan\""},
        {"frames 2.5", "N must be a whole number"},
        {"tap 10", "usage: tap X Y"},
        {"tap 10 20 30", "usage: tap X Y"},
        {"move 1e999 0", "not a number"},
        {"drag 0 0 10 10 0", "STEPS must be a whole number, 1 or more"},
        {"drag 0 0 10 10", "usage: drag X1 Y1 X2 Y2 STEPS"},
        {"tap-sprite", "usage: tap-sprite TEXT"},
        {"away 1.5", "SECONDS must be a whole number"},
        {"screenshot", "usage: screenshot FILE.png"},
        {"screenshot picture.jpg", "must end in .png"},
        {"expect-scene", "usage: expect-scene NAME"},
        {"expect-scene game shop", "usage: expect-scene NAME"},
        {"quit now", "quit takes nothing after it"},
        {"wait-scene", "usage: wait-scene NAME [SECONDS]"},
        {"wait-scene game 1 2", "usage: wait-scene NAME [SECONDS]"},
        {"wait-scene game soon", "not a number: \"soon\""},
        {"wait-scene game -1", "SECONDS must not be negative"},
        {"wait-scene game 86401", "SECONDS is at most 86400 (24 hours of game time), not 86401"},
        {"dump-scene all", "dump-scene takes nothing after it"},
        // Counts and durations above their limits, so that no run lasts for days.
        {"wait 86400.5", "SECONDS is at most 86400 (24 hours of game time), not 86400.5"},
        {"wait 1000000000", "SECONDS is at most 86400"},
        {"wait 1e300", "SECONDS is at most 86400"},
        {"frames 1000001", "N is at most 1000000 (a million frames), not 1000001"},
        {"drag 1 1 2 2 100000000", "STEPS is at most 3600 (a minute of frames), not 100000000"},
        {"away 315360001", "SECONDS is at most 315360000 (ten years)"},
        {"away 9223372036854775807", "SECONDS is at most 315360000"},
        {"tap 2e9 0", "2e9 is too far off the screen"},
        {"drag 0 -1e10 1 1 5", "-1e10 is too far off the screen"},
    };
    for (const Case& c : cases) {
        // The faulty line stands third, after a command and a comment, so the line number also
        // proves that comments are counted.
        const desktop::ParsedScript parsed =
            desktop::parseScript(std::string("frames 1\n# fine\n") + c.line + "\nquit\n");
        // ASSERT, since the error is dereferenced next; a line accepted by mistake ends the test
        // here.
        ASSERT_TRUE(parsed.error) << c.line;
        EXPECT_EQ(parsed.error->line, 3) << c.line;
        EXPECT_NE(parsed.error->message.find(c.problem), std::string::npos)
            << c.line << " -> " << parsed.error->message;
    }
}

// The limits are inclusive: 86400 seconds pass here while 86400.5 is refused above, and 1000000
// frames pass while 1000001 is refused. Coordinates of 1e9 either way are accepted, 2e9 is not.
TEST(ScriptParseTest, CountsAndDurationsUpToTheirLimitsAreAccepted) {
    const desktop::ParsedScript parsed = desktop::parseScript(
        "wait 86400\nframes 1000000\ndrag -1e9 0 1e9 1 3600\naway 315360000\ntap 1e9 -1e9\n");
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    ASSERT_EQ(parsed.commands.size(), 5u);
    // Numbers are held as doubles, hence the casts below. Limits of this size are exact in a
    // double, so comparing for equality is sound.
    EXPECT_EQ(parsed.commands[0].numbers[0], desktop::kMaxWaitSeconds);
    EXPECT_EQ(parsed.commands[1].numbers[0], static_cast<double>(desktop::kMaxFrames));
    EXPECT_EQ(parsed.commands[2].numbers[4], static_cast<double>(desktop::kMaxDragSteps));
    EXPECT_EQ(parsed.commands[3].numbers[0], static_cast<double>(desktop::kMaxAwaySeconds));
}

}  // namespace
