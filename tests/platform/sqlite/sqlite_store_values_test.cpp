/*
 * These tests drive SqliteStore against real files in a scratch directory. Most write through one
 * store object and then read through another one opened on the same directory, so what is checked
 * is what reached the file and not what the first object remembers. Scopes matter here: an inner
 * block ends to close a store before it is reopened, while the batch tests keep the writer open
 * and let a second store look at the file beside it. The last test instead holds the SQLite store
 * against the in-memory one, which must show floats in the same way.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/log.h"
#include "engine/memory_store.h"
#include "platform/sqlite/sqlite_store.h"
#include "support/scratch_directory.h"

namespace {

using sqlite::SqliteStore;
using engine::StoredType;
using store_tests::ScratchDirectory;

// Gives just the permission bits: the mask drops the file type that st_mode also carries, so the
// result compares directly with 0600. If stat fails the test is marked failed and 0 is returned,
// because the struct starts zeroed.
mode_t permissionsOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}

// One entry for each stored type, under five distinct keys. EXIT_TIME is 2^40, which does not fit
// 32 bits, so a store that narrowed it would be caught.
void writeOneOfEach(engine::Store& store) {
    store.setBool("FLAG", true);
    store.setInt("POSSESS_COIN", -123456);
    store.setInt64("EXIT_TIME", std::int64_t{1} << 40);
    store.setFloat("VOLUME", 0.1f);
    store.setText("BAIT_ICON_PATH", "Image/Bait/Bait_3.png");
}

TEST(SqliteStore, TypedValuesSurviveReopen) {
    ScratchDirectory directory;
    {
        SqliteStore store(directory.path());
        ASSERT_TRUE(store.persistent());
        writeOneOfEach(store);
        // The ends of both integer ranges, where a wrong width or a lost sign would show.
        store.setInt("LIMIT_LOW", std::numeric_limits<std::int32_t>::min());
        store.setInt64("LIMIT_HIGH", std::numeric_limits<std::int64_t>::max());
        store.setFloat("TINY", -1.5e-30f);
        store.setText("EMPTY", "");
        // The quote and semicolon would end an SQL statement early if key or value were pasted
        // into its text, so this entry survives only when both are passed as data.
        store.setText("QUOTES'; DROP TABLE entries; --", "データ消去\n\"x\"");
        // The length is given because a plain C string would end at the NUL and leave just "a".
        store.setText("WITH_NUL", std::string("a\0b", 3));
        store.setInt("POSSESS_COIN", 42);  // overwrites
    }
    SqliteStore store(directory.path());
    EXPECT_TRUE(store.getBool("FLAG"));
    EXPECT_EQ(store.getInt("POSSESS_COIN"), 42);
    EXPECT_EQ(store.getInt64("EXIT_TIME"), std::int64_t{1} << 40);
    EXPECT_EQ(store.getFloat("VOLUME"), 0.1f);
    EXPECT_EQ(store.getText("BAIT_ICON_PATH", ""), "Image/Bait/Bait_3.png");
    EXPECT_EQ(store.getInt("LIMIT_LOW"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.getInt64("LIMIT_HIGH"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(store.getFloat("TINY"), -1.5e-30f);
    // The fallback differs from the stored empty text, so an empty value that was treated as
    // absent would be noticed.
    EXPECT_EQ(store.getText("EMPTY", "fallback"), "");
    EXPECT_EQ(store.getText("QUOTES'; DROP TABLE entries; --", ""), "データ消去\n\"x\"");
    EXPECT_EQ(store.getText("WITH_NUL", ""), std::string("a\0b", 3));
}

TEST(SqliteStore, TypeMismatchOrAbsentReadsFallback) {
    ScratchDirectory directory;
    {
        SqliteStore store(directory.path());
        writeOneOfEach(store);
        store.setText("POSSESS_COIN_AS_TEXT", "5");
    }
    // Checked on a reopened store too, where the values come from the file.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "freshly written" : "reopened");
        SqliteStore store(directory.path());
        // The second pass writes nothing, so its values can come only from the file.
        // POSSESS_COIN_AS_TEXT is in neither pass; it was written by the store closed above.
        if (pass == 0) writeOneOfEach(store);
        EXPECT_EQ(store.getInt("FLAG", 7), 7);
        // Integer widths are distinct types: an entry is not widened or narrowed on reading, even
        // when its value would fit.
        EXPECT_EQ(store.getInt64("POSSESS_COIN", 8), 8);  // written as 32-bit
        EXPECT_EQ(store.getInt("EXIT_TIME", 9), 9);       // written as 64-bit
        EXPECT_TRUE(store.getBool("VOLUME", true));
        EXPECT_EQ(store.getFloat("POSSESS_COIN", 2.5f), 2.5f);
        EXPECT_EQ(store.getText("POSSESS_COIN", "none"), "none");
        EXPECT_EQ(store.getInt("POSSESS_COIN_AS_TEXT", 3), 3);
        EXPECT_FALSE(store.getBool("MISSING"));
        EXPECT_EQ(store.getInt("MISSING"), 0);
        EXPECT_EQ(store.getText("MISSING", "Image/Bait/Bait_1.png"), "Image/Bait/Bait_1.png");
    }
}

TEST(SqliteStore, RewritingWithAnotherTypeReplacesTheValue) {
    ScratchDirectory directory;
    {
        SqliteStore store(directory.path());
        store.setInt("KEY", 5);
        store.setText("KEY", "five");
    }
    SqliteStore store(directory.path());
    // The fallback -1 is neither the old 5 nor the default 0, so it proves that the int entry is
    // gone rather than kept beside the text.
    EXPECT_EQ(store.getInt("KEY", -1), -1);
    EXPECT_EQ(store.getText("KEY", ""), "five");
}

TEST(SqliteStore, EntriesAreSortedWithTheirValuesAsText) {
    ScratchDirectory directory;
    SqliteStore store(directory.path());
    writeOneOfEach(store);
    store.setBool("A_OFF", false);
    store.setFloat("NEGATIVE", -2.0f);

    const std::vector<engine::StoredValue> entries = store.entries();
    // Five entries from the helper and two more. This must stop the test on a mismatch, since the
    // loop below indexes the seven expected rows by the same counter.
    ASSERT_EQ(entries.size(), 7u);
    const struct {
        const char* key;
        StoredType type;
        const char* text;
    } expected[] = {
        {"A_OFF", StoredType::Bool, "false"},
        {"BAIT_ICON_PATH", StoredType::Text, "Image/Bait/Bait_3.png"},
        {"EXIT_TIME", StoredType::Int64, "1099511627776"},
        {"FLAG", StoredType::Bool, "true"},
        {"NEGATIVE", StoredType::Float, "-2"},
        {"POSSESS_COIN", StoredType::Int, "-123456"},
        {"VOLUME", StoredType::Float, "0.1"},
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].key, expected[i].key);
        EXPECT_EQ(entries[i].type, expected[i].type) << entries[i].key;
        EXPECT_EQ(entries[i].text, expected[i].text) << entries[i].key;
    }
}

TEST(SqliteStore, BatchReachesTheFileOnlyAtTheOutermostCommit) {
    ScratchDirectory directory;
    SqliteStore store(directory.path());
    store.setInt("SLOT0", 1);
    store.setInt("SLOT1", 1);

    store.beginBatch();
    store.setInt("SLOT0", 2);
    // Batches nest: the commit for this one ends the inner level and writes nothing yet.
    store.beginBatch();
    store.setInt("SLOT1", 2);
    store.commitBatch();
    // Inside the batch the game reads its own writes, while the file still holds the old tank.
    EXPECT_EQ(store.getInt("SLOT1"), 2);
    // A temporary second store on the same directory sees what is committed in the file, so it
    // still reads 1 where the writer already reads 2.
    EXPECT_EQ(SqliteStore(directory.path()).getInt("SLOT1"), 1);
    EXPECT_EQ(SqliteStore(directory.path()).getInt("SLOT0"), 1);
    store.commitBatch();

    SqliteStore reader(directory.path());
    EXPECT_EQ(reader.getInt("SLOT0"), 2);
    EXPECT_EQ(reader.getInt("SLOT1"), 2);
}

// A save rewrites every key of the tank; only the values that changed may reach the file, each
// once, and the last value written to a key is the one that stays.
TEST(SqliteStore, ABatchWritesEachChangedEntryOnce) {
    ScratchDirectory directory;
    SqliteStore store(directory.path());
    store.setInt("SLOT0", 1);
    store.setInt("SLOT1", 1);
    // The two writes above have been counted already, so the batch is measured as a difference.
    const std::uint64_t before = store.rowsWritten();

    store.beginBatch();
    store.setInt("SLOT0", 1);  // what the file holds
    store.setInt("SLOT1", 2);
    store.setInt("SLOT1", 3);
    store.setInt("NEW", 4);
    // SLOT0 is missing because its value equals the one in the file. The keys come sorted, not in
    // the order they were written.
    EXPECT_EQ(store.unsavedKeys(), (std::vector<std::string>{"NEW", "SLOT1"}));
    store.commitBatch();

    // Four calls become two rows: SLOT1 once, with its last value 3, and NEW.
    EXPECT_EQ(store.rowsWritten() - before, 2u);
    EXPECT_FALSE(store.hasUnsavedValues());
    SqliteStore reader(directory.path());
    EXPECT_EQ(reader.getInt("SLOT0"), 1);
    EXPECT_EQ(reader.getInt("SLOT1"), 3);
    EXPECT_EQ(reader.getInt("NEW"), 4);
}

TEST(SqliteStore, UnbalancedCommitIsLoggedAndIgnored) {
    ScratchDirectory directory;
    SqliteStore store(directory.path());
    engine::Log::beginCapture();
    store.commitBatch();
    // If the stray commit had upset the nesting count, this write could be held back as part of a
    // batch; the fresh store below shows that it was not.
    store.setInt("AFTER", 1);  // still written at once
    const std::vector<std::string> lines = engine::Log::endCapture();
    EXPECT_EQ(lines, std::vector<std::string>{
                         "store: a batch was committed that was never begun; ignored"});
    EXPECT_EQ(SqliteStore(directory.path()).getInt("AFTER"), 1);
}

TEST(SqliteStore, FilesArePrivate) {
    ScratchDirectory scratch;
    const std::filesystem::path directory = scratch.path() / "share" / "daphnia-tank";
    const mode_t oldMask = ::umask(0);  // even a permissive umask must not widen them
    {
        SqliteStore store(directory);
        store.setInt("POSSESS_COIN", 1);
        // Checked while the store is open, because SQLite normally deletes the -wal file when the
        // last connection closes.
        EXPECT_EQ(permissionsOf(directory / "store.sqlite3"), 0600u);
        EXPECT_EQ(permissionsOf(directory / "store.sqlite3-wal"), 0600u);
    }
    ::umask(oldMask);
    EXPECT_EQ(permissionsOf(directory), 0700u);
    // Neither "share" nor the directory below it existed, so the parents that the store creates
    // must be private as well.
    EXPECT_EQ(permissionsOf(scratch.path() / "share"), 0700u);
}

}  // namespace

TEST(SqliteStore, FloatsReadAsTheSameTextAsInTheMemoryStore) {
    ScratchDirectory directory;
    SqliteStore file(directory.path());
    engine::MemoryStore memory;
    const float values[] = {0.1f, 1.0f / 3.0f, 1e-7f, 1e30f, -0.0f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(), 1442211692544.0f};
    for (const float value : values) {
        file.setFloat("F", value);
        memory.setFloat("F", value);
        // Each value overwrites the same key, so one entry remains and index 0 is the value just
        // written.
        ASSERT_EQ(file.entries().size(), 1u);
        EXPECT_EQ(file.entries()[0].text, memory.entries()[0].text);
        // Needed beside the equality check because -0.0f == 0.0f holds, so a lost minus sign would
        // go unseen there.
        EXPECT_EQ(std::signbit(memory.getFloat("F")), std::signbit(value));
        EXPECT_EQ(memory.getFloat("F"), value);
    }
}
