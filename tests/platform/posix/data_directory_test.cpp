/*
 * Checks where the game keeps its data and that only one process at a time can hold that
 * directory. The path tests set the environment for each case and compare the resolved path. The
 * lock tests work in a scratch directory and use a child process as the second game, which reports
 * its lock state as its exit status and the failure text as its report.
 */
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/posix/data_directory.h"
#include "platform/posix/data_directory_lock.h"
#include "support/child_process.h"
#include "support/scratch_directory.h"
#include "support/emulation.h"

namespace {

using posix::DataDirectoryLock;

// Sets an environment variable for one scope, then puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // Copied before the variable is changed, because setenv and unsetenv may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value removes the variable, which is a different case from setting it to an empty
        // string.
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the old value twice, the second time perhaps over a newer one.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the callers here pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectory, ResolvesFlagThenXdgDataHomeThenHome) {
    // A flag is used as it stands, while the two environment variables get a subdirectory added.
    // An XDG_DATA_HOME that is unset, empty or relative is passed over in favour of HOME, and an
    // empty flag counts as no flag.
    const struct {
        std::optional<std::string> flag;
        const char* xdgDataHome;
        const char* home;
        std::string expected;
    } cases[] = {
        {"/srv/tank", "/xdg", "/home/player", "/srv/tank"},
        {std::nullopt, "/xdg", "/home/player", "/xdg/daphnia-tank"},
        {std::nullopt, nullptr, "/home/player", "/home/player/.local/share/daphnia-tank"},
        {std::nullopt, "", "/home/player", "/home/player/.local/share/daphnia-tank"},
        {std::nullopt, "relative/xdg", "/home/player", "/home/player/.local/share/daphnia-tank"},
        {std::string(), "/xdg", "/home/player", "/xdg/daphnia-tank"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.expected);
        ScopedEnvironment xdg("XDG_DATA_HOME", testCase.xdgDataHome);
        ScopedEnvironment home("HOME", testCase.home);
        EXPECT_EQ(posix::resolveDataDirectory(testCase.flag), testCase.expected);
    }
}

TEST(DataDirectory, RelativeFlagIsMadeAbsolute) {
    EXPECT_EQ(posix::resolveDataDirectory(std::string("saves")),
              std::filesystem::current_path() / "saves");
}

TEST(DataDirectoryLock, RefusesASecondProcessUntilReleased) {
    if (testing_support::kUnderEmulator) GTEST_SKIP() << testing_support::kForkedChildHangs;

    store_tests::ScratchDirectory scratch;
    const std::filesystem::path directory = scratch.path() / "daphnia-tank";
    // Runs in the child. Its lock lasts only until the lambda returns, so the state and the
    // failure text are passed back as plain values.
    const auto secondProcess = [&](std::string& report) {
        DataDirectoryLock lock(directory);
        report = lock.failure();
        return static_cast<int>(lock.state());
    };
    {
        // Held until the end of this block, so the first child meets a taken lock and the later
        // one, started after the block, a released lock.
        DataDirectoryLock lock(directory);
        ASSERT_TRUE(lock.acquired()) << lock.failure();
        EXPECT_TRUE(lock.failure().empty());

        const store_tests::ChildResult refused = store_tests::runInChild(secondProcess);
        EXPECT_EQ(refused.exitStatus,
                  static_cast<int>(DataDirectoryLock::State::HeldByAnotherProcess));
        EXPECT_EQ(refused.report,
                  "the game is already running on the data directory " + directory.string());
    }
    const store_tests::ChildResult later = store_tests::runInChild(secondProcess);
    EXPECT_EQ(later.exitStatus, static_cast<int>(DataDirectoryLock::State::Acquired))
        << later.report;
}

TEST(DataDirectoryLock, UnusableDirectoryIsNotMistakenForARunningGame) {
    store_tests::ScratchDirectory scratch;
    // A regular file stands where the parent directory should be, so the path below it cannot be
    // created, whatever rights the test runs with. The temporary stream closes the file at the end
    // of this statement.
    std::ofstream(scratch.path() / "occupied") << "a file";
    DataDirectoryLock lock(scratch.path() / "occupied" / "daphnia-tank");
    EXPECT_EQ(lock.state(), DataDirectoryLock::State::Unavailable);
    EXPECT_FALSE(lock.failure().empty());
}

}  // namespace
