#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/player_process.h"
#include "support/scratch_directory.h"

namespace {

using desktop_testing::programCommand;
using desktop_testing::runCommand;

// The player moved out of its build tree: `cmake --install` to a prefix, started from another
// folder, finds its pictures and sounds under that prefix and plays; the prefix also holds its
// menu entry and icon.
TEST(InstalledPlayer, RunsFromItsPrefixWithTheResourcesBesideItAndAMenuEntry) {
    const store_tests::ScratchDirectory scratch;
    const auto prefix = scratch.path() / "prefix";
    const auto installed =
        runCommand("", {"cmake", "--install", DAPHNIA_BUILD_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    ASSERT_TRUE(std::filesystem::is_regular_file(prefix / "share/daphnia-tank/Resources/Image/Scenes/Title/Top.png"));

    const auto script = scratch.path() / "title.txt";
    const auto shot = scratch.path() / "title.png";
    std::ofstream(script) << "frames 10\nexpect-scene splash\nwait 2.5\nexpect-scene title\nscreenshot "
                          << shot.string() << "\nquit\n";
    std::vector<std::string> command = programCommand((prefix / "bin/daphnia").string());
    command.insert(command.end(), {"--headless", "--data-dir", (scratch.path() / "data").string(), "--script",
                                   script.string()});
    const auto played = runCommand("cd / &&", command);
    EXPECT_EQ(played.status, 0) << played.out << played.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(shot));
    EXPECT_EQ(played.err.find("missing"), std::string::npos) << played.err;

    // The desktop's menu finds the game under its name, with its icon, started by the program
    // the prefix's bin/ holds.
    std::ifstream entryFile(prefix / "share/applications/daphnia-tank.desktop");
    ASSERT_TRUE(entryFile) << "no menu entry";
    std::vector<std::string> lines;
    for (std::string line; std::getline(entryFile, line);) lines.push_back(line);
    for (const char* expected : {"[Desktop Entry]", "Type=Application", "Name=Daphnia Tank", "Exec=daphnia",
                                 "Icon=daphnia-tank"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix / "bin/daphnia"));
    for (const char* size : {"192x192", "512x512"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix / "share/icons/hicolor" / size / "apps/daphnia-tank.png"))
            << size;
    }
}

}  // namespace
