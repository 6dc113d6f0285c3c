/*
 * Tests the include checker in two ways. The first test runs it on the project's own tree and
 * expects silence, so it fails as soon as a real file breaks the layering. The second writes a
 * small tree with known good and bad includes into a scratch directory and compares the whole
 * report with the expected lines. The bad includes show that the silence of the first test means
 * something.
 */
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

// Makes the parent folders first, so files can be planted in any order. The unnamed stream closes
// at the end of its statement, which puts the text on disk before the checker reads it.
void plant(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

TEST(IncludeRules, TheGameAndTheEngineIncludeNoBackendAndEachLayerOnlyTheOnesBelow) {
    const auto found = layout::findIncludeBreaks(DAPHNIA_SOURCE_DIR);
    // One failure for each break, none of them fatal, so a single run names them all.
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
    // app/ may include its own headers and those of game/, so this file is missing from the
    // expected report.
    plant(root / "src/app/title.cpp", "#include \"app/title.h\"\n#include \"game/game_scene.h\"\n");
    // The second line only mentions the word behind a comment sign and must not count.
    plant(root / "src/game/scene.cpp", "#include <sqlite3.h>\n// #include is only a word here\n");
    // platform/ is not among the folders scanned, so even SDL is no break here.
    plant(root / "platform/sdl/window.cpp", "#include <SDL.h>\n");
    plant(root / "src/model/random_draw.cpp", "#include \"model/random_draw.h\"\n#include \"game/game_scene.h\"\n");
    plant(root / "src/save/save_data.h", "#include \"common/sound.h\"\n#include \"model/wf_catalogue.h\"\n");
    plant(root / "src/sim/run.cpp", "#include \"rules/bait.h\"\n#include \"ui/tutorial.h\"\n");
    plant(root / "src/shop/shop.cpp", "#include \"ui/button.h\"\n#include \"bait/popup_bait.h\"\n");
    // bait/ is listed below game/ but shop/ is not, so the two similar lines get different
    // results.
    plant(root / "src/game/game.cpp", "#include \"bait/popup_bait.h\"\n#include \"shop/shop_scene.h\"\n");
    plant(root / "src/extra/thing.cpp", "#include \"extra/thing.h\"\n");

    // The order is part of the check: engine/ before src/, and sorted paths within each, whatever
    // order the files were planted in.
    EXPECT_EQ(described(layout::findIncludeBreaks(root)),
              (std::vector<std::string>{
                  "engine/node.cpp:3: includes the backend header <SDL.h>",
                  "engine/store.cpp:2: includes the POSIX header <unistd.h>",
                  "engine/store.cpp:3: includes the backend header <sys/stat.h>",
                  "src/extra/thing.cpp:0: is in extra/, which is no layer of the game",
                  "src/game/game.cpp:2: includes \"shop/shop_scene.h\", but game/ may not include shop/",
                  "src/game/scene.cpp:1: includes the backend header <sqlite3.h>",
                  "src/model/flea.h:2: includes the backend header \"platform/sdl/sdl_audio.h\"",
                  "src/model/random_draw.cpp:2: includes \"game/game_scene.h\", but model/ may not include game/",
                  "src/save/save_data.h:2: includes \"model/wf_catalogue.h\", but save/ may not include model/",
                  "src/shop/shop.cpp:2: includes \"bait/popup_bait.h\", but shop/ may not include bait/",
                  "src/sim/run.cpp:2: includes \"ui/tutorial.h\", but sim/ may not include ui/",
                  "src/ui/popup.cpp:3: includes \"app/sound.h\" from the top of the game",
                  "src/ui/popup.cpp:4: includes the backend header <emscripten.h>",
              }));
}
