/*
 * Brings a store into trouble on disk and checks what the player keeps, what is logged and what a
 * reopened store finds. Damaged files must be moved aside whole, with their readable entries
 * copied into a fresh store. An unusable directory and failing writes must leave play going on in
 * memory, with one log message for the trouble instead of one per write. Log output is captured
 * around each store, and values are read again through a second store to show what reached the
 * file.
 */
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>

#include "engine/log.h"
#include "platform/sqlite/sqlite_store.h"
#include "support/child_process.h"
#include "support/scratch_directory.h"
#include "support/emulation.h"

namespace {

using sqlite::SqliteStore;
using store_tests::ScratchDirectory;

// The name is matched by its beginning, since what follows "corrupt-" differs from file to file.
std::vector<std::filesystem::path> movedAsideFiles(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.path().filename().string().rfind("store.sqlite3.corrupt-", 0) == 0) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// With 200 characters each, the values alone take 80000 bytes, about 20 pages of 4096 bytes, so
// one damaged page leaves other entries intact.
constexpr int kFilledEntries = 400;

std::string filledKey(int i) {
    return "WF" + std::to_string(i) + "_NOTE";
}

// The letter follows from the index, so a value turning up under a wrong key is mostly noticed:
// entry 27 holds 200 times 'b'. No value is empty, which filledEntriesIn needs to recognize a
// missing one.
std::string filledValue(int i) {
    return std::string(200, static_cast<char>('a' + i % 26));
}

// The batch is destroyed before the store, so the entries are committed and the file is closed on
// return, ready to be damaged.
void fillStore(const std::filesystem::path& directory) {
    SqliteStore store(directory);
    engine::StoreBatch batch(store);
    for (int i = 0; i < kFilledEntries; ++i) store.setText(filledKey(i), filledValue(i));
}

// How many of fillStore's entries the store holds; fails on any other entry or value.
std::size_t filledEntriesIn(const engine::Store& store) {
    std::size_t found = 0;
    for (int i = 0; i < kFilledEntries; ++i) {
        const std::string value = store.getText(filledKey(i), "");
        if (value.empty()) continue;
        EXPECT_EQ(value, filledValue(i)) << filledKey(i);
        ++found;
    }
    return found;
}

void overwrite(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// One way to spoil the store file. The reason is the text expected in the log, or null where only
// the message around it is checked.
struct DamageCase {
    const char* name;
    void (*damage)(const std::filesystem::path& file);
    const char* reason;
    // The damage leaves entries of fillStore readable on both sides of it: the first and the
    // last key, in the table's order, can still be read.
    bool readableAroundIt;
};

const DamageCase kDamageCases[] = {
    {"text file",
     [](const std::filesystem::path& file) { overwrite(file, "POSSESS_COIN=999999\n"); },
     "file is not a database", false},
    {"half a header",
     [](const std::filesystem::path& file) {
         // The explicit length keeps the NUL that ends SQLite's 16 byte signature. With the 30
         // bytes after it the file has 46 bytes, less than the 100 of a full header.
         overwrite(file, std::string("SQLite format 3\0", 16) + std::string(30, '\x7f'));
     },
     "file is not a database", false},
    {"truncated store",
     [](const std::filesystem::path& file) {
         // fillStore takes the directory and makes store.sqlite3 in it, which is the very file the
         // case is given.
         fillStore(file.parent_path());
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
     },
     "database disk image is malformed", false},
    {"damaged page",
     [](const std::filesystem::path& file) {
         fillStore(file.parent_path());
         std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
         // Offset 12296 lies in the fourth page when pages have 4096 bytes. It leaves the first 8
         // bytes of that page alone and overwrites the 64 after them.
         io.seekp(4096 * 3 + 8);
         io << std::string(64, '\xff');
     },
     nullptr, true},
    {"database of another program",
     [](const std::filesystem::path& file) {
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         // A sound SQLite file whose table has the right name but other columns, so an integrity
         // check alone would not turn it away.
         sqlite3_exec(db, "CREATE TABLE entries(id INTEGER PRIMARY KEY, note TEXT)", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
     },
     nullptr, false},
};

TEST(SqliteStoreDamage, DamagedFileIsMovedAsideAndPlayStartsFreshWithWhatCanBeRead) {
    for (const DamageCase& damageCase : kDamageCases) {
        SCOPED_TRACE(damageCase.name);
        ScratchDirectory directory;
        const std::filesystem::path file = directory.path() / "store.sqlite3";
        damageCase.damage(file);
        // Taken before the store opens the file, to show later that the file was moved aside in
        // full.
        const auto damagedSize = std::filesystem::file_size(file);

        engine::Log::beginCapture();
        std::size_t rescued = 0;
        {
            SqliteStore store(directory.path());
            EXPECT_TRUE(store.persistent());
            rescued = filledEntriesIn(store);
            // Equal counts mean that the rescue brought in nothing besides entries of fillStore.
            EXPECT_EQ(store.entries().size(), rescued);
            if (damageCase.readableAroundIt) {
                // Fewer than all: the damage did hit entries, so the case really tests a partial
                // rescue.
                EXPECT_LT(rescued, static_cast<std::size_t>(kFilledEntries));
                std::vector<std::string> keys;
                for (int i = 0; i < kFilledEntries; ++i) keys.push_back(filledKey(i));
                // Keys are ordered as text, not by number: WF0_NOTE comes first and WF9_NOTE last,
                // after WF99_NOTE, because '_' sorts behind the digits.
                std::sort(keys.begin(), keys.end());
                EXPECT_NE(store.getText(keys.front(), ""), "") << keys.front();
                EXPECT_NE(store.getText(keys.back(), ""), "") << keys.back();
            }
            // Written after the counting, so it does not disturb the comparison above, and looked
            // for again in the reopened store.
            store.setInt("POSSESS_COIN", 10);
        }
        // A damaged page can hold cells that read as entries of no known type; each is logged.
        std::vector<std::string> lines;
        for (std::string& line : engine::Log::endCapture()) {
            if (line.rfind("store: ignoring the stored entry ", 0) != 0) lines.push_back(std::move(line));
        }

        const std::vector<std::filesystem::path> aside = movedAsideFiles(directory.path());
        // Fatal, because aside[0] is read next.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(std::filesystem::file_size(aside[0]), damagedSize);
        ASSERT_EQ(lines.size(), 2u) << lines.back();
        const std::string prefix = "store: " + file.string() + " is damaged (";
        const std::string suffix =
            "); moved it aside to " + aside[0].string() + " and starting a fresh store";
        EXPECT_EQ(lines[0].rfind(prefix, 0), 0u) << lines[0];
        // The size is compared first because the subtraction would wrap around for a line shorter
        // than the suffix.
        EXPECT_TRUE(lines[0].size() > suffix.size() &&
                    lines[0].compare(lines[0].size() - suffix.size(), suffix.size(), suffix) == 0)
            << lines[0];
        if (damageCase.reason != nullptr) {
            EXPECT_EQ(lines[0], prefix + damageCase.reason + suffix);
        }
        // The line is expected even when nothing could be read; it then speaks of 0 entries.
        EXPECT_EQ(lines[1], "store: copied the " + std::to_string(rescued) +
                                " entries that could still be read from the damaged file into the fresh store");

        const SqliteStore reopened(directory.path());
        EXPECT_EQ(reopened.getInt("POSSESS_COIN"), 10);
        EXPECT_EQ(filledEntriesIn(reopened), rescued);
    }
}

TEST(SqliteStoreDamage, UnwritableDirectoryIsLoggedOnceAndPlayGoesOn) {
    ScratchDirectory scratch;
    // A plain file in place of the parent directory stops even root, whom missing permissions
    // would not.
    overwrite(scratch.path() / "occupied", "a file where the data directory should be");
    const std::filesystem::path directory = scratch.path() / "occupied" / "daphnia-tank";

    engine::Log::beginCapture();
    SqliteStore store(directory);
    store.setInt("POSSESS_COIN", 300);
    {
        // Changes are made alone and in a batch, since both must stay readable in memory and
        // neither may log again.
        engine::StoreBatch batch(store);
        store.setInt64("EXIT_TIME", 1773144000);
        store.setText("BAIT_ICON_PATH", "Image/Bait/Bait_2.png");
    }
    store.setInt("POSSESS_COIN", 301);
    const std::vector<std::string> lines = engine::Log::endCapture();

    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.getInt("POSSESS_COIN"), 301);
    EXPECT_EQ(store.getInt64("EXIT_TIME"), 1773144000);
    EXPECT_EQ(store.getText("BAIT_ICON_PATH", ""), "Image/Bait/Bait_2.png");
    EXPECT_EQ(lines, std::vector<std::string>{"store: cannot create directory " +
                                              directory.parent_path().string() +
                                              ": a file is in the way; playing on without saving"});
}

// A full disk, played by a file size limit in a child process: the failing writes are logged
// once and kept in memory, and they reach the file with the first batch once writing works again.
TEST(SqliteStoreDamage, FailedWritesAreKeptAndSavedWhenWritingWorksAgain) {
    if (testing_support::kUnderEmulator) GTEST_SKIP() << testing_support::kForkedChildHangs;

    ScratchDirectory directory;
    // Twice the file size limit set below, so this value cannot be written under it.
    const std::string big(512 * 1024, 'x');
    // The limit holds for a whole process, so it is set in a child. What the child sees comes back
    // as text and is judged by the parent.
    const store_tests::ChildResult child = store_tests::runInChild([&](std::string& report) {
        // Going past the limit raises SIGXFSZ, which ends a process by default; once it is
        // ignored, the write fails with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        SqliteStore store(directory.path());
        store.setInt("POSSESS_COIN", 1);

        engine::Log::beginCapture();
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered. The hard one stays, so the child may raise the soft
        // limit again without special rights.
        const rlim_t unlimited = limit.rlim_cur;
        limit.rlim_cur = 256 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        store.setText("BIG", big);
        for (int coins = 2; coins <= 5; ++coins) store.setInt("POSSESS_COIN", coins);
        {
            // A batch does try to write, and under the limit it leaves its change unsaved like the
            // others.
            engine::StoreBatch batch(store);
            store.setInt("WF0_EXISTANCE_KEY", 7);
        }
        report += store.hasUnsavedValues() ? "unsaved\n" : "all saved\n";
        report += store.getText("BIG", "") == big ? "big kept\n" : "big lost\n";
        report += "coins " + std::to_string(store.getInt("POSSESS_COIN")) + "\n";

        limit.rlim_cur = unlimited;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Writing would work by now, yet a single change does not try while others are waiting;
        // the batch below takes them all along.
        store.setInt("FIRST_TIME", 1);
        report += store.hasUnsavedValues() ? "waits for a batch\n" : "written alone\n";
        {
            engine::StoreBatch batch(store);
            store.setInt("EVENT_MONTH", 3);
        }
        report += store.hasUnsavedValues() ? "unsaved\n" : "all saved\n";
        for (const std::string& line : engine::Log::endCapture()) report += line + "\n";
        return 0;
    });
    ASSERT_EQ(child.exitStatus, 0);

    const std::string file = (directory.path() / "store.sqlite3").string();
    // The cause in the parentheses is left open, so the report is matched by its start and its
    // end.
    const std::string expectedStart =
        "unsaved\nbig kept\ncoins 5\nwaits for a batch\nall saved\nstore: cannot save to " + file + " (";
    EXPECT_EQ(child.report.rfind(expectedStart, 0), 0u) << child.report;
    const std::string expectedEnd =
        "); playing on with the changes kept in memory\n"
        "store: saving to " +
        file + " works again; the changes kept in memory are saved\n";
    EXPECT_NE(child.report.find(expectedEnd), std::string::npos) << child.report;
    // The success message must end the report, so nothing was logged after it.
    EXPECT_EQ(child.report.find(expectedEnd) + expectedEnd.size(), child.report.size())
        << child.report;

    engine::Log::beginCapture();
    SqliteStore store(directory.path());
    EXPECT_TRUE(engine::Log::endCapture().empty());
    // Each value kept in memory has to be in the file: the big one, the last of the coin changes,
    // and those from both batches.
    EXPECT_EQ(store.getText("BIG", ""), big);
    EXPECT_EQ(store.getInt("POSSESS_COIN"), 5);
    EXPECT_EQ(store.getInt("WF0_EXISTANCE_KEY"), 7);
    EXPECT_EQ(store.getInt("FIRST_TIME"), 1);
    EXPECT_EQ(store.getInt("EVENT_MONTH"), 3);
}

}  // namespace
