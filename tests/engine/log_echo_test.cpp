#include <iostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/log.h"

namespace {

// A log line can name a path from the command line or a key from a file: what reaches the
// terminal holds no byte it would take as a command, while a test still sees the line as written.
TEST(LogEchoTest, ControlCharactersReachTheTerminalEscaped) {
    std::ostringstream terminal;
    std::streambuf* const stderrBuffer = std::cerr.rdbuf(terminal.rdbuf());
    engine::Log::setEcho(true);
    engine::Log::beginCapture();
    engine::Log::write("store: cannot open /tmp/\x1b]0;owned\x07/store.sqlite3 (ミジンコ)");
    const std::vector<std::string> captured = engine::Log::endCapture();
    std::cerr.rdbuf(stderrBuffer);
    EXPECT_EQ(terminal.str(), "store: cannot open /tmp/\\x1B]0;owned\\x07/store.sqlite3 (ミジンコ)\n");
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0], "store: cannot open /tmp/\x1b]0;owned\x07/store.sqlite3 (ミジンコ)");
}

}  // namespace
