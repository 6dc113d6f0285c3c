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

// A picture the web build fetches only when it is first shown: until its file is in, it has the
// size it will have, reads as missing and asks to be fetched; once in, it is read as any other.
namespace {

class PicturesOnTheWay : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::beginCapture();
        library_.setRequestHandler([this](const std::string& path) { requested_.push_back(path); });
    }
    void TearDown() override { engine::Log::endCapture(); }

    std::filesystem::path root() const { return scratch_.path(); }

    store_tests::ScratchDirectory scratch_;
    engine::AssetLibrary library_{scratch_.path()};
    std::vector<std::string> requested_;
};

TEST_F(PicturesOnTheWay, AnExpectedPictureHasItsSizeAsksToBeFetchedAndIsReadOnceItArrives) {
    const char* book = "Image/Book/Page.png";
    library_.expectPicture(book, {640, 480});

    EXPECT_EQ(library_.pictureSize(book), (engine::Size{640, 480}));
    EXPECT_EQ(library_.lookup(book), std::nullopt);
    EXPECT_EQ(requested_, (std::vector<std::string>{book, book}));
    // Waiting for a picture is no fault.
    EXPECT_TRUE(engine::Log::captured().empty());

    // The file that came is read as it is; the size of the listing was a promise, not a cache.
    testing_support::writePngHeader(root() / book, 641, 481);
    library_.noteArrivals();
    EXPECT_EQ(library_.arrivals(), 1u);
    EXPECT_EQ(library_.lookup(book), std::string(book));
    EXPECT_EQ(library_.pictureSize(book), (engine::Size{641, 481}));
    EXPECT_EQ(requested_.size(), 2u);

    // A picture nobody promised is missing, as before, and asks for nothing.
    EXPECT_EQ(library_.pictureSize("Image/Other.png"), std::nullopt);
    EXPECT_EQ(requested_.size(), 2u);
    EXPECT_FALSE(engine::Log::captured().empty());
}

TEST_F(PicturesOnTheWay, ThePlayersLanguageWaitsForItsOwnCopyRatherThanShowTheOthersWords) {
    testing_support::writePngHeader(root() / "Image/Shop/Sign.png", 300, 100);
    library_.expectPicture("Image/en/Shop/Sign.png", {310, 100});
    library_.setLanguage("en");

    EXPECT_EQ(library_.pictureSize("Image/Shop/Sign.png"), (engine::Size{310, 100}));
    EXPECT_EQ(library_.lookup("Image/Shop/Sign.png"), std::nullopt);
    ASSERT_FALSE(requested_.empty());
    EXPECT_EQ(requested_.back(), "Image/en/Shop/Sign.png");

    // Japanese has its copy in already.
    library_.setLanguage("ja");
    requested_.clear();
    EXPECT_EQ(library_.lookup("Image/Shop/Sign.png"), std::string("Image/Shop/Sign.png"));
    EXPECT_TRUE(requested_.empty());
}

TEST_F(PicturesOnTheWay, AListingTakesWellFormedLinesAndSkipsTheRestWithALogLine) {
    const std::string listing =
        "Image/A.png\t10\t20\n"
        "\n"
        "Image/B.png\t30\t40\n"
        "Image/NoHeight.png\t30\n"
        "Image/Zero.png\t0\t40\n"
        "Image/Huge.png\t99999\t40\n"
        "Image/Letters.png\tten\t40\n"
        "../Outside.png\t10\t10\n"
        "/Absolute.png\t10\t10\n"
        "Image/Last.png\t5\t6";
    EXPECT_EQ(library_.expectPictures(listing), 3);
    EXPECT_EQ(library_.pictureSize("Image/A.png"), (engine::Size{10, 20}));
    EXPECT_EQ(library_.pictureSize("Image/B.png"), (engine::Size{30, 40}));
    EXPECT_EQ(library_.pictureSize("Image/Last.png"), (engine::Size{5, 6}));
    for (const char* skipped : {"Image/NoHeight.png", "Image/Zero.png", "Image/Huge.png", "Image/Letters.png"}) {
        EXPECT_FALSE(library_.isExpected(skipped)) << skipped;
    }
    EXPECT_FALSE(library_.isExpected("../Outside.png"));
    EXPECT_EQ(engine::Log::captured().size(), 6u);
}

}  // namespace
