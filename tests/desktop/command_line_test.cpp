/*
 * Checks how the words of a command line and the environment become options, a mode and, for a
 * subcommand, its arguments. One helper calls the parser with a map in place of the real
 * environment, so the results do not depend on the machine running the tests. A parse yields
 * either a command line or an error text, which is why the tests look at commandLine before
 * reading the options. Most tests run tables of cases, and some rows depend on rules that other
 * rows pin, such as the flags that are refused without a script.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/command_line.h"

namespace {

using desktop::CommandLine;

// Stands in for the process environment with the given map and passes a fixed resources folder,
// which the tests expect back as the default for the assets.
desktop::ParsedCommandLine parse(const std::vector<std::string>& words,
                                 const std::map<std::string, std::string>& environment = {}) {
    return desktop::parseCommandLine(
        words,
        [environment](const std::string& name) -> std::optional<std::string> {
            // A name not in the map gives nullopt, which is different from a name set to an empty
            // string; the locale cases need both. The map is captured by copy, so the lookup does
            // not depend on the caller's temporary.
            const auto found = environment.find(name);
            if (found == environment.end()) return std::nullopt;
            return found->second;
        },
        "/default/Resources");
}

TEST(CommandLineTest, FlagsFillTheOptions) {
    // Mixes both ways of giving a value in one line. --headless and --clock-start are accepted
    // here only because --script is there too.
    const auto parsed = parse({"--data-dir", "/tmp/d", "--assets=/a", "--script", "s.txt", "--headless",
                               "--seed", "42", "--clock-start", "1773144000", "--renderer", "software", "--mute"});
    ASSERT_TRUE(parsed.commandLine) << parsed.error;
    const desktop::Options& o = parsed.commandLine->options;
    EXPECT_EQ(parsed.commandLine->mode, CommandLine::Mode::Play);
    EXPECT_EQ(o.dataDirectory, "/tmp/d");
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.clockStart, 1773144000);
    EXPECT_EQ(o.renderer, sdl::RendererChoice::Software);
    EXPECT_TRUE(o.mute);

    const auto plain = parse({});
    ASSERT_TRUE(plain.commandLine);
    EXPECT_FALSE(plain.commandLine->options.mute);
    EXPECT_EQ(plain.commandLine->options.assets, "/default/Resources");
    // The data directory has no default from the parser: without the flag the option stays unset.
    EXPECT_FALSE(plain.commandLine->options.dataDirectory);
}

// Every value flag takes "--flag VALUE" and "--flag=VALUE" alike, and sets only its own option.
TEST(CommandLineTest, EachValueFlagTakesItsValueEitherWayAndSetsOnlyItsOwnOption) {
    // One row per flag, with a function that reads its option back as text so that options of
    // different types can share a table. Values must differ between rows, because the loop below
    // uses them to tell the options apart.
    const struct {
        const char* flag;
        const char* value;
        std::string (*read)(const desktop::Options&);
    } flags[] = {
        {"--data-dir", "/d", [](const desktop::Options& o) { return o.dataDirectory.value_or(""); }},
        {"--resources", "/r", [](const desktop::Options& o) { return o.assets.string(); }},
        {"--assets", "/r", [](const desktop::Options& o) { return o.assets.string(); }},
        {"--script", "s.txt", [](const desktop::Options& o) { return o.script.value_or("").string(); }},
        {"--seed", "42", [](const desktop::Options& o) { return o.seed ? std::to_string(*o.seed) : ""; }},
        {"--ad-publisher", "11", [](const desktop::Options& o) { return o.adAccount.publisherId; }},
        {"--ad-media", "22", [](const desktop::Options& o) { return o.adAccount.mediaId; }},
        {"--ad-spot", "33", [](const desktop::Options& o) { return o.adAccount.spotId; }},
    };
    // The defaults, against which each row checks the options it should not have touched.
    const auto plain = parse({});
    ASSERT_TRUE(plain.commandLine);
    for (const auto& f : flags) {
        const auto spaced = parse({f.flag, f.value});
        const auto joined = parse({std::string(f.flag) + "=" + f.value});
        ASSERT_TRUE(spaced.commandLine && joined.commandLine) << f.flag << spaced.error << joined.error;
        EXPECT_EQ(f.read(spaced.commandLine->options), f.value) << f.flag;
        EXPECT_EQ(f.read(joined.commandLine->options), f.value) << f.flag;
        // The others keep their defaults: no flag falls through to another (--resources and
        // --assets are one flag, given the same value here).
        for (const auto& other : flags) {
            // Skips the flag itself and, as both rows hold /r, its alias too. Two unrelated flags
            // with the same value would skip each other's check.
            if (std::string(other.value) == f.value) continue;
            EXPECT_EQ(other.read(spaced.commandLine->options), other.read(plain.commandLine->options))
                << f.flag << " changed " << other.flag;
        }
    }
    // These do not fit the table: --clock-start is refused without --script, while the loop gives
    // one flag at a time, and the renderer is an enum and not text.
    const auto started = parse({"--clock-start=5", "--script=s", "--renderer=accelerated"});
    ASSERT_TRUE(started.commandLine) << started.error;
    EXPECT_EQ(started.commandLine->options.clockStart, 5);
    EXPECT_EQ(started.commandLine->options.renderer, sdl::RendererChoice::Accelerated);
}

TEST(CommandLineTest, AdAccountComesFromFlagsThenEnvironmentThenDefaults) {
    const auto defaults = parse({});
    ASSERT_TRUE(defaults.commandLine);
    EXPECT_EQ(defaults.commandLine->options.adAccount.publisherId, desktop::kDefaultAdPublisher);
    EXPECT_EQ(defaults.commandLine->options.adAccount.spotId, desktop::kDefaultAdSpot);

    // One parse shows all three sources: the publisher is given nowhere and keeps its default, the
    // media id 55 comes from the environment, and the spot's flag value 77 beats the environment's
    // 66.
    const auto mixed = parse({"--ad-spot", "77"}, {{"DAPHNIA_AD_MEDIA", "55"}, {"DAPHNIA_AD_SPOT", "66"}});
    ASSERT_TRUE(mixed.commandLine);
    const engine::AdAccount& account = mixed.commandLine->options.adAccount;
    EXPECT_EQ(account.publisherId, desktop::kDefaultAdPublisher);
    EXPECT_EQ(account.mediaId, "55");
    EXPECT_EQ(account.spotId, "77");
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty says the language, Japanese
// for ja*; --language overrides it and is the player's choice, kept in the store.
TEST(CommandLineTest, TheLanguageFollowsTheLocaleUnlessTheFlagChoosesOne) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::vector<std::string> words;
        Language language;
        std::optional<Language> choice;
    };
    // The rows with two variables pin the order: LC_ALL set to C wins over a Japanese LC_MESSAGES
    // and means English, while an empty LC_ALL is passed over and LANG decides. The choice is
    // filled only in the last two rows, so a language taken from the locale is not mistaken for
    // one the player picked.
    const Case cases[] = {
        {{}, {}, Language::English, std::nullopt},
        {{{"LANG", "ja_JP.UTF-8"}}, {}, Language::Japanese, std::nullopt},
        {{{"LANG", "en_US.UTF-8"}}, {}, Language::English, std::nullopt},
        {{{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, {}, Language::Japanese, std::nullopt},
        {{{"LC_ALL", "C"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, {}, Language::English, std::nullopt},
        {{{"LC_ALL", ""}, {"LANG", "ja"}}, {}, Language::Japanese, std::nullopt},
        {{{"LANG", "ja_JP.UTF-8"}}, {"--language", "en"}, Language::English, Language::English},
        {{}, {"--language=ja"}, Language::Japanese, Language::Japanese},
    };
    for (const Case& c : cases) {
        const auto parsed = parse(c.words, c.environment);
        ASSERT_TRUE(parsed.commandLine) << parsed.error;
        EXPECT_EQ(parsed.commandLine->options.language, c.language) << c.environment.size() << " " << c.words.size();
        EXPECT_EQ(parsed.commandLine->options.languageChoice, c.choice) << c.environment.size() << " " << c.words.size();
    }
}

TEST(CommandLineTest, SubcommandTakesTheWordsAfterIt) {
    // Once the subcommand is named, the words after it are left alone, so -3 arrives as an
    // argument and is not refused as an unknown flag. The flag before it still fills the options.
    const auto parsed = parse({"--data-dir", "/d", "store", "set", "K", "int", "-3"});
    ASSERT_TRUE(parsed.commandLine) << parsed.error;
    EXPECT_EQ(parsed.commandLine->mode, CommandLine::Mode::Subcommand);
    EXPECT_EQ(parsed.commandLine->subcommand, "store");
    EXPECT_EQ(parsed.commandLine->arguments, (std::vector<std::string>{"set", "K", "int", "-3"}));
    EXPECT_EQ(parsed.commandLine->options.dataDirectory, "/d");
}

TEST(CommandLineTest, WrongWordsAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> words;
        const char* error;
    };
    // 4294967296 is 2 to the power 32, one more than an unsigned 32-bit number holds. The row with
    // a bad clock start also gives a script, so the refusal can only be about the value. A wrong
    // flag is refused even when a valid subcommand follows, and in the last row the escape
    // character comes back as the visible text \x1B, so the message cannot drive a terminal.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown flag --fullscreen"},
        {{"-x"}, "unknown flag -x"},
        {{"play"}, "unknown command play"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir="}, "--data-dir needs a directory"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--clock-start", "soon", "--script", "s"}, "--clock-start needs whole seconds"},
        {{"--headless"}, "--headless needs --script FILE"},
        {{"--clock-start", "5"}, "--clock-start needs --script FILE"},
        {{"--renderer", "vulkan"}, "--renderer needs auto, software or accelerated"},
        {{"--language", "fr"}, "--language needs ja or en"},
        {{"--language="}, "--language needs ja or en"},
        {{"--mute=no"}, "--mute takes no value"},
        {{"--data-dir", "/d", "--fullscreen", "store", "dump"}, "unknown flag --fullscreen"},
        {{"--\x1b[2J"}, "unknown flag --\\x1B[2J"},
    };
    for (const Case& c : cases) {
        const auto parsed = parse(c.words);
        EXPECT_FALSE(parsed.commandLine) << c.error;
        // Looks for the reason anywhere in the message, so the parser may add more text around it.
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
    // --help wins even when an unknown flag follows it.
    EXPECT_EQ(parse({"--help", "--bogus"}).commandLine->mode, CommandLine::Mode::Help);
}

}  // namespace
