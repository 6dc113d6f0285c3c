/*
 * Checks that text is measured with the font it is drawn with and that each line is aligned inside
 * its block. The fixture puts an empty scene on the stage; the tests then either ask the platform
 * for text sizes or render a label off screen and search its pixels for ink. The measured size
 * decides where that search takes place, so measuring and drawing that disagree show up as ink in
 * the wrong columns. All tests here are skipped when the font is not installed.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/node.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/test_assets.h"

namespace {

// Where the ink of a picture region lies, in picture columns.
struct InkSpan {
    // Both columns stay at -1 when no ink is found, and allRed then stays true, so a caller has to
    // check first before trusting the colour.
    int first = -1;
    int last = -1;
    bool allRed = true;
};

// The right and bottom limits are exclusive.
InkSpan inkIn(const sdl::OffscreenRenderer& picture, int left, int right, int top, int bottom) {
    InkSpan span;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const SDL_Color c = picture.pixelAt(x, y);
            // Nearly black pixels count as background: a faint edge of (40, 0, 0) is ignored,
            // while (70, 0, 0) is ink.
            if (c.r + c.g + c.b < 60) continue;
            if (span.first < 0 || x < span.first) span.first = x;
            span.last = std::max(span.last, x);
            if (c.g > 10 || c.b > 10) span.allRed = false;
        }
    }
    return span;
}

class LabelRenderingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here also keeps the test body from running, so scene_ is not used while null.
        if (!assets_.addGameFont()) GTEST_SKIP() << "the M+ font (fonts-mplus) is not installed";
        assets_.startEngine();
        auto scene = engine::Scene::create();
        // The pointer is taken before the move; from then on the stage owns the scene.
        scene_ = scene.get();
        engine::Engine::get().stage().runWithScene(std::move(scene));
    }

    sdl_testing::TestAssets assets_;
    engine::Scene* scene_ = nullptr;
};

TEST_F(LabelRenderingTest, TextIsMeasuredWithTheFontItIsDrawnWith) {
    engine::Platform& platform = engine::Engine::get().platform();
    const engine::Size narrow = platform.measureText("iiii", sdl_testing::TestAssets::kFontPath, 40);
    const engine::Size wide = platform.measureText("WWWW", sdl_testing::TestAssets::kFontPath, 40);
    const engine::Size twoLines = platform.measureText("WWWW\nW", sdl_testing::TestAssets::kFontPath, 40);
    // An estimate by number of characters would give both texts the same width.
    EXPECT_LT(narrow.width * 2, wide.width) << "real glyph widths, not a per-character guess";
    // The width of a block is that of its widest line, so the short second line adds only height.
    EXPECT_EQ(twoLines.width, wide.width);
    EXPECT_GT(twoLines.height, wide.height * 1.5f);
    EXPECT_GE(wide.height, 40.0f);
}

TEST_F(LabelRenderingTest, WithoutTheFontTextIsEstimatedAndTheFontReportedOnce) {
    engine::Log::beginCapture();
    engine::Platform& platform = engine::Engine::get().platform();
    const engine::Size first = platform.measureText("ABCD", "fonts/none.ttf", 40);
    // Another text with the same missing font, so a report per text instead of per font would be
    // counted twice.
    platform.measureText("EFGH", "fonts/none.ttf", 40);
    const std::vector<std::string> lines = engine::Log::endCapture();
    EXPECT_GT(first.width, 0.0f);
    EXPECT_GT(first.height, 0.0f);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "font missing: fonts/none.ttf"), 1);
}

TEST_F(LabelRenderingTest, LinesAreAlignedInsideTheBlockInTheNodeColour) {
    struct Case {
        engine::TextAlignment alignment;
        const char* name;
    };
    const Case cases[] = {{engine::TextAlignment::Left, "left"},
                          {engine::TextAlignment::Center, "centre"},
                          {engine::TextAlignment::Right, "right"}};
    for (const Case& c : cases) {
        // Ink of the previous label would otherwise be found in this round's picture.
        scene_->removeAllChildren();
        auto made = engine::Label::create("WWWWWW\nW", sdl_testing::TestAssets::kFontPath, 40, c.alignment);
        engine::Label* label = scene_->addChild(std::move(made));
        label->setPosition({375, 667});
        label->setColor({255, 0, 0});
        sdl::OffscreenRenderer picture(assets_.platform().assets());
        picture.render(engine::Engine::get().stage());

        const engine::Size size = label->contentSize();
        const int left = static_cast<int>(375 - size.width / 2);
        const int right = static_cast<int>(375 + size.width / 2);
        // Rows count downwards and the label's centre is at row 1334 - 667 = 667, so a block 100
        // high covers rows 617 to 717.
        const int top = static_cast<int>(1334 - 667 - size.height / 2);
        const int bottom = static_cast<int>(1334 - 667 + size.height / 2);
        // Each strip takes 40% of the height, leaving the middle fifth out to keep the two lines
        // apart. The five extra columns on each side let ink outside the block be seen.
        const InkSpan firstLine =
            inkIn(picture, left - 5, right + 5, top, top + static_cast<int>(size.height * 0.4f));
        const InkSpan secondLine =
            inkIn(picture, left - 5, right + 5, bottom - static_cast<int>(size.height * 0.4f), bottom);
        ASSERT_GE(secondLine.first, 0) << c.name;
        EXPECT_TRUE(firstLine.allRed && secondLine.allRed) << c.name;
        EXPECT_GE(firstLine.first, left - 1) << c.name;
        EXPECT_LE(firstLine.last, right + 1) << c.name;
        const int secondWidth = secondLine.last - secondLine.first;
        // One W has to take less than a third of the width of six.
        EXPECT_LT(secondWidth * 3, firstLine.last - firstLine.first) << c.name;
        // Leaves room for the blank margins of the glyph and for rounding to whole columns.
        const int slack = 8;
        switch (c.alignment) {
        case engine::TextAlignment::Left: EXPECT_LE(secondLine.first - left, slack) << c.name; break;
        case engine::TextAlignment::Right: EXPECT_LE(right - secondLine.last, slack) << c.name; break;
        case engine::TextAlignment::Center:
            EXPECT_LE(std::abs((secondLine.first + secondLine.last) / 2 - 375), slack) << c.name;
            break;
        }
    }
}

}  // namespace
