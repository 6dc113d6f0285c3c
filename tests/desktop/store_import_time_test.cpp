#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "desktop/player_process.h"
#include "platform/sqlite/sqlite_store.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;
using desktop_testing::ProcessResult;
using desktop_testing::runPlayer;

constexpr std::int64_t kExitTime = 1773144000;

// A tank left at kExitTime: ten water fleas, five of which rot 600 s later, and twenty empty
// slots for the fleas that appear while the game is closed.
void saveTank(const fs::path& directory) {
    sqlite::SqliteStore store(directory);
    engine::StoreBatch batch(store);
    store.setInt("FIRST_TIME", 1);
    store.setInt64("EXIT_TIME", kExitTime);
    for (int slot = 0; slot < 30; ++slot) {
        const std::string number = std::to_string(slot);
        store.setInt("WF" + number + "_EXISTANCE_KEY", slot < 10 ? 0 : -1);
        if (slot < 10) store.setInt64("WF" + number + "_ROT", kExitTime + (slot < 5 ? 600 : 14400));
    }
}

// Starts the game at `clock`, into the tank view and out again, and answers the saved store.
std::string playAt(const fs::path& directory, const fs::path& script, std::int64_t clock) {
    const ProcessResult run = runPlayer({"--script", script.string(), "--headless", "--data-dir", directory.string(),
                                         "--seed", "5", "--clock-start", std::to_string(clock)});
    EXPECT_EQ(run.status, 0) << run.err;
    const ProcessResult dump = runPlayer({"store", "dump", "--data-dir", directory.string()});
    EXPECT_EQ(dump.status, 0) << dump.err;
    return dump.out;
}

int slotsHolding(const std::string& dump, int kind) {
    std::istringstream lines(dump);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        const bool slotKey = line.find("_EXISTANCE_KEY\tint\t") != std::string::npos;
        if (slotKey && line.substr(line.rfind('\t') + 1) == std::to_string(kind)) ++count;
    }
    return count;
}

// The game catches up from the exit time the store holds, so a tank moved to another data
// directory comes back exactly as it would have on the machine it left.
TEST(StoreImportTimeTest, AnImportedTankIsCaughtUpFromItsOwnExitTime) {
    const store_tests::ScratchDirectory scratch;
    const fs::path home = scratch.path() / "home";
    const fs::path moved = scratch.path() / "moved";
    const fs::path file = scratch.path() / "tank.sqlite3";
    saveTank(home);
    ASSERT_EQ(runPlayer({"store", "export", file.string(), "--data-dir", home.string()}).status, 0);
    const ProcessResult imported = runPlayer({"store", "import", file.string(), "--data-dir", moved.string()});
    ASSERT_EQ(imported.status, 0) << imported.err;

    const fs::path script = scratch.path() / "script.txt";
    std::ofstream(script) << "wait-scene title\ntap-sprite Title/Start\nwait-scene game\nquit\n";
    // 20 minutes and a half away: ten spawns, and the five short-lived fleas have rotted.
    const std::int64_t returning = kExitTime + 1230;
    const std::string restarted = playAt(home, script, returning);
    const std::string arrived = playAt(moved, script, returning);

    EXPECT_EQ(arrived, restarted);
    EXPECT_EQ(slotsHolding(arrived, 30), 5) << arrived;
    EXPECT_EQ(slotsHolding(arrived, 0), 15) << arrived;
    EXPECT_EQ(slotsHolding(arrived, -1), 10) << arrived;
}

}  // namespace
