// Profile files: what each setting reads as, and the message of each kind of mistake.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/player_profile.h"

namespace {

using Profile = PlayerProfile;

// One text uses every setting once, then two short texts cover replaced and missing ones. The
// values in the first differ from the defaults checked at the end, such as a length of 90 against
// 300, so a setting that was read but not stored would show.
TEST(PlayerProfileTest, AFileSetsEverySettingAndLeavesTheRestAtTheirDefaults) {
    // The text also carries a comment line, a comment after a value and runs of spaces. The name
    // line must win over the second argument, which serves only when the text gives no name.
    const ProfileReading full = PlayerProfiles::parse("# an evening player\n"
                                                      "name   evening   # shown in the tables\n"
                                                      "about plays after   work\n"
                                                      "visits at 7:05 19:30\n"
                                                      "spread 15m\n"
                                                      "length 90\n"
                                                      "look 3s\n"
                                                      "catch new\n"
                                                      "buy weed-first\n"
                                                      "bait best\n"
                                                      "bait-when furnished\n"
                                                      "bait-at arrival\n"
                                                      "keep 2\n"
                                                      "return foreground\n",
                                                      "file-name");
    // Stops the test here on failure, because the next line dereferences the optional profile.
    ASSERT_TRUE(full.profile) << full.error;
    const Profile& p = *full.profile;
    EXPECT_EQ(p.name, "evening");
    // The three spaces before "work" come out as one.
    EXPECT_EQ(p.about, "plays after work");
    // Times of day are kept as minutes since midnight: 7:05 is 425 and 19:30 is 1170.
    EXPECT_EQ(p.visitTimes, (std::vector<int>{7 * 60 + 5, 19 * 60 + 30}));
    // The spread is kept in minutes, while the length and the look below are in seconds. A bare
    // number, as in "length 90", counts as seconds.
    EXPECT_EQ(p.spreadMinutes, 15);
    EXPECT_EQ(p.visitSeconds, 90);
    EXPECT_EQ(p.lookSeconds, 3);
    EXPECT_EQ(p.catching, Profile::Catching::NewKinds);
    EXPECT_EQ(p.buying, Profile::Buying::WeedFirst);
    EXPECT_EQ(p.bait, Profile::BaitUse::Best);
    EXPECT_TRUE(p.baitOnlyFurnished);
    EXPECT_EQ(p.baitTime, Profile::BaitTime::Arrival);
    EXPECT_EQ(p.keepOrdinary, 2);
    EXPECT_EQ(p.returns, Profile::Return::Foreground);

    // "every" replaces the times of day; an empty file is a noon player named after its file.
    const ProfileReading every = PlayerProfiles::parse("visits at 8:00\nvisits every 6h\n", "x");
    ASSERT_TRUE(every.profile) << every.error;
    // The times must be emptied, not just joined by the interval, or the 8:00 of the line before
    // would remain. 6h is kept as 360 minutes.
    EXPECT_TRUE(every.profile->visitTimes.empty());
    EXPECT_EQ(every.profile->everyMinutes, 360);
    const ProfileReading empty = PlayerProfiles::parse("\n  # nothing\n", "lazy");
    ASSERT_TRUE(empty.profile) << empty.error;
    EXPECT_EQ(empty.profile->name, "lazy");
    EXPECT_EQ(empty.profile->visitTimes, (std::vector<int>{12 * 60}));
    EXPECT_EQ(empty.profile->visitSeconds, 300);
    EXPECT_EQ(empty.profile->catching, Profile::Catching::Everything);
    EXPECT_EQ(empty.profile->bait, Profile::BaitUse::Never);
}

// Each text holds a single mistake and the whole message is compared, so rewording a message or
// moving a limit means changing its row here. The rows sit just past the limits where they can:
// 24:00 for a time of day, 7h for a spread of at most 6h, 31 for a keep of at most 30.
TEST(PlayerProfileTest, EachMistakeIsNamedWithItsLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"colour blue\n", "line 1: unknown setting \"colour\""},
        {"\n# two\nname a b\n", "line 3: \"name\" takes one value"},
        {"name\n", "line 1: \"name\" takes one value"},
        {"visits at\n", "line 1: \"visits at\" needs at least one time such as 8:00"},
        {"visits at 8:00 24:00\n", "line 1: not a time of day (H:MM): \"24:00\""},
        {"visits at 8:5\n", "line 1: not a time of day (H:MM): \"8:5\""},
        {"visits at noon\n", "line 1: not a time of day (H:MM): \"noon\""},
        {"visits every 5m\n", "line 1: \"visits every\" needs a span of 10m to 24h"},
        {"visits every 25h\n", "line 1: \"visits every\" needs a span of 10m to 24h"},
        {"visits daily\n", "line 1: \"visits\" is followed by \"at H:MM ...\" or \"every SPAN\""},
        {"spread 7h\n", "line 1: \"spread\" needs a span of at most 6h"},
        {"spread -5m\n", "line 1: \"spread\" needs a span of at most 6h"},
        {"length 0\n", "line 1: \"length\" needs a span of 1s to 8h"},
        {"length 5x\n", "line 1: \"length\" needs a span of 1s to 8h"},
        {"length 5 m\n", "line 1: \"length\" takes one value"},
        {"look 2h\n", "line 1: \"look\" needs a span of 1s to 1h"},
        {"catch all\n", "line 1: catch: everything, new or nothing"},
        {"buy best\n", "line 1: buy: nothing, rare-first, weed-first or cheapest"},
        {"bait always\n", "line 1: bait: never, best or cheapest"},
        {"bait-when never\n", "line 1: bait-when: always or furnished"},
        {"bait-at noon\n", "line 1: bait-at: leaving or arrival"},
        {"keep 31\n", "line 1: \"keep\" needs a number from 0 to 30"},
        {"return later\n", "line 1: return: restart or foreground"},
    };
    for (const auto& c : cases) {
        // The name "p" keeps a missing name from being reported in place of the row's own mistake.
        const ProfileReading reading = PlayerProfiles::parse(c.text, "p");
        EXPECT_FALSE(reading.profile) << c.text;
        EXPECT_EQ(reading.error, c.error) << c.text;
    }
    // With neither a name line nor a fallback name the text is refused, and the message carries no
    // line number because no single line is at fault.
    EXPECT_EQ(PlayerProfiles::parse("", "").error, "the profile has no name");
}

}  // namespace
