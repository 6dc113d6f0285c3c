/*
 * A forked child writes numbered steps to a store and reports each through a pipe after its
 * commit; the parent kills it at a random moment, reopens the store and compares the file with the
 * reports. Since a report follows its commit, the file may be one step ahead of the reports but
 * must not be behind. All rounds share one directory and one set of reports, so later rounds also
 * check that earlier writes survived.
 */
#include <chrono>
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/log.h"
#include "platform/sqlite/sqlite_store.h"
#include "support/scratch_directory.h"
#include "support/emulation.h"

namespace {

using sqlite::SqliteStore;

constexpr int kBatchKeys = 20;
// Keeps the step numbers of the rounds apart as long as a round writes fewer steps than this. It
// is divisible by 4, so each round opens with a batch: round 2 starts at step 2000000.
constexpr std::int64_t kStepsPerRound = 1'000'000;

// Every fourth step is a batch of kBatchKeys keys that all take the step number; the other
// steps write a key of their own.
bool isBatchStep(std::int64_t step) {
    return step % 4 == 0;
}

// Every batch overwrites the same keys, so they show the latest batch only, while each single step
// leaves a key behind.
std::string batchKey(int index) {
    return "BATCH" + std::to_string(index);
}
std::string singleKey(std::int64_t step) {
    return "SINGLE" + std::to_string(step);
}

// Writes until killed, telling the parent each step once it is committed.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& directory, std::int64_t firstStep,
                                   int reportFd) {
    SqliteStore store(directory);
    // The child leaves through _exit, which skips the exit handlers and buffers inherited from the
    // test program. The parent notices such an end because the child then did not die by SIGKILL.
    if (!store.persistent()) ::_exit(2);
    for (std::int64_t step = firstStep;; ++step) {
        if (isBatchStep(step)) {
            // The batch ends with this block, before the report below is written; a report sent
            // from inside would announce a step not yet committed.
            engine::StoreBatch batch(store);
            for (int index = 0; index < kBatchKeys; ++index) store.setInt64(batchKey(index), step);
        } else {
            store.setInt64(singleKey(step), step);
        }
        if (::write(reportFd, &step, sizeof(step)) != sizeof(step)) ::_exit(3);
    }
}

// Collects step numbers until the time is up or the pipe ends. A negative timeout means no
// deadline: it reads until the last writer has closed the pipe.
void readReports(int fd, int timeoutMs, std::set<std::int64_t>& reported) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd poller{fd, POLLIN, 0};
        if (timeoutMs >= 0 && left.count() <= 0) return;
        // Without a deadline, a poll that fails, for instance because a signal interrupted it, is
        // tried again.
        if (::poll(&poller, 1, timeoutMs >= 0 ? static_cast<int>(left.count()) : -1) <= 0) {
            if (timeoutMs >= 0) return;
            continue;
        }
        std::int64_t steps[512];
        const ssize_t count = ::read(fd, steps, sizeof(steps));
        if (count <= 0) return;
        for (ssize_t i = 0; i < count / static_cast<ssize_t>(sizeof(std::int64_t)); ++i)
            reported.insert(steps[i]);
    }
}

TEST(SqliteStoreCrash, KilledWriterLosesNoCommittedWriteAndNoHalfBatch) {
    if (testing_support::kUnderEmulator) GTEST_SKIP() << testing_support::kForkedChildHangs;

    store_tests::ScratchDirectory directory;
    std::random_device device;
    std::mt19937 random(device());
    std::uniform_int_distribution<int> killDelayMs(0, 120);
    std::set<std::int64_t> reported;

    for (std::int64_t round = 1; round <= 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            // Never returns, so the child does not run the parent's half of the test.
            writeUntilKilled(directory.path(), round * kStepsPerRound, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // Blocks until the first commit, so the random delay starts with a working writer. The
        // parent has closed its own writing end by now; if it had not, a dead child would leave
        // this read waiting forever.
        std::int64_t first = 0;
        ASSERT_EQ(::read(pipeEnds[0], &first, sizeof(first)), static_cast<ssize_t>(sizeof(first)))
            << "the writer never committed";
        reported.insert(first);
        readReports(pipeEnds[0], killDelayMs(random), reported);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Reports written before the kill are still in the pipe and count as committed, so they
        // are drained to the end.
        readReports(pipeEnds[0], -1, reported);
        ::close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself";

        // Opening runs the integrity check: a damaged file would be logged and moved aside.
        engine::Log::beginCapture();
        // Closed at the end of the round, before the next fork, so no child inherits an open
        // database connection.
        SqliteStore store(directory.path());
        EXPECT_TRUE(engine::Log::endCapture().empty());
        ASSERT_TRUE(store.persistent());

        std::int64_t lastBatch = -1;
        // The set is sorted, so lastBatch ends as the highest reported batch.
        for (std::int64_t step : reported) {
            if (isBatchStep(step)) {
                lastBatch = step;
            } else {
                EXPECT_EQ(store.getInt64(singleKey(step), -1), step)
                    << "a committed write was lost";
            }
        }
        const std::int64_t lastReported = *reported.rbegin();
        const std::int64_t batch = store.getInt64(batchKey(0), -1);
        for (int index = 1; index < kBatchKeys; ++index) {
            EXPECT_EQ(store.getInt64(batchKey(index), -1), batch)
                << "half a batch reached the file";
        }
        // The kill may land between a commit and its report: one step more may be in the file.
        const bool unreportedBatch = isBatchStep(lastReported + 1) && batch == lastReported + 1;
        EXPECT_TRUE(batch == lastBatch || unreportedBatch) << batch << " after batch " << lastBatch;
        // The writer reports one step before it starts the next, so two steps past the last report
        // cannot have been written.
        EXPECT_EQ(store.getInt64(singleKey(lastReported + 2), -1), -1)
            << "a write that never happened";
    }
}

}  // namespace
