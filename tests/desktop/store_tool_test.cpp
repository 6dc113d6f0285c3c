/*
 * Runs the `store` subcommands inside the test process and compares their exit status, output and
 * error text, and often the store they leave behind. The first tests call the dump, quoting and
 * value-parsing functions directly, on memory stores or plain strings. The rest go through a
 * fixture that gives a test its own data directory; a value reaches a later call through the store
 * in that directory. Some tests damage that store or hold the game's lock on it first, then
 * compare the directory's bytes to show that a read or a refusal changed nothing. Files placed
 * beside the directory are outside the fixture's cleanup, so those tests remove them at their own
 * end.
 */
#include <fstream>
#include <iterator>
#include <sstream>
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "desktop/command_line.h"
#include "desktop/store_tool.h"
#include "engine/memory_store.h"
#include "platform/posix/data_directory_lock.h"
#include "engine/shown_text.h"
#include "platform/sqlite/sqlite_store.h"

namespace {

// One finished command. The tests expect status 0 for success, 1 for a well-formed request that
// could not be met, such as a missing key or a running game, and 2 for words that make no valid
// command.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

class StoreToolTest : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run at the same time out of each other's
    // directory. Leftovers under that name are removed, but the directory is not created: commands
    // start where no game was ever saved, and a test can check that reading creates nothing.
    void SetUp() override {
        directory_ = std::filesystem::temp_directory_path() /
                     ("daphnia-store-tool-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    // The directory goes after the caller's words, as a flag with its value, so a command with too
    // few words is still reported as such. A test of the `--data-dir` flag itself can't use this
    // helper.
    ToolRun tool(std::vector<std::string> words) {
        words.push_back("--data-dir");
        words.push_back(directory_.string());
        std::ostringstream out;
        std::ostringstream err;
        const int status = desktop::runStoreCommand(words, desktop::Options{}, out, err);
        return {status, out.str(), err.str()};
    }

    // Tests that damage the store write to this path directly, so a `set` has to create the file
    // first.
    std::filesystem::path storeFile() const { return directory_ / sqlite::SqliteStore::kFileName; }

    // The data directory's files and their bytes, to show that nothing changed.
    std::vector<std::pair<std::string, std::string>> snapshot() const {
        std::vector<std::pair<std::string, std::string>> files;
        // The iterator throws if the directory does not exist, so take a snapshot only after
        // something has been saved. It lists the top level alone, including any journal, lock or
        // backup file lying there.
        for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
            std::ifstream in(entry.path(), std::ios::binary);
            files.emplace_back(entry.path().filename().string(),
                               std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
        // Directory iteration has no defined order; without sorting, two snapshots of the same
        // files could compare unequal.
        std::sort(files.begin(), files.end());
        return files;
    }

    std::filesystem::path directory_;
};

// Keys are added out of order to show that the dump sorts them by byte: the key starting with the
// escape byte 0x1B is set last and printed first. The literal with `\x9b` is split in two because
// a hex escape would otherwise swallow the digits 31 after it.
TEST(StoreDumpTest, OneSortedLinePerKeyWithTypeAndValue) {
    engine::MemoryStore store;
    // Tab, newline and backslash would each make a line ambiguous, so the dump writes them as two
    // characters. An entry stays on one line with two real tabs, and a reader can split it at
    // those.
    store.setText("NOTE", "two\tparts\nand a \\ slash");
    store.setInt("POSSESS_COIN", -7);
    store.setBool("FIRST_TIME", false);
    store.setInt64("EXIT_TIME", 1773144000123);
    // 0.5 has an exact binary form, so the expected text does not depend on how floats are
    // rounded.
    store.setFloat("WF_PROBABILITY_0", 0.5f);
    // What a terminal would take as commands (a new window title, a CSI in its one-byte form,
    // a byte that is no UTF-8) is shown as escapes; other scripts stay as they are.
    store.setText("\x1b[2JKEY", "\x1b]0;owned\x07 \xc2\x9b" "31m \xff \x7f ミジンコ");
    std::ostringstream out;
    desktop::dumpStore(store, out);
    EXPECT_EQ(out.str(),
              "\\x1B[2JKEY\ttext\t\\x1B]0;owned\\x07 \\xC2\\x9B31m \\xFF \\x7F ミジンコ\n"
              "EXIT_TIME\tint64\t1773144000123\n"
              "FIRST_TIME\tbool\tfalse\n"
              "NOTE\ttext\ttwo\\tparts\\nand a \\\\ slash\n"
              "POSSESS_COIN\tint\t-7\n"
              "WF_PROBABILITY_0\tfloat\t0.5\n");
}

TEST(StoreShellWordTest, PathsAreQuotedForTheShell) {
    struct Case {
        const char* path;
        const char* word;
    };
    // Plain paths stay bare, and a space or `$` brings single quotes. Nothing can be escaped
    // inside those, so the quote in `it's` closes the string, adds `\'` and opens it again:
    // `'it'\''s'`. Control bytes need the `$'...'` form, where `\x1B` and `\'` are escapes. An
    // empty path becomes `''`, since otherwise the shell would drop the word.
    const Case cases[] = {
        {"/home/mai/tank.sqlite3", "/home/mai/tank.sqlite3"},
        {"/home/mai/my tanks/x", "'/home/mai/my tanks/x'"},
        {"/tmp/it's; rm -rf ~", "'/tmp/it'\\''s; rm -rf ~'"},
        {"/tmp/$(reboot)", "'/tmp/$(reboot)'"},
        {"/tmp/a\x1b]0;x\x07'b", "$'/tmp/a\\x1B]0;x\\x07\\'b'"},
        {"", "''"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::shellQuoted(c.path), c.word) << c.path;
}

TEST(StoreValueTest, ValuesMustFitTheirType) {
    struct Case {
        engine::StoredType type;
        const char* text;
        bool fits;
    };
    // The limits are tried from both sides: 2147483648 is one more than a 32-bit int holds, and
    // 1e99 is far beyond the largest float, about 3.4e38. The whole text must be the number, so `
    // 12` and `12abc` fail, although C's own parsing functions would take a number from both.
    const Case cases[] = {
        {engine::StoredType::Bool, "true", true},
        {engine::StoredType::Bool, "false", true},
        {engine::StoredType::Bool, "1", false},
        {engine::StoredType::Bool, "True", false},
        {engine::StoredType::Int, "-2147483648", true},
        {engine::StoredType::Int, "2147483648", false},
        {engine::StoredType::Int, "12abc", false},
        {engine::StoredType::Int, " 12", false},
        {engine::StoredType::Int, "", false},
        {engine::StoredType::Int64, "9223372036854775807", true},
        {engine::StoredType::Int64, "1.5", false},
        {engine::StoredType::Float, "0.25", true},
        {engine::StoredType::Float, "1e3", true},
        {engine::StoredType::Float, "inf", false},
        {engine::StoredType::Float, "1e99", false},
        {engine::StoredType::Float, "half", false},
        {engine::StoredType::Text, "", true},
        {engine::StoredType::Text, "any thing", true},
    };
    for (const Case& c : cases) {
        // A new store for each case, so the entry count below comes from this value alone.
        engine::MemoryStore store;
        EXPECT_EQ(desktop::storeValueFromText(store, "K", c.type, c.text), c.fits)
            << engine::storedTypeName(c.type) << " " << c.text;
        // A value that does not fit must leave no entry at all, not a zero or a number cut short.
        EXPECT_EQ(store.entries().size(), c.fits ? 1u : 0u) << c.text;
    }
}

// Both values go in by separate commands and come out by others, so this covers the path through
// the file on disk. `get` prints the bare value, `dump` the key and type as well.
TEST_F(StoreToolTest, SetThenGetAndDumpThroughTheDataDirectory) {
    EXPECT_EQ(tool({"set", "POSSESS_COIN", "int", "120"}).status, 0);
    EXPECT_EQ(tool({"set", "WF0_REGISTER", "bool", "true"}).status, 0);
    const ToolRun got = tool({"get", "POSSESS_COIN"});
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, "120\n");
    const ToolRun dumped = tool({"dump"});
    EXPECT_EQ(dumped.status, 0);
    EXPECT_EQ(dumped.out, "POSSESS_COIN\tint\t120\nWF0_REGISTER\tbool\ttrue\n");
}

TEST_F(StoreToolTest, ReadingAGameNeverSavedShowsNothingAndCreatesNothing) {
    EXPECT_EQ(tool({"dump"}).out, "");
    EXPECT_EQ(tool({"get", "POSSESS_COIN"}).status, 1);
    // Opening a store for writing would create the directory, so this shows that reading takes
    // another path. It holds only because SetUp leaves the directory uncreated.
    EXPECT_FALSE(std::filesystem::exists(directory_));
}

TEST_F(StoreToolTest, WrongUseAnswersOneOrTwo) {
    struct Case {
        std::vector<std::string> words;
        int status;
        const char* message;
    };
    // A missing key answers 1, because the command was well formed; the other rows are wrong use
    // and answer 2. Keys are echoed with control bytes escaped, so `get` with a colour sequence
    // reports `\x1B[31m` as visible text.
    const Case cases[] = {
        {{"get", "NOTHING"}, 1, "nothing stored under NOTHING"},
        {{"set", "K", "blob", "1"}, 2, "unknown type blob"},
        {{"set", "POSSESS_COIN", "int", "many"}, 2, "many does not fit the type int"},
        {{"set", "WF0_REGISTER", "bool", "yes"}, 2, "yes does not fit the type bool"},
        {{"get", "\x1b[31m"}, 1, "nothing stored under \\x1B[31m"},
        {{"set", "K", "int"}, 2, "wrong number of words for store set"},
        {{"get"}, 2, "wrong number of words for store get"},
        {{"drop"}, 2, "unknown store command drop"},
        {{"dump", "--verbose"}, 2, "unknown flag --verbose"},
        {{}, 2, "dump, get, set, export, import or recover?"},
        {{"get", ""}, 2, "the key is empty"},
        {{"dump", "--force"}, 2, "--force goes with store set, import and export only"},
        {{"recover"}, 2, "wrong number of words for store recover"},
        {{"export"}, 2, "wrong number of words for store export"},
        {{"import", "a", "b"}, 2, "wrong number of words for store import"},
        {{"import", ""}, 2, "the file name is empty"},
    };
    for (const Case& c : cases) {
        const ToolRun run = tool(c.words);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_EQ(tool({"dump"}).out, "") << "nothing was written by the failed sets";
}

// The data folder given as "--data-dir=DIR" or "--data-dir DIR", anywhere among the words; a
// value that starts with a dash is still a value.
TEST_F(StoreToolTest, FlagsTakeTheirValueEitherWayAndWordsMayStartWithADash) {
    // Passes the words on unchanged, unlike tool(), whose added `--data-dir` would supply the very
    // value that some of these cases leave out.
    const auto store = [](const std::vector<std::string>& words) {
        std::ostringstream out, err;
        const int status = desktop::runStoreCommand(words, desktop::Options{}, out, err);
        return ToolRun{status, out.str(), err.str()};
    };
    const std::string folder = directory_.string();
    EXPECT_EQ(store({"--data-dir=" + folder, "set", "POSSESS_COIN", "int", "-5"}).status, 0);
    EXPECT_EQ(store({"get", "--data-dir", folder, "POSSESS_COIN"}).out, "-5\n");
    // An empty value after `=` is an error even when a folder follows as the next word:
    // `--data-dir=` does not reach forward for it. In the last row the folder is correct, so the
    // only mistake is the value given to `--force`.
    const struct {
        std::vector<std::string> words;
        std::string reason;
    } wrong[] = {
        {{"dump", "--data-dir="}, "--data-dir needs a directory"},
        {{"dump", "--data-dir=", folder}, "--data-dir needs a directory"},
        {{"dump", "--data-dir"}, "--data-dir needs a value"},
        {{"set", "K", "int", "1", "--force=no", "--data-dir", folder}, "--force takes no value"},
    };
    for (const auto& c : wrong) {
        const ToolRun run = store(c.words);
        EXPECT_EQ(run.status, 2) << c.reason;
        // The whole error text is compared, so the reason must come first, on its own line, with
        // the usage after it.
        EXPECT_EQ(run.err, "daphnia store: " + c.reason + "\nusage:\n" + desktop::kStoreUsage);
    }
}

TEST_F(StoreToolTest, SetRefusesWhileTheGameHoldsTheDataDirectory) {
    // The lock object lives to the end of the test, standing in for a running game. It belongs to
    // this same process, so the lock must also keep out a second holder within one process.
    posix::DataDirectoryLock game(directory_);
    ASSERT_TRUE(game.acquired());
    const ToolRun run = tool({"set", "POSSESS_COIN", "int", "5"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the game is running"), std::string::npos) << run.err;
    EXPECT_EQ(tool({"dump"}).status, 0) << "reading needs no lock";
}

// The game reads a value of another type as absent and writes over it, so set refuses a
// game key with the wrong type unless told twice; keys the game never uses take any type.
TEST_F(StoreToolTest, SetKnowsTheTypeOfEveryKeyOfTheGame) {
    struct Case {
        std::vector<std::string> words;
        int status;
        const char* message;
    };
    // The rows run in order against one store, and the dump at the end shows what the accepted
    // ones left. `--force` overrides a wrong type or an unknown key, but not an empty key. A near
    // miss brings a suggestion, as WF61_REGISTER does for WF60_REGISTER; HIGH_SCORE is close to no
    // key and gets none.
    const Case cases[] = {
        {{"set", "POSSESS_COIN", "int64", "5000"}, 2,
         "the game keeps POSSESS_COIN as int, not int64 (--force writes it anyway)"},
        {{"set", "EXIT_TIME", "int", "1773144000"}, 2, "the game keeps EXIT_TIME as int64, not int"},
        {{"set", "WF60_REGISTER", "int", "1"}, 2, "the game keeps WF60_REGISTER as bool, not int"},
        {{"set", "WF29_ROT", "int", "1"}, 2, "the game keeps WF29_ROT as int64, not int"},
        {{"set", "Item3_3_PURCHASE", "text", "yes"}, 2, "the game keeps Item3_3_PURCHASE as bool, not text"},
        {{"set", "BAIT_ICON_PATH", "int", "2"}, 2, "the game keeps BAIT_ICON_PATH as text, not int"},
        {{"set", "LANGUAGE", "bool", "true"}, 2, "the game keeps LANGUAGE as text, not bool"},
        {{"set", "LANGUAGE", "text", "en"}, 0, ""},
        {{"set", "", "int", "1"}, 2, "the key is empty"},
        {{"set", "", "int", "1", "--force"}, 2, "the key is empty"},
        {{"set", "POSSESS_COIN", "int", "5000"}, 0, ""},
        {{"set", "EXIT_TIME", "int", "1773144000", "--force"}, 0, ""},
        // A key the game does not use would be read by nothing, ever: a slip, most likely.
        {{"set", "POSSES_COIN", "int", "1"}, 2,
         "daphnia store: the game does not use the key POSSES_COIN (did you mean POSSESS_COIN?); --force writes it "
         "anyway\n"},
        {{"set", "possess_coin", "int", "1"}, 2, "the key possess_coin (did you mean POSSESS_COIN?)"},
        {{"set", "WF61_REGISTER", "bool", "true"}, 2, "the key WF61_REGISTER (did you mean WF60_REGISTER?)"},
        {{"set", "HIGH_SCORE", "int", "1"}, 2, "the game does not use the key HIGH_SCORE; --force"},
        {{"set", "MY_NOTE", "text", "hello", "--force"}, 0, ""},
    };
    for (const Case& c : cases) {
        const ToolRun run = tool(c.words);
        EXPECT_EQ(run.status, c.status) << c.words[1];
        // An empty message is found at position 0 of any text, so for the accepted rows the status
        // is what counts.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // EXIT_TIME appears as int, not int64: a forced write keeps the type that was asked for and
    // does not convert it to the game's.
    EXPECT_EQ(tool({"dump"}).out,
              "EXIT_TIME\tint\t1773144000\nLANGUAGE\ttext\ten\nMY_NOTE\ttext\thello\nPOSSESS_COIN\tint\t5000\n");
}

TEST_F(StoreToolTest, ReadingADamagedStoreReportsItAndChangesNothing) {
    ASSERT_EQ(tool({"set", "POSSESS_COIN", "int", "120"}).status, 0);
    {
        std::fstream io(storeFile(), std::ios::binary | std::ios::in | std::ios::out);
        // Opening for both reading and writing keeps the rest of the file. These 20 bytes cover
        // the 16-byte text that opens every SQLite file, which is why SQLite answers "file is not
        // a database".
        io << "not a store any more";
    }
    // Taken after the damage, so a repair, a renamed store or a new file beside it would all show
    // up as a difference.
    const auto before = snapshot();
    for (const std::vector<std::string>& words : {std::vector<std::string>{"dump"}, {"get", "POSSESS_COIN"}}) {
        const ToolRun run = tool(words);
        EXPECT_EQ(run.status, 1) << words[0];
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(storeFile().string() + " is damaged (file is not a database); it is left as it is"),
                  std::string::npos)
            << run.err;
    }
    EXPECT_EQ(snapshot(), before);
}

// A store whose header lets SQLite only read it: the game loads it, so the tool shows it.
TEST_F(StoreToolTest, ReadingAStoreThatCanOnlyBeReadShowsIt) {
    ASSERT_EQ(tool({"set", "POSSESS_COIN", "int", "120"}).status, 0);
    {
        std::fstream io(storeFile(), std::ios::binary | std::ios::in | std::ios::out);
        // Byte 18 of the SQLite header is the write version. A value above 2 there, with the read
        // version in byte 19 left alone, makes SQLite open the file for reading only.
        io.seekp(18);
        io.put('\x03');
    }
    const auto before = snapshot();
    const ToolRun dumped = tool({"dump"});
    EXPECT_EQ(dumped.status, 0) << dumped.err;
    EXPECT_EQ(dumped.out, "POSSESS_COIN\tint\t120\n");
    EXPECT_EQ(tool({"get", "POSSESS_COIN"}).out, "120\n");
    EXPECT_EQ(snapshot(), before);

    // The same store that could be read must refuse a write with a reason, not report success for
    // a value that was lost.
    const ToolRun set = tool({"set", "POSSESS_COIN", "int", "130"});
    EXPECT_EQ(set.status, 1);
    EXPECT_NE(set.err.find("nothing could be written to " + storeFile().string() + " (its format allows reading only)"),
              std::string::npos)
        << set.err;
}

TEST_F(StoreToolTest, RecoverCopiesWhatCanBeReadFromAKeptFile) {
    // A sibling of the fixture's directory, which TearDown does not reach; the last line of the
    // test removes it.
    const std::filesystem::path kept = directory_.string() + "-kept";
    {
        // The inner scope ends the batch first and then the store, in reverse order of
        // declaration, so the file is closed before `recover` opens it.
        sqlite::SqliteStore old(kept);
        engine::StoreBatch batch(old);
        old.setInt("POSSESS_COIN", 900);
        old.setInt64("EXIT_TIME", 1773144000);
        old.setText("BAIT_ICON_PATH", "Image/Bait/Bait_2.png");
    }
    const std::filesystem::path keptFile = kept / sqlite::SqliteStore::kFileName;
    // These two show that `recover` merges: POSSESS_COIN is in both stores and the kept 900
    // replaces 5, while FIRST_TIME is missing from the kept file and stays. The message counts the
    // 3 entries copied, not the 4 in the result.
    ASSERT_EQ(tool({"set", "POSSESS_COIN", "int", "5"}).status, 0);
    ASSERT_EQ(tool({"set", "FIRST_TIME", "int", "1"}).status, 0);

    const ToolRun run = tool({"recover", keptFile.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "copied 3 entries from " + keptFile.string() + " into " + storeFile().string() + "\n");
    EXPECT_EQ(tool({"dump"}).out,
              "BAIT_ICON_PATH\ttext\tImage/Bait/Bait_2.png\nEXIT_TIME\tint64\t1773144000\n"
              "FIRST_TIME\tint\t1\nPOSSESS_COIN\tint\t900\n");

    // The same path now holds plain text. It looks like a setting, but must be refused as no
    // database, not parsed.
    std::ofstream(keptFile, std::ios::binary | std::ios::trunc) << "POSSESS_COIN=999999";
    const ToolRun unreadable = tool({"recover", keptFile.string()});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_NE(unreadable.err.find("cannot read " + keptFile.string() + " (file is not a database)"), std::string::npos)
        << unreadable.err;

    posix::DataDirectoryLock game(directory_);
    ASSERT_TRUE(game.acquired());
    EXPECT_EQ(tool({"recover", keptFile.string()}).status, 1);
    std::filesystem::remove_all(kept);
}

// What `store dump` shows of a tank is what it shows after the tank has moved.
TEST_F(StoreToolTest, AnExportedTankImportsWithEveryValueAsItWas) {
    ASSERT_EQ(tool({"set", "POSSESS_COIN", "int", "120"}).status, 0);
    ASSERT_EQ(tool({"set", "EXIT_TIME", "int64", "1773144000"}).status, 0);
    ASSERT_EQ(tool({"set", "BAIT_ICON_PATH", "text", "Image/Bait/Bait_3.png"}).status, 0);
    ASSERT_EQ(tool({"set", "WF7_REGISTER", "bool", "true"}).status, 0);
    const std::string before = tool({"dump"}).out;
    const std::filesystem::path file = directory_.string() + "-tank.sqlite3";

    const ToolRun exported = tool({"export", file.string()});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "Exported the saved tank (4 entries) to " + file.string() + ".\n");
    const ToolRun again = tool({"export", file.string()});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "daphnia store: " + file.string() + " already exists and was left as it is (--force replaces it).\n");
    EXPECT_EQ(tool({"export", file.string(), "--force"}).status, 0);

    // Removing the directory makes the import start from nothing, as on another machine, so the
    // equal dump below can come only from the exported file.
    std::filesystem::remove_all(directory_);
    const ToolRun imported = tool({"import", file.string()});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(tool({"dump"}).out, before);

    // Makes the current store differ from the file about to replace it. The 5 is how the backup is
    // recognised at the end of the test.
    ASSERT_EQ(tool({"set", "POSSESS_COIN", "int", "5"}).status, 0);
    const ToolRun replaced = tool({"import", file.string()});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    const std::string lastLine = replaced.out.substr(replaced.out.find('\n') + 1);
    const std::string command = "To bring it back: daphnia store import ";
    // `rfind` with position 0 asks whether the line starts with this text. What follows
    // `.before-import-` is left out because the test can't know it in advance.
    ASSERT_EQ(lastLine.rfind(command + storeFile().string() + ".before-import-", 0), 0u) << replaced.out;
    EXPECT_EQ(lastLine.substr(lastLine.find(" --data-dir ")), " --data-dir " + directory_.string() + "\n");
    EXPECT_EQ(tool({"dump"}).out, before);
    // Cuts the backup's path out of the printed command, from the end of the fixed words to `
    // --data-dir `. This works because these paths need no shell quotes; a quoted path would have
    // to be unquoted first.
    const std::string backup = lastLine.substr(command.size(), lastLine.find(" --data-dir ") - command.size());
    EXPECT_EQ(tool({"import", backup}).status, 0);
    EXPECT_NE(tool({"dump"}).out.find("POSSESS_COIN\tint\t5\n"), std::string::npos);
    std::filesystem::remove(file);
}

TEST_F(StoreToolTest, ImportWaitsForTheGameToCloseAndExportDoesNot) {
    ASSERT_EQ(tool({"set", "POSSESS_COIN", "int", "120"}).status, 0);
    const std::filesystem::path file = directory_.string() + "-tank.sqlite3";
    const std::filesystem::path otherDirectory = directory_.string() + "-other";
    {
        sqlite::SqliteStore other(otherDirectory);
        other.setInt("POSSESS_COIN", 9);
        other.setInt("SOMETHING_ELSE", 9);
    }
    const std::filesystem::path otherFile = otherDirectory / sqlite::SqliteStore::kFileName;
    // Taken before the lock and compared while it is held, so neither the lock, the refused import
    // nor the export may change a byte of the directory.
    const auto before = snapshot();
    {
        posix::DataDirectoryLock game(directory_);
        ASSERT_TRUE(game.acquired());
        // `--force` is given to show that it does not get past a running game. Further down, the
        // same flag does get past the unknown key.
        const ToolRun refused = tool({"import", otherFile.string(), "--force"});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err, "daphnia store: the game is running with " + directory_.string() +
                                   "; close it before importing a tank\n");
        const ToolRun exported = tool({"export", file.string()});
        EXPECT_EQ(exported.status, 0) << exported.err;
        EXPECT_EQ(snapshot(), before);
    }

    // A refusal that --force overrides says so.
    const ToolRun unknown = tool({"import", otherFile.string()});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err, "daphnia store: " + otherFile.string() +
                               " holds the key \"SOMETHING_ELSE\", which the game does not use (--force imports it "
                               "anyway).\n");
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(tool({"import", otherFile.string(), "--force"}).status, 0);
    // The import replaces the whole store: it now holds exactly the other store's two keys.
    EXPECT_EQ(tool({"dump"}).out, "POSSESS_COIN\tint\t9\nSOMETHING_ELSE\tint\t9\n");
    std::filesystem::remove(file);
    std::filesystem::remove_all(otherDirectory);
}

// A damaged store is kept as it was, which import refuses: the line says what brings back what
// it still holds, quoted so that it can be pasted into a shell as it stands.
TEST_F(StoreToolTest, AfterImportingOverADamagedStoreTheLineNamesTheCommandThatWorks) {
    // The space, the quote and the raw escape byte force the `$'...'` quoting. The directory lies
    // outside the fixture's own, so it is cleared here and again at the end.
    const std::filesystem::path odd = directory_.string() + " it's\x1b[31m";
    std::filesystem::remove_all(odd);
    // The same as tool() but for the odd directory; the words are taken by value because two more
    // are added.
    const auto inOdd = [&odd](std::vector<std::string> words) {
        words.insert(words.end(), {"--data-dir", odd.string()});
        std::ostringstream out;
        std::ostringstream err;
        const int status = desktop::runStoreCommand(words, desktop::Options{}, out, err);
        return ToolRun{status, out.str(), err.str()};
    };
    const std::filesystem::path oddStore = odd / sqlite::SqliteStore::kFileName;
    {
        sqlite::SqliteStore old(odd);
        engine::StoreBatch batch(old);
        old.setInt("POSSESS_COIN", 4321);
        // 60 notes of 200 bytes make about 12,000 bytes, which spreads the store over several
        // 4096-byte pages. The ZZ_ prefix sorts them after POSSESS_COIN, so the coins are not on
        // the page that gets damaged.
        for (int note = 0; note < 60; ++note) old.setText("ZZ_NOTE_" + std::to_string(note), std::string(200, 'z'));
    }
    {
        // The last page, which holds some of the notes sorted after the coins, is worn away.
        std::fstream io(oddStore, std::ios::binary | std::ios::in | std::ios::out);
        io.seekp(0, std::ios::end);
        const std::streamoff size = io.tellp();
        // Only the last 4096 bytes are overwritten. The header at the front stays whole, so the
        // file is still recognised as a database and part of it can be read, unlike the fully
        // unreadable file in the `recover` test.
        io.seekp(size - 4096);
        for (int i = 0; i < 4096; ++i) io.put('\x55');
    }
    const std::filesystem::path tank = directory_.string() + "-tank.sqlite3";
    // The healthy tank holds 9 coins, so the 4321 found at the end can come only from the damaged
    // store's backup.
    ASSERT_EQ(tool({"set", "POSSESS_COIN", "int", "9"}).status, 0);
    ASSERT_EQ(tool({"export", tank.string()}).status, 0);

    const ToolRun imported = inOdd({"import", tank.string()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const std::string line = imported.out.substr(imported.out.find('\n') + 1);
    const std::string quotedDirectory = "$'" + directory_.string() + " it\\'s\\x1B[31m'";
    // The closing quote is cut off because the backup's name continues inside the same quoted
    // word, as in `$'DIR/store.sqlite3.before-import-`. The next check looks for the quote that
    // ends it, followed by the directory as a quoted word of its own.
    const std::string expected = "To bring it back: daphnia store recover " + quotedDirectory.substr(0, quotedDirectory.size() - 1) +
                                 "/store.sqlite3.before-import-";
    ASSERT_EQ(line.rfind(expected, 0), 0u) << line;
    EXPECT_EQ(line.substr(line.find("' --data-dir ")), "' --data-dir " + quotedDirectory + "\n");
    EXPECT_EQ(imported.out.find('\x1b'), std::string::npos) << "no raw escape reaches the terminal";

    // What the line names, as a shell would pass it, brings the old coins back.
    std::filesystem::path backup;
    // The end of the backup's name is not known here, so the file is found by its prefix. Its real
    // path is what a shell would hand over after undoing the quotes.
    for (const auto& entry : std::filesystem::directory_iterator(odd)) {
        if (entry.path().filename().string().rfind("store.sqlite3.before-import-", 0) == 0) backup = entry.path();
    }
    ASSERT_FALSE(backup.empty());
    EXPECT_EQ(inOdd({"import", backup.string()}).status, 1) << "import refuses the damaged file";
    const ToolRun recovered = inOdd({"recover", backup.string()});
    EXPECT_EQ(recovered.status, 0) << recovered.err;
    // The import had put 9 here, so `recover` must have overwritten it with the value from the
    // undamaged pages.
    EXPECT_EQ(inOdd({"get", "POSSESS_COIN"}).out, "4321\n");
    std::filesystem::remove_all(odd);
    std::filesystem::remove(tank);
}

// Replacing a device as root would break the machine: --force replaces regular files only.
TEST_F(StoreToolTest, ExportRefusesToReplaceADeviceEvenWithForce) {
    ASSERT_EQ(tool({"set", "POSSESS_COIN", "int", "120"}).status, 0);
    const ToolRun run = tool({"export", "/dev/null", "--force"});
    EXPECT_EQ(run.status, 1);
    // An ordinary user could not replace the device anyway, for lack of rights. Comparing the
    // whole message shows that the file's type was the reason for the refusal, which is what
    // protects the device when the command runs as root.
    EXPECT_EQ(run.err, "daphnia store: /dev/null is not a regular file (it is a device, a FIFO, a socket or the like), "
                       "so the export left it as it is; give the name of a file to write.\n");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

}  // namespace
