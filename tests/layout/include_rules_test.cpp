#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout/include_rules.h"
#include "support/scratch_directory.h"

namespace {

std::vector<std::string> described(const std::vector<layout::IncludeBreak>& found) {
    std::vector<std::string> lines;
    for (const auto& one : found) lines.push_back(layout::describe(one));
    return lines;
}

void plant(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

TEST(IncludeRules, TheGameAndTheEngineIncludeNoBackend) {
    const auto found = layout::findIncludeBreaks(DAPHNIA_SOURCE_DIR);
    for (const std::string& line : described(found)) ADD_FAILURE() << line;
    EXPECT_TRUE(found.empty());
}

TEST(IncludeRules, PlantedIncludesAreNamedWithFileAndLine) {
    const store_tests::ScratchDirectory tree;
    const auto root = tree.path();
    plant(root / "engine/node.cpp", "#include \"engine/node.h\"\n#include <ctime>\n#include <SDL.h>\n");
    plant(root / "engine/store.cpp", "#include <cstdio>\n  #  include <unistd.h>\n#include <sys/stat.h>\n");
    plant(root / "src/model/flea.h", "#pragma once\n#include \"platform/sdl/sdl_audio.h\"\n");
    plant(root / "src/ui/popup.cpp", "#include \"ui/popup.h\"\n\n#include \"app/sound.h\"\n#include <emscripten.h>\n");
    plant(root / "src/app/title.cpp", "#include \"app/title.h\"\n#include \"game/game_scene.h\"\n");
    plant(root / "src/game/scene.cpp", "#include <sqlite3.h>\n// #include is only a word here\n");
    plant(root / "platform/sdl/window.cpp", "#include <SDL.h>\n");

    EXPECT_EQ(described(layout::findIncludeBreaks(root)),
              (std::vector<std::string>{
                  "engine/node.cpp:3: includes the backend header <SDL.h>",
                  "engine/store.cpp:2: includes the POSIX header <unistd.h>",
                  "engine/store.cpp:3: includes the backend header <sys/stat.h>",
                  "src/game/scene.cpp:1: includes the backend header <sqlite3.h>",
                  "src/model/flea.h:2: includes the backend header \"platform/sdl/sdl_audio.h\"",
                  "src/ui/popup.cpp:3: includes \"app/sound.h\" from the top of the game",
                  "src/ui/popup.cpp:4: includes the backend header <emscripten.h>",
              }));
}
