#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/app_delegate.h"
#include "platform/sqlite/sqlite_store.h"
#include "support/headless_stage.h"

namespace {

using BackgroundFlushTest = testing_support::HeadlessTest;

// A change that a lock kept out of the store is written when the app goes to the background,
// on any screen, even one that saves nothing of its own.
TEST_F(BackgroundFlushTest, GoingToTheBackgroundWritesWhatALockKeptOut) {
    AppDelegate app;
    app.initSurfaceAttributes();
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_EQ(world().stage().runningScene()->name(), "splash");

    sqlite3* backup = nullptr;
    ASSERT_EQ(sqlite3_open((world().dataDirectory() / sqlite::SqliteStore::kFileName).c_str(), &backup), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(backup, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    world().store().setInt("POSSESS_COIN", 3);
    sqlite3_exec(backup, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(backup);
    const auto saved = [this] {
        return sqlite::SqliteStore(world().dataDirectory(), sqlite::SqliteStore::Access::Inspect)
            .getInt("POSSESS_COIN", -1);
    };
    ASSERT_EQ(saved(), -1);

    app.applicationDidEnterBackground();
    EXPECT_EQ(saved(), 3);
}

}  // namespace
