/*
 * A second SQLite connection locks the file while the store tries to save. A short lock must cost
 * only a wait; a long one must leave the changes in memory until flush() or a batch writes them.
 * What the file really holds is read through another store, since the first one answers from
 * memory. The last test shows that flush() does not cut an open batch in two.
 */
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/log.h"
#include "platform/sqlite/sqlite_store.h"
#include "support/emulation.h"
#include "support/scratch_directory.h"

namespace {

using sqlite::SqliteStore;
using store_tests::ScratchDirectory;

// A second connection to the store, as a backup tool would open, holding its write lock.
class LockHolder {
public:
    // The store must have made the file already. Failure does not throw, so callers check locked()
    // before they rely on the lock.
    explicit LockHolder(const std::filesystem::path& directory) {
        sqlite3_open((directory / "store.sqlite3").c_str(), &db_);
        locked_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockHolder() {
        release();
        sqlite3_close(db_);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool locked() const { return locked_; }
    // May be called twice, as the destructor calls it again. Nothing guards locked_, so a thread
    // that releases has to be joined before another one uses the holder.
    void release() {
        if (locked_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        locked_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

TEST(SqliteStoreLock, ALockHeldForAMomentCostsNoSave) {
    if (testing_support::kUnderEmulator) GTEST_SKIP() << testing_support::kThreadsHang;
    ScratchDirectory directory;
    SqliteStore store(directory.path());
    store.setInt("POSSESS_COIN", 1);

    LockHolder backup(directory.path());
    ASSERT_TRUE(backup.locked());
    std::thread releaser([&backup] {
        // An eighth of the time the store waits for a lock, so the save below starts out blocked
        // and still succeeds with time to spare.
        std::this_thread::sleep_for(std::chrono::milliseconds(SqliteStore::kBusyTimeoutMilliseconds / 8));
        backup.release();
    });
    engine::Log::beginCapture();
    store.setInt("POSSESS_COIN", 2);
    const std::vector<std::string> lines = engine::Log::endCapture();
    // Joined before backup goes out of scope; destroying a thread that is still joinable would end
    // the program.
    releaser.join();

    EXPECT_FALSE(store.hasUnsavedValues());
    EXPECT_TRUE(lines.empty()) << lines.front();
    // A new store has only the file to read from, so the 2 was really saved.
    EXPECT_EQ(SqliteStore(directory.path()).getInt("POSSESS_COIN"), 2);
}

// A lock that outlasts the wait: the change is kept, and later single changes wait for a batch
// or flush() instead of trying (each try would stall the game for the whole wait), even once
// the lock is gone.
TEST(SqliteStoreLock, ChangesBlockedByALockAreKeptAndWrittenByFlush) {
    ScratchDirectory directory;
    SqliteStore store(directory.path());
    store.setInt("POSSESS_COIN", 1);
    const std::string file = (directory.path() / "store.sqlite3").string();

    LockHolder backup(directory.path());
    ASSERT_TRUE(backup.locked());
    engine::Log::beginCapture();
    // Waits the full busy timeout and then gives up, with the 2 kept in memory.
    store.setInt("POSSESS_COIN", 2);
    const std::vector<std::string> lockedLines = engine::Log::endCapture();
    EXPECT_EQ(store.unsavedKeys(), std::vector<std::string>{"POSSESS_COIN"});
    EXPECT_EQ(store.problem(), "database is locked");
    EXPECT_EQ(lockedLines, std::vector<std::string>{"store: cannot save to " + file +
                                                    " (database is locked); playing on with the changes kept in memory"});

    backup.release();
    for (int coins = 3; coins <= 50; ++coins) store.setInt("POSSESS_COIN", coins);
    store.setInt("FIRST_TIME", 1);
    // The list is sorted by key, not by time: FIRST_TIME was changed last and stands first. The 48
    // coin changes leave one key.
    EXPECT_EQ(store.unsavedKeys(), (std::vector<std::string>{"FIRST_TIME", "POSSESS_COIN"}));
    // The file still holds the value from before the lock, so none of the later changes were
    // tried.
    EXPECT_EQ(SqliteStore(directory.path(), SqliteStore::Access::Inspect).getInt("POSSESS_COIN"), 1);

    engine::Log::beginCapture();
    // Writes both keys in one go and reports the recovery once.
    EXPECT_TRUE(store.flush());
    const std::vector<std::string> lines = engine::Log::endCapture();
    EXPECT_FALSE(store.hasUnsavedValues());
    EXPECT_TRUE(store.problem().empty());
    EXPECT_EQ(lines, std::vector<std::string>{"store: saving to " + file +
                                              " works again; the changes kept in memory are saved"});
    const SqliteStore reopened(directory.path(), SqliteStore::Access::Inspect);
    EXPECT_EQ(reopened.getInt("POSSESS_COIN"), 50);
    EXPECT_EQ(reopened.getInt("FIRST_TIME"), 1);
}

TEST(SqliteStoreLock, FlushLeavesAnOpenBatchToItsCommit) {
    ScratchDirectory directory;
    SqliteStore store(directory.path());
    // Each call opens the file anew and so sees committed values only; -1 stands for a key the
    // file does not have.
    const auto saved = [&directory](const char* key) {
        return SqliteStore(directory.path(), SqliteStore::Access::Inspect).getInt(key, -1);
    };
    {
        engine::StoreBatch batch(store);
        store.setInt("WF0_EXISTANCE_KEY", 4);
        // Refused while the batch is open: committing here would save the first key without the
        // second.
        EXPECT_FALSE(store.flush());
        store.setInt("WF1_EXISTANCE_KEY", 5);
        EXPECT_EQ(saved("WF0_EXISTANCE_KEY"), -1);
    }
    // The batch has committed at the end of its block, so nothing is left to save and flush()
    // succeeds.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(saved("WF0_EXISTANCE_KEY"), 4);
    EXPECT_EQ(saved("WF1_EXISTANCE_KEY"), 5);
}

}  // namespace
