// `daphnia sim`: its words, what it prints in each format, and its plot.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "desktop/sim_plot.h"
#include "desktop/sim_tool.h"
#include "platform/sqlite/sqlite_store.h"
#include "platform/sqlite/store_transfer.h"
#include "rules/item.h"
#include "save/save_data.h"
#include "sim/player_profile.h"
#include "support/emulation.h"
#include "support/scratch_directory.h"
#include "texts/language.h"

namespace {

// What one run of the tool leaves behind, with the status and both streams kept apart so that a
// test can check that neither holds what belongs in the other.
struct SimRun {
    int status = 0;
    std::string out;
    std::string err;
};

// Calls the command in this process, with string streams in place of the terminal and default
// options. The arguments are the words after "sim". Because no process is started, anything global
// the tool changes and does not put back would reach the next call.
SimRun sim(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    SimRun run;
    run.status = desktop::runSimCommand(arguments, desktop::Options{}, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// A newline at the very end adds no empty last line, so the size equals the number of lines
// printed.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(SimToolTest, WrongWordsGiveTheirReasonAndTheUsageWithStatusTwo) {
    const store_tests::ScratchDirectory scratch;
    const auto badProfile = scratch.path() / "bad.txt";
    std::ofstream(badProfile) << "name ok\nlength forever\n";
    // The cases name a usable profile where the fault is in another word, so that the missing
    // profile is not what gets reported. The numbers sit just outside their ranges, as 0 and 3651
    // do for 1 to 3650. The last first-seed case is valid word by word: 4294967295 is allowed
    // alone, but two seeds from there would need 4294967296.
    const struct {
        std::vector<std::string> words;
        std::string reason;
    } cases[] = {
        {{}, "give at least one --profile"},
        {{"--profile", "commuter", "--fast"}, "unknown flag --fast"},
        {{"--profile", "commuter", "extra"}, "unexpected word extra"},
        {{"--profile", "commuter", "--json=yes"}, "--json takes no value"},
        {{"--profile"}, "--profile needs a value"},
        {{"--profile", "nobody"}, "no built-in profile and no readable file named \"nobody\" (sim --profiles lists them)"},
        {{"--profile", badProfile.string()}, badProfile.string() + ": line 2: \"length\" needs a span of 1s to 8h"},
        {{"--profile", "commuter", "--days", "0"}, "--days needs a whole number from 1 to 3650"},
        {{"--profile", "commuter", "--days", "3651"}, "--days needs a whole number from 1 to 3650"},
        {{"--profile", "commuter", "--days=2x"}, "--days needs a whole number from 1 to 3650"},
        {{"--profile", "commuter", "--seeds", "-1"}, "--seeds needs a whole number from 1 to 100000"},
        {{"--profile", "commuter", "--jobs", "0"}, "--jobs needs a whole number from 1 to 256"},
        {{"--profile", "commuter", "--first-seed", "4294967296"}, "--first-seed needs a whole number from 0 to 4294967295"},
        {{"--profile", "commuter", "--first-seed", "4294967295", "--seeds", "2"},
         "--first-seed plus --seeds runs past the last seed, 4294967295"},
        {{"--profile", "commuter", "--start", "-1"}, "--start needs whole seconds since 1970, up to the year 2100"},
        {{"--profile", "commuter", "--json", "--csv"}, "--json, --csv and --table exclude each other"},
        {{"--profile", "commuter", "--plot", "out.svg"}, "--plot needs a FILE.png"},
    };
    for (const auto& c : cases) {
        const SimRun run = sim(c.words);
        EXPECT_EQ(run.status, 2) << c.reason;
        EXPECT_TRUE(run.out.empty()) << c.reason;
        // The whole text is compared, so a second complaint or a changed order of reason and usage
        // would fail.
        EXPECT_EQ(run.err, "daphnia sim: " + c.reason + "\nusage:\n" + desktop::kSimUsage);
    }
}

TEST(SimToolTest, ProfilesAndHelpNameEveryBuiltInProfile) {
    const SimRun list = sim({"--profiles"});
    EXPECT_EQ(list.status, 0);
    const SimRun help = sim({"--help"});
    EXPECT_EQ(help.status, 0);
    std::vector<std::string> names;
    for (const PlayerProfile& profile : PlayerProfiles::builtIn()) {
        names.push_back(profile.name);
        // The line break and indent before the name and the space after it keep a name from
        // matching inside a longer one or in running text.
        EXPECT_NE(help.out.find("\n  " + profile.name + " "), std::string::npos) << profile.name;
        EXPECT_NE(help.out.find(profile.about + "\n"), std::string::npos) << profile.name;
    }
    // Compared as whole lists, so --profiles must print the bare names, one a line, in the order
    // of the built-in table.
    EXPECT_EQ(linesOf(list.out), names);
    EXPECT_NE(help.out.find(PlayerProfiles::formatHelp()), std::string::npos);
}

// Two profiles, one of them from a file, two seeds, three days (values after a space or an =): a row per profile, seed and
// day in the CSV, the same runs in the JSON, and a summary line per profile in the table.
TEST(SimToolTest, EachFormatCarriesEveryProfileSeedAndDay) {
    const store_tests::ScratchDirectory scratch;
    const auto file = scratch.path() / "lunch.txt";
    // The text gives no name, so the profile goes by its file's name without the ending; the rows
    // below begin with "lunch".
    std::ofstream(file) << "about a lunch-break player\nvisits at 12:30\nlength 10m\n";
    // The runs go side by side on two threads, except under the emulator, where a second thread
    // never runs.
    const std::string jobs = testing_support::kUnderEmulator ? "1" : "2";
    const std::vector<std::string> runs = {"--profile", "commuter", "--profile", file.string(),
                                           "--days", "3", "--seeds=2", "--jobs=" + jobs};
    // Adds one format flag to a copy of the shared words, so the runs differ in nothing but their
    // output. A null format adds none and gives the plain text report.
    const auto with = [&runs](const char* format) {
        std::vector<std::string> words = runs;
        if (format != nullptr) words.push_back(format);
        return sim(words);
    };

    const SimRun csv = with("--csv");
    ASSERT_EQ(csv.status, 0) << csv.err;
    // No progress line off a terminal; only the warning that three days bought the commuter nothing.
    EXPECT_EQ(csv.err.find("\r"), std::string::npos) << csv.err;
    // The whole stream is compared, so this also shows that the lunch profile gets no warning. The
    // 2 runs are the two seeds.
    EXPECT_EQ(csv.err,
              "daphnia sim: warning: profile commuter: never bought an item: it never had the coins for the one it "
              "wanted in any of its 2 runs\n");
    const std::vector<std::string> rows = linesOf(csv.out);
    // A header and 2 profiles x 2 seeds x 3 days make 13 rows. The day changes fastest, then the
    // seed, then the profile, so row 12 is the last profile's seed 2 on day 3.
    ASSERT_EQ(rows.size(), 1u + 2 * 2 * 3);
    EXPECT_EQ(rows[0].rfind("profile,seed,day,coins,earned,visits,kinds_found,caught,spent_on_items,spent_on_bait,items_owned,"
                             "items_placed,bait_minutes,at_coin_limit,caught_0,", 0), 0u);
    EXPECT_EQ(rows[1].rfind("commuter,1,1,", 0), 0u);
    EXPECT_EQ(rows[12].rfind("lunch,2,3,", 0), 0u);

    const SimRun json = with("--json");
    ASSERT_EQ(json.status, 0);
    // The beginning is compared as text because parsing, further down, would accept other spacing
    // and another order of keys.
    EXPECT_EQ(json.out.rfind("{\"days\": 3, \"profiles\": [", 0), 0u);
    EXPECT_NE(json.out.find("\"name\": \"lunch\", \"about\": \"a lunch-break player\""), std::string::npos);
    std::size_t seedRuns = 0;
    // The search resumes one character after the last match, so each run is counted once: 2
    // profiles x 2 seeds = 4.
    for (std::size_t at = json.out.find("{\"seed\": "); at != std::string::npos; at = json.out.find("{\"seed\": ", at + 1)) {
        ++seedRuns;
    }
    EXPECT_EQ(seedRuns, 4u);
    const nlohmann::json report = nlohmann::json::parse(json.out);
    // ASSERT, because indexing a const json array past its end is undefined and not reported as an
    // error.
    ASSERT_EQ(report["profiles"].size(), 2u);
    EXPECT_EQ(report["profiles"][1]["runs"].size(), 2u);
    EXPECT_EQ(report["profiles"][1]["runs"][1]["days"].size(), 3u);
    EXPECT_EQ(report["profiles"][0]["summary"]["kinds"].size(), 61u);

    const SimRun table = with("--table");
    ASSERT_EQ(table.status, 0);
    const std::vector<std::string> lines = linesOf(table.out);
    // Two heading lines, then a row for each profile in the order given.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].rfind("| commuter | >3 (>3 to >3) |", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("| lunch | >3 (>3 to >3) |", 0), 0u) << lines[3];

    const SimRun text = with(nullptr);
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("profile lunch: a lunch-break player\n  means over 2 seeds\n"), std::string::npos);
    // No run completes the picture book in the three days played, so all three figures can only
    // say that it happens after day 3.
    EXPECT_NE(text.out.find("  picture book complete: after day 3 (10%: after day 3, 90%: after day 3), over the seeds\n"),
              std::string::npos);
}

// The report names the kinds in the language given, else in the system's.
TEST(SimToolTest, TheReportNamesTheKindsInTheChosenLanguage) {
    struct Case {
        std::vector<std::string> language;
        const char* rotten;
    };
    // The flag is tried in both spellings, with its value after a space and after an equals sign.
    // The case without it expects English.
    const Case cases[] = {
        {{}, "Rotten Daphnia"},
        {{"--language", "ja"}, "腐敗ミジンコ"},
        {{"--language=en"}, "Rotten Daphnia"},
    };
    for (const Case& c : cases) {
        // One day on one thread is enough, because the kinds are listed with their names however
        // short the run is.
        std::vector<std::string> words = {"--profile", "commuter", "--days", "1", "--jobs", "1", "--json"};
        words.insert(words.end(), c.language.begin(), c.language.end());
        const SimRun run = sim(words);
        ASSERT_EQ(run.status, 0) << run.err;
        const nlohmann::json report = nlohmann::json::parse(run.out);
        EXPECT_EQ(report["profiles"][0]["summary"]["kinds"][30]["name"], c.rotten);
    }
    // The last case asked for English, so finding Japanese here shows that the choice made for a
    // report does not outlast the call.
    EXPECT_EQ(Languages::chosen(), Language::Japanese) << "the tool gives the language back";
    const SimRun wrong = sim({"--profile", "commuter", "--language", "de"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("--language needs ja or en"), std::string::npos) << wrong.err;
}

TEST(SimToolTest, PlotIsAPng) {
    const store_tests::ScratchDirectory scratch;
    const auto plot = scratch.path() / "plot.png";
    const SimRun drawn = sim({"--profile", "commuter", "--profile", "picky", "--days", "2", "--jobs", "1", "--table",
                              "--plot", plot.string()});
    // Whether plots can be drawn is settled when the program is built, so the test asks and checks
    // the matching outcome. The status is 1 and not 2, since the words themselves were right.
    if (!desktop::canDrawSimPlots()) {
        // A cross build made without cairo simulates, and says why there is no picture.
        EXPECT_EQ(drawn.status, 1);
        EXPECT_NE(drawn.err.find("made without cairo"), std::string::npos) << drawn.err;
        EXPECT_FALSE(std::filesystem::exists(plot));
        return;
    }
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    std::ifstream png(plot, std::ios::binary);
    // The first eight bytes of a PNG are fixed. They contain no NUL, so comparing with a plain
    // literal covers all of them.
    std::string signature(8, '\0');
    png.read(signature.data(), 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");

}

// Input that would hang, exhaust memory or run for days is refused before any run, with why.
TEST(SimToolTest, InputThatCannotFinishIsRefusedBeforeTheRuns) {
    const store_tests::ScratchDirectory scratch;
    const std::string folder = scratch.path().string();
    const auto fifo = scratch.path() / "fifo";
    // Opening a pipe that has no writer blocks the reader, so the tool has to look at the kind of
    // file before it opens it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto large = scratch.path() / "large.txt";
    // 70 KiB against a limit of 64 KiB. The content would be harmless as a profile, so the size
    // alone is the reason to refuse it.
    std::ofstream(large) << std::string(70 * 1024, '#');
    const auto busy = scratch.path() / "busy.txt";
    {
        std::ofstream out(busy);
        out << "visits at";
        // One visit more than the 144 allowed, which is a day of 24 hours with six visits an hour.
        for (int i = 0; i < 145; ++i) out << " 8:00";
        out << "\n";
    }
    // The folder "missing" is not created, so the plot could not be written. That has to come out
    // before the runs and not after them.
    const auto nowhere = scratch.path() / "missing" / "plot.png";
    // Two cases carry terminal control bytes, which must be quoted back as text such as \x1B so
    // that the message cannot steer the terminal. The last case keeps each value within its own
    // limit and fails on the product: 2 profiles x 100000 seeds are 200000 runs, and x 365 days
    // they make 73000000 days, above the 20000000 allowed.
    const struct {
        std::vector<std::string> words;
        std::string reason;
    } cases[] = {
        {{"--profile", folder}, "\"" + folder + "\" is a folder, not a profile file"},
        {{"--profile", fifo.string()}, "\"" + fifo.string() + "\" is not a regular file, so it is not read as a profile"},
        {{"--profile", "/dev/zero"}, "\"/dev/zero\" is not a regular file, so it is not read as a profile"},
        {{"--profile", large.string()}, "\"" + large.string() + "\" is larger than 64 KiB, too large for a profile"},
        {{"--profile", busy.string()},
         busy.string() + ": line 1: \"visits at\" takes at most 144 times a day, as many as \"visits every 10m\" makes"},
        {{"--profile", "\x1b]0;x\x07"}, "no built-in profile and no readable file named \"\\x1B]0;x\\x07\" (sim "
                                         "--profiles lists them)"},
        {{"--profile", "commuter", "--\x1b[2J"}, "unknown flag --\\x1B[2J"},
        {{"--profile", "commuter", "--plot", nowhere.string()}, "--plot \"" + nowhere.string() + "\": no folder to write it in"},
        {{"--profile", "commuter", "--plot", folder + "/"}, "--plot needs a FILE.png"},
        {{"--profile", "commuter", "--profile", "picky", "--seeds", "100000", "--days", "365"},
         "200000 runs x 365 days is 73000000 days to play, more than the 20000000 that finish in minutes; "
         "ask for fewer profiles, seeds or days"},
    };
    for (const auto& c : cases) {
        const SimRun run = sim(c.words);
        EXPECT_EQ(run.status, 2) << c.reason;
        EXPECT_EQ(run.err, "daphnia sim: " + c.reason + "\nusage:\n" + desktop::kSimUsage);
    }
}

// A saved tank as the designer's starting point: the runs start from its coins, its items and
// its picture book, the same from its data folder as from the file it was exported to, and the
// first day is the one after it was last left.
TEST(SimToolTest, RunsStartFromASavedTank) {
    const store_tests::ScratchDirectory scratch;
    const auto folder = scratch.path() / "data";
    std::filesystem::create_directories(folder);
    constexpr std::int64_t kLeft = 1801440000 + 5 * 3600;  // 2027-02-01 05:00 UTC
    {
        // The store lives in its own block so that it is closed before the export and the runs
        // open the same folder.
        sqlite::SqliteStore store(folder);
        store.setInt(SaveKey::kFirstTime, 1);
        store.setInt(SaveKey::kPossessCoin, 5000);
        // Placing an item and owning it are separate entries. Both are set, because the row below
        // expects one item owned and one placed.
        store.setInt(SaveData::getItemKey(ITEM_TANK), 2);
        store.setBool(SaveData::getPurchaseKey(ITEM_TANK, 2), true);
        store.setBool(SaveData::getRegisterKey(7), true);
        store.setInt64(SaveData::getRegisterDayKey(7), kLeft - 86400);
        store.setInt64(SaveKey::kExitTime, kLeft);
    }
    const auto exported = scratch.path() / "tank.sqlite3";
    ASSERT_TRUE(sqlite::exportStoreFile(folder, exported, false).done);
    const auto watcher = scratch.path() / "watcher.txt";
    // A player who catches nothing earns nothing, so the coins in the report are still those of
    // the save.
    std::ofstream(watcher) << "catch nothing\n";

    const SimRun fromFolder = sim({"--profile", watcher.string(), "--days", "2", "--csv", "--from", folder.string()});
    ASSERT_EQ(fromFolder.status, 0) << fromFolder.err;
    const std::vector<std::string> rows = linesOf(fromFolder.out);
    // The header and two days; without --seeds there is a single run, with seed 1.
    ASSERT_EQ(rows.size(), 3u);
    // Day 1: the saved coins, kinds 0 (the tank's ordinary fleas) and 7, one item owned and placed.
    EXPECT_EQ(rows[1].rfind("watcher,1,1,5000,0,1,", 0), 0u) << rows[1];
    // These are six neighbouring columns: nothing spent on items or bait, one item owned, one
    // placed, no bait minutes and no time at the coin limit.
    EXPECT_NE(rows[1].find(",0,0,1,1,0,0,"), std::string::npos) << rows[1];
    const SimRun fromFile = sim({"--profile", watcher.string(), "--days", "2", "--csv", "--from", exported.string()});
    // The export must lose nothing the runs depend on, so the two reports have to match byte for
    // byte.
    EXPECT_EQ(fromFile.out, fromFolder.out);
    const SimRun json = sim({"--profile", watcher.string(), "--days", "1", "--json", "--from", folder.string()});
    // The list is indexed by kind. Kinds 0 and 7 were there at the start and count as seen on day
    // 1, while null marks a kind not seen.
    EXPECT_NE(json.out.find("\"first_seen_day\": [1, null, null, null, null, null, null, 1, null"), std::string::npos)
        << json.out.substr(0, 400);

    const auto empty = scratch.path() / "empty";
    // The folder exists but is empty, so it is the missing store that is refused and not the path.
    std::filesystem::create_directories(empty);
    const SimRun refused = sim({"--profile", "commuter", "--from", empty.string()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err.rfind("daphnia sim: --from \"" + empty.string() + "\": the folder holds no saved tank "
                                "(store.sqlite3)\n", 0), 0u) << refused.err;
}

// A bait that waits for the shop to be bought out, with a buying rule that never buys it out,
// never baits: said once the runs are done, and in the JSON.
TEST(SimToolTest, ARuleThatNeverActedIsNamed) {
    const store_tests::ScratchDirectory scratch;
    const auto greedy = scratch.path() / "greedy.txt";
    std::ofstream(greedy) << "buy rare-first\nbait best\nbait-when furnished\n";
    const SimRun run = sim({"--profile", greedy.string(), "--days", "60", "--table"});
    ASSERT_EQ(run.status, 0);
    // The warning leaves the status at 0, since the runs themselves succeeded. Without --seeds
    // there is one run, hence "any of its 1 runs".
    EXPECT_EQ(run.err, "daphnia sim: warning: profile greedy: never used bait: \"bait-when furnished\" waits for the shop "
                       "to be bought out, which its buying never did in any of its 1 runs\n");
    // The counterpart: over the same 60 days, a profile whose rules all came into play prints no
    // warning.
    const SimRun once = sim({"--profile", "once-a-day", "--days", "60", "--table"});
    EXPECT_TRUE(once.err.empty()) << once.err;
}

}  // namespace
