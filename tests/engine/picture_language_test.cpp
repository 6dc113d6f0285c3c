/*
 * Builds a small assets folder on disk and asks engine::AssetLibrary which file it reads for a
 * path in a given language. The first test runs a table with a new library per row and compares
 * lookup, resolve and the log with what the row expects. The second keeps one library through
 * several switches of language, so a size held over from the language before would show. Both rest
 * on the log capture that SetUp begins and TearDown ends.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets.h"
#include "engine/log.h"
#include "support/png_header.h"
#include "support/scratch_directory.h"

// Pictures with words in them have an English copy under "Image/en/": the library reads it
// while the language is English and the copy exists, and the default picture otherwise.
namespace {

class PictureLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        // The two copies differ by one pixel in width, so a size alone tells which of them was
        // read.
        testing_support::writePngHeader(root() / "Image/Tutorial/Page.png", 650, 1000);
        testing_support::writePngHeader(root() / "Image/en/Tutorial/Page.png", 651, 1000);
        testing_support::writePngHeader(root() / "Image/Coin.png", 120, 120);
        // An English copy that is a link out of the assets folder must not be followed.
        testing_support::writePngHeader(outside_.path() / "Leak.png", 9, 9);
        // The default picture is 100 x 100 and the one outside 9 x 9: a size of 9 x 9 would mean
        // the link had been followed.
        testing_support::writePngHeader(root() / "Image/Leak.png", 100, 100);
        std::filesystem::create_symlink(outside_.path() / "Leak.png", root() / "Image/en/Leak.png");
        // Only pictures have copies per language.
        std::filesystem::create_directories(root() / "Sounds/en");
        std::ofstream(root() / "Sounds/Tap.mp3") << "tap";
        std::ofstream(root() / "Sounds/en/Tap.mp3") << "tap";
        engine::Log::setEcho(false);
        engine::Log::beginCapture();
    }
    void TearDown() override { engine::Log::endCapture(); }

    std::filesystem::path root() const { return assets_.path() / "Resources"; }

    store_tests::ScratchDirectory assets_;
    store_tests::ScratchDirectory outside_;
};

TEST_F(PictureLanguage, EnglishReadsTheEnglishCopyWhereItExistsAndRefusedPathsStayRefused) {
    struct Case {
        const char* language;
        const char* path;
        // No value stands for a missing picture as well as for a refused path; the log tells them
        // apart, since "Image/Missing.png" leaves no line and "/Image/Tutorial/Page.png" does.
        std::optional<std::string> read;
        bool logged;
    };
    const Case cases[] = {
        {"ja", "Image/Tutorial/Page.png", "Image/Tutorial/Page.png", false},
        {"en", "Image/Tutorial/Page.png", "Image/en/Tutorial/Page.png", false},
        {"en", "Image/Coin.png", "Image/Coin.png", false},
        {"en", "Image/Missing.png", std::nullopt, false},
        {"en", "Image/Leak.png", "Image/Leak.png", true},
        {"en", "Sounds/Tap.mp3", "Sounds/Tap.mp3", false},
        {"en", "Image/en/Tutorial/Page.png", "Image/en/Tutorial/Page.png", false},
        {"en", "Image/../Image/Tutorial/Page.png", std::nullopt, true},
        {"en", "/Image/Tutorial/Page.png", std::nullopt, true},
        {"ja", "../Resources/Image/Coin.png", std::nullopt, true},
        // A language code is a folder name: anything else reads the default pictures.
        {"../en", "Image/Tutorial/Page.png", "Image/Tutorial/Page.png", true},
        {"", "Image/Tutorial/Page.png", "Image/Tutorial/Page.png", true},
    };
    for (const Case& c : cases) {
        engine::AssetLibrary library(root());
        // Each row needs a capture of its own, as its last check asks whether this row logged
        // anything. It begins before setLanguage so that a line about a malformed language code
        // counts too.
        engine::Log::beginCapture();
        library.setLanguage(c.language);
        const std::string what = std::string(c.language) + " " + c.path;
        EXPECT_EQ(library.lookup(c.path), c.read) << what;
        const auto file = library.resolve(c.path);
        // A mismatch ends the test here, so c.read is known to hold a path when it is dereferenced
        // below.
        ASSERT_EQ(file.has_value(), c.read.has_value()) << what;
        if (file) {
            // The scratch folder may itself be reached through a link, so the expected path is
            // made canonical before the two are compared.
            EXPECT_EQ(*file, std::filesystem::weakly_canonical(root() / *c.read)) << what;
        }
        EXPECT_EQ(!engine::Log::captured().empty(), c.logged) << what;
    }
}

TEST_F(PictureLanguage, SizesFollowASwitchOfLanguage) {
    engine::AssetLibrary library(root());
    EXPECT_EQ(library.language(), "ja");
    EXPECT_EQ(library.pictureSize("Image/Tutorial/Page.png"), (engine::Size{650, 1000}));
    library.setLanguage("en");
    EXPECT_EQ(library.pictureSize("Image/Tutorial/Page.png"), (engine::Size{651, 1000}));
    EXPECT_EQ(library.pictureSize("Image/Leak.png"), (engine::Size{100, 100}));
    library.setLanguage("ja");
    EXPECT_EQ(library.pictureSize("Image/Tutorial/Page.png"), (engine::Size{650, 1000}));
}

}  // namespace
