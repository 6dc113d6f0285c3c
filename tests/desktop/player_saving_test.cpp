/*
 * Checks that a player unable to write its save still plays to the end of the script, then exits
 * with status 1 and names the change it lost. SetUp writes a save of two entries and closes it.
 * One test then alters the file's header and the other locks the database, and both play the same
 * script, comparing the dumped store on stdout with the messages on stderr.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "desktop/player_process.h"
#include "platform/sdl/test_assets.h"
#include "platform/sqlite/sqlite_store.h"

namespace {

using desktop_testing::ProcessResult;
using desktop_testing::runPlayer;

// A scripted run that reaches the title, which writes "EVENT_MONTH", then quits.
constexpr const char* kTitleScript = "wait 3\nexpect-scene title\ndump-store\nquit\n";

// The player over a small assets folder, with a saved game of a returning player.
class PlayerSavingTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets_.addPicture("LaunchImages/750_1334.png", 750, 1334, {30, 120, 200, 255});
        work_ = assets_.root() / "work";
        data_ = work_ / "data";
        std::filesystem::create_directories(work_);
        // Locals are destroyed in reverse order, so the batch ends while its store still exists,
        // and both are gone before a test touches the file.
        sqlite::SqliteStore store(data_);
        engine::StoreBatch batch(store);
        // These two entries are the "2 entries" counted in the read-only message, so adding one
        // here changes that text.
        store.setInt("POSSESS_COIN", 77);
        store.setInt("FIRST_TIME", 1);
    }

    ProcessResult playTitleScript() {
        const auto script = work_ / "script.txt";
        std::ofstream(script) << kTitleScript;
        return runPlayer({"--script", script.string(), "--headless", "--assets", assets_.root().string(),
                          "--data-dir", data_.string(), "--seed", "1", "--clock-start", "1773144000"});
    }

    std::string storeFile() const { return (data_ / sqlite::SqliteStore::kFileName).string(); }

    sdl_testing::TestAssets assets_;
    std::filesystem::path work_;
    std::filesystem::path data_;
};

TEST_F(PlayerSavingTest, AStoreThatCanOnlyBeReadIsPlayedAndTheLostChangeIsNamed) {
    {
        // Byte 18 of the header is the format version a writer must know; SQLite knows 1 and 2.
        std::fstream io(storeFile(), std::ios::binary | std::ios::in | std::ios::out);
        // Opening for reading and writing together keeps the file's bytes, where writing alone
        // would empty it. Byte 19, the version a reader must know, is left as it was, so SQLite
        // can still read the file.
        io.seekp(18);
        io.put('\x03');
    }
    const ProcessResult run = playTitleScript();
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find("FIRST_TIME\tint\t1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("POSSESS_COIN\tint\t77\n"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("store: " + storeFile() +
                           " can be read but not written (its format allows reading only); playing on with its 2 "
                           "entries, without saving\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("daphnia: 1 change was not saved to " + storeFile() +
                           " (its format allows reading only): EVENT_MONTH\n"),
              std::string::npos)
        << run.err;
}

// Another connection holds the store's write lock for the whole run, longer than any wait.
TEST_F(PlayerSavingTest, ChangesALockKeepsOutFailTheRunAndAreNamed) {
    sqlite3* backup = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &backup), SQLITE_OK);
    // The transaction changes nothing. It is there to hold the lock until the COMMIT, which comes
    // after the player has exited.
    ASSERT_EQ(sqlite3_exec(backup, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const ProcessResult run = playTitleScript();
    sqlite3_exec(backup, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(backup);

    EXPECT_EQ(run.status, 1) << run.err;
    // The running game sees its new value although the file did not take it.
    EXPECT_NE(run.out.find("EVENT_MONTH\tint\t-1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("daphnia: 1 change was not saved to " + storeFile() + " (database is locked): EVENT_MONTH\n"),
              std::string::npos)
        << run.err;
    // The fallback 5 differs from the -1 the game set, so getting 5 back shows that the entry is
    // absent from the file.
    EXPECT_EQ(sqlite::SqliteStore(data_, sqlite::SqliteStore::Access::Inspect).getInt("EVENT_MONTH", 5), 5);
}

}  // namespace
