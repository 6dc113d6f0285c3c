/*
 * Covers a script file on its way into the player, first through readScriptFile directly and then
 * through the whole process. Both levels must turn a bad file into a readable reason, and the
 * process must also exit with status 2 before it creates a store.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "desktop/player_process.h"
#include "desktop/script.h"
#include "support/scratch_directory.h"

namespace {

using desktop_testing::ProcessResult;
using desktop_testing::runPlayer;

TEST(ScriptFileTest, ReadsTheWholeFileOrSaysWhyNot) {
    const store_tests::ScratchDirectory scratch;
    const auto script = scratch.path() / "script.txt";
    // Binary mode keeps the carriage return as written. The text must come back byte for byte,
    // with no line ending added after "quit".
    std::ofstream(script, std::ios::binary) << "frames 1\r\nquit";
    const auto binary = scratch.path() / "binary.txt";
    // The length is given because the text holds a NUL, at which a plain literal would be cut: 9
    // bytes, the NUL and 5 more make 15.
    std::ofstream(binary, std::ios::binary) << std::string("frames 1\n\0quit\n", 15);

    std::string problem;
    EXPECT_EQ(desktop::readScriptFile(script, problem), "frames 1\r\nquit");

    struct Case {
        std::filesystem::path file;
        const char* problem;
    };
    const Case cases[] = {
        {scratch.path() / "missing.txt", "No such file or directory"},
        {scratch.path(), "Is a directory"},
        // Opens, then fails at the first read.
        {"/proc/self/mem", "Input/output error"},
        // Would never end.
        {"/dev/zero", "larger than 16 MiB"},
        {binary, "NUL bytes"},
    };
    for (const Case& c : cases) {
        // Cleared so that the reason left by the case before cannot satisfy this one.
        problem.clear();
        EXPECT_FALSE(desktop::readScriptFile(c.file, problem)) << c.file;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.file << " -> " << problem;
    }
}

TEST(ScriptFileTest, PlayerRefusesAnUnreadableScriptOrAnOverLimitLineWithStatusTwo) {
    const store_tests::ScratchDirectory scratch;
    const auto data = scratch.path() / "data";
    const auto runaway = scratch.path() / "runaway.txt";
    std::ofstream(runaway) << "frames 1\nwait 1000000000\nquit\n";

    struct Case {
        std::filesystem::path script;
        std::string message;
    };
    const Case cases[] = {
        {scratch.path(), "daphnia: cannot read the script " + scratch.path().string() + ": Is a directory"},
        {"/dev/zero", "daphnia: cannot read the script /dev/zero: larger than 16 MiB"},
        {runaway, "daphnia: " + runaway.string() + ":2: wait SECONDS: SECONDS is at most 86400"},
    };
    // The cases share one data folder, so a store created by one of them would fail the later ones
    // too.
    for (const Case& c : cases) {
        const ProcessResult run =
            runPlayer({"--headless", "--script", c.script.string(), "--data-dir", data.string()});
        EXPECT_EQ(run.status, 2) << c.script << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(data / "store.sqlite3")) << "the game never started";
    }

    // The help must quote the same limits the parser enforces.
    const ProcessResult help = runPlayer({"--help"});
    EXPECT_NE(help.out.find("wait at most 86400 seconds"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("frames at most 1000000, drag at most 3600"), std::string::npos) << help.out;
}

}  // namespace
