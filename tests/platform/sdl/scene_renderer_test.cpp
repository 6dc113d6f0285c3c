/*
 * Draws small scenes of single-coloured pictures off screen and reads pixels back to pin down how
 * nodes are placed, tinted, stacked, turned and faded. Most tests add sprites to the fixture's
 * running scene, call render() and probe points just inside and just outside the expected edges.
 * Points are given in design coordinates and turned into picture rows when read. The other tests
 * cover the mapping between window and design points, the choice of a picture by language and the
 * handling of files that cannot be used.
 */
#include <algorithm>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/letterbox.h"
#include "engine/log.h"
#include "engine/node.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/test_assets.h"

namespace {

using engine::Vec2;

constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};

// Pixels are read in picture rows (y down) at design points (y up).
class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Single colours let one pixel tell which sprite is on top there.
        assets_.addPicture("red.png", 20, 20, kRed);
        assets_.addPicture("blue.png", 20, 20, kBlue);
        assets_.addPicture("white.png", 20, 20, kWhite);
        assets_.addPicture("bar.png", 60, 10, kRed);
        // Alpha 128 of 255 makes this one about half see-through.
        assets_.addPicture("glass.png", 20, 20, {255, 255, 255, 128});
        engine::Engine& engine = assets_.startEngine();
        auto scene = engine::Scene::create();
        // Kept for adding nodes later; the stage takes ownership in the next call.
        scene_ = scene.get();
        engine.stage().runWithScene(std::move(scene));
        renderer_ = std::make_unique<sdl::OffscreenRenderer>(assets_.platform().assets());
        ASSERT_TRUE(renderer_->ready());
    }

    // The position is in the parent's space. The parent owns the sprite, so the returned pointer
    // is good only while the parent keeps it.
    engine::Sprite* addSprite(engine::Node& parent, const char* picture, Vec2 at, int z = 0) {
        auto sprite = engine::Sprite::create(picture);
        sprite->setPosition(at);
        return parent.addChild(std::move(sprite), z);
    }

    // Design y 200 becomes row 1134. Design y 0 would give row 1334, one past the last row, so
    // probes have to lie above it.
    SDL_Color at(Vec2 design) {
        return renderer_->pixelAt(static_cast<int>(design.x), static_cast<int>(1334.0f - design.y));
    }

    void render() { renderer_->render(engine::Engine::get().stage()); }

    sdl_testing::TestAssets assets_;
    engine::Scene* scene_ = nullptr;
    std::unique_ptr<sdl::OffscreenRenderer> renderer_;
};

// Allows two steps per channel for rounding in blending and ignores alpha.
bool near(SDL_Color color, int r, int g, int b) {
    return std::abs(color.r - r) <= 2 && std::abs(color.g - g) <= 2 && std::abs(color.b - b) <= 2;
}

TEST_F(SceneRendererTest, SpriteCoversItsRectangleAroundItsAnchorWithYUp) {
    addSprite(*scene_, "red.png", {100, 200});
    render();
    EXPECT_TRUE(near(at({100, 200}), 255, 0, 0));
    // The picture is 20 x 20 around (100, 200) and so reaches from 90 to 110 and from 190 to 210;
    // 88 and 212 lie just outside.
    EXPECT_TRUE(near(at({91, 191}), 255, 0, 0));
    EXPECT_TRUE(near(at({108, 208}), 255, 0, 0));
    EXPECT_TRUE(near(at({88, 200}), 0, 0, 0));
    EXPECT_TRUE(near(at({100, 212}), 0, 0, 0));
    // The picture's bottom row sits at design y 190, picture row 1334 - 190 - 1.
    EXPECT_TRUE(near(renderer_->pixelAt(100, 1334 - 190 - 1), 255, 0, 0));
    // Row 1143 is the last red one and row 1144 the first below the sprite, which catches an error
    // of one row.
    EXPECT_TRUE(near(renderer_->pixelAt(100, 1334 - 190), 0, 0, 0));
}

TEST_F(SceneRendererTest, OpacityCascadesAndColourTintsThePicture) {
    auto parent = engine::Node::create();
    // Set on the parent alone: the red child has to come out as 255 * 128 / 255 = 128.
    parent->setOpacity(128);
    engine::Node* group = scene_->addChild(std::move(parent));
    addSprite(*group, "red.png", {100, 100});
    // The colour multiplies the picture, so white takes on the tint unchanged.
    addSprite(*scene_, "white.png", {200, 100})->setColor({0, 255, 0});
    engine::Sprite* faint = addSprite(*scene_, "white.png", {300, 100});
    faint->setOpacity(64);
    faint->setColor({0, 0, 255});
    addSprite(*scene_, "red.png", {400, 100});
    // White at alpha 128 over red adds 128 to green and blue, while red stays at 255.
    addSprite(*scene_, "glass.png", {400, 100});
    render();
    EXPECT_TRUE(near(at({100, 100}), 128, 0, 0));
    EXPECT_TRUE(near(at({200, 100}), 0, 255, 0));
    EXPECT_TRUE(near(at({300, 100}), 0, 0, 64));
    EXPECT_TRUE(near(at({400, 100}), 255, 128, 128)) << "see-through pixels blend at full opacity";
}

TEST_F(SceneRendererTest, ZOrderThenArrivalDecideWhatIsOnTop) {
    // Blue arrives first, so only its higher z can put it on top.
    addSprite(*scene_, "blue.png", {100, 100}, 1);
    addSprite(*scene_, "red.png", {100, 100}, 0);
    addSprite(*scene_, "red.png", {200, 100});
    addSprite(*scene_, "blue.png", {200, 100});
    engine::Sprite* parent = addSprite(*scene_, "red.png", {300, 100});
    // A child's position counts from its parent's lower left corner, so (10, 10) is the middle of
    // the 20 x 20 parent.
    addSprite(*parent, "blue.png", {10, 10}, -1);
    // At half scale it covers 295 to 305, which leaves the parent's own red to be seen at 293.
    addSprite(*parent, "white.png", {10, 10}, 1)->setScale(0.5f);
    render();
    EXPECT_TRUE(near(at({100, 100}), 0, 0, 255)) << "higher z drawn later";
    EXPECT_TRUE(near(at({200, 100}), 0, 0, 255)) << "same z: later arrival on top";
    EXPECT_TRUE(near(at({293, 100}), 255, 0, 0)) << "negative z under its parent";
    EXPECT_TRUE(near(at({300, 100}), 255, 255, 255)) << "positive z over its parent";
}

TEST_F(SceneRendererTest, HiddenNodesHideTheirChildren) {
    engine::Sprite* parent = addSprite(*scene_, "red.png", {100, 100});
    // Lies outside the parent, at 90 + 100 = 190 across and 90 + 10 = 100 up, so a child still
    // drawn would show at the second probe.
    addSprite(*parent, "blue.png", {100, 10});
    parent->setVisible(false);
    render();
    EXPECT_TRUE(near(at({100, 100}), 0, 0, 0));
    EXPECT_TRUE(near(at({190, 100}), 0, 0, 0));
}

TEST_F(SceneRendererTest, RotationIsClockwiseAndScaleStretches) {
    engine::Sprite* bar = addSprite(*scene_, "bar.png", {200, 400});
    bar->setRotation(90.0f);
    engine::Sprite* wide = addSprite(*scene_, "red.png", {500, 400});
    // Stretched to 60 x 20, it reaches from 470 to 530 across but still only from 390 to 410 up.
    wide->setScale(3.0f, 1.0f);
    render();
    // 60 x 10 turned a quarter: 10 wide, 60 tall.
    EXPECT_TRUE(near(at({200, 425}), 255, 0, 0));
    EXPECT_TRUE(near(at({200, 375}), 255, 0, 0));
    EXPECT_TRUE(near(at({220, 400}), 0, 0, 0));
    EXPECT_TRUE(near(at({472, 400}), 255, 0, 0));
    EXPECT_TRUE(near(at({500, 412}), 0, 0, 0));

    // A clockwise eighth turn about the anchor moves the bar's right end down.
    bar->setRotation(45.0f);
    // Both probes are about 21 from the centre, within the bar's half length of 30; a turn the
    // wrong way would colour the upper one instead.
    bar->setPosition({200, 800});
    render();
    EXPECT_TRUE(near(at({215, 785}), 255, 0, 0));
    EXPECT_TRUE(near(at({215, 815}), 0, 0, 0));
}

TEST_F(SceneRendererTest, FadeDarkensTheOldSceneThenLightensTheNewOne) {
    addSprite(*scene_, "white.png", {100, 100});
    auto next = engine::Scene::create();
    addSprite(*next, "white.png", {300, 100});
    engine::Stage& stage = engine::Engine::get().stage();
    // The first half of the second darkens the old scene and the second half lightens the new one,
    // so the ticks stop at a quarter, a half and three quarters.
    stage.replaceScene(std::move(next), 1.0f);
    stage.tick(0.25f);
    render();
    // Halfway through the darkening, 255 falls to 127, and the new scene must not show yet.
    EXPECT_TRUE(near(at({100, 100}), 127, 127, 127));
    EXPECT_TRUE(near(at({300, 100}), 0, 0, 0));
    stage.tick(0.25f);
    render();
    EXPECT_TRUE(near(at({100, 100}), 0, 0, 0));
    EXPECT_TRUE(near(at({300, 100}), 0, 0, 0));
    stage.tick(0.25f);
    render();
    EXPECT_TRUE(near(at({100, 100}), 0, 0, 0));
    EXPECT_TRUE(near(at({300, 100}), 127, 127, 127));
}

TEST(LetterboxTest, WindowPointsMapToDesignPointsThroughTheBars) {
    struct Case {
        engine::Size window;
        Vec2 windowPoint;
        Vec2 design;
    };
    // Window y runs down and design y runs up, so the window's top left corner is design (0,
    // 1334). In the last two cases the scale is 0.5, the picture 667 high and each bar (1000 -
    // 667) / 2 = 166.5.
    const Case cases[] = {
        {{750, 1334}, {0, 0}, {0, 1334}},
        {{750, 1334}, {375, 1334}, {375, 0}},
        // Twice as wide: bars of 375 on each side, scale 1.
        {{1500, 1334}, {375, 0}, {0, 1334}},
        {{1500, 1334}, {1125, 667}, {750, 667}},
        // Half size, taller than the design: bars above and below.
        {{375, 1000}, {0, 166.5f}, {0, 1334}},
        {{375, 1000}, {187.5f, 500}, {375, 667}},
    };
    for (const Case& c : cases) {
        const auto box = engine::Letterbox::fit({750, 1334}, c.window);
        const Vec2 design = box.toDesign(c.windowPoint);
        EXPECT_NEAR(design.x, c.design.x, 0.01f) << c.window.width << "x" << c.window.height;
        EXPECT_NEAR(design.y, c.design.y, 0.01f) << c.window.width << "x" << c.window.height;
        // The way back must end at the starting point, which ties the two conversions to each
        // other.
        const Vec2 back = box.toOutput(design);
        EXPECT_NEAR(back.x, c.windowPoint.x, 0.01f);
        EXPECT_NEAR(back.y, c.windowPoint.y, 0.01f);
    }
}

TEST_F(SceneRendererTest, WiderPictureShowsTheDesignAreaBetweenBlackBars) {
    engine::Sprite* background = addSprite(*scene_, "white.png", {375, 667});
    background->setScale(750.0f / 20.0f, 1334.0f / 20.0f);
    // The bars are (1000 - 750) / 2 = 125 wide, so white fills columns 125 to 874; the probes
    // stand on both sides of each edge.
    sdl::OffscreenRenderer wide(assets_.platform().assets(), {1000, 1334});
    wide.render(engine::Engine::get().stage());
    EXPECT_TRUE(near(wide.pixelAt(124, 667), 0, 0, 0));
    EXPECT_TRUE(near(wide.pixelAt(126, 667), 255, 255, 255));
    EXPECT_TRUE(near(wide.pixelAt(874, 667), 255, 255, 255));
    EXPECT_TRUE(near(wide.pixelAt(876, 667), 0, 0, 0));
}

// A switch of language shows a picture's own copy from the next frame on, although the sprite
// and the picture it was drawn with a frame before stay the same.
TEST_F(SceneRendererTest, ASwitchOfLanguageDrawsTheLanguagesOwnCopyAtOnce) {
    assets_.addPicture("Image/Sign.png", 20, 20, kRed);
    assets_.addPicture("Image/en/Sign.png", 20, 20, kBlue);
    addSprite(*scene_, "Image/Sign.png", {100, 100});
    render();
    EXPECT_TRUE(near(at({100, 100}), 255, 0, 0));
    assets_.platform().setPictureLanguage("en");
    render();
    EXPECT_TRUE(near(at({100, 100}), 0, 0, 255));
    // There is no copy for this language here, so the picture at the plain path is drawn again.
    assets_.platform().setPictureLanguage("ja");
    render();
    EXPECT_TRUE(near(at({100, 100}), 255, 0, 0));
}

TEST_F(SceneRendererTest, UnusablePicturesAreLoggedAndNotDrawn) {
    std::string truncatedPng;
    {
        assets_.addPicture("whole.png", 64, 64, kRed);
        std::ifstream in(assets_.root() / "whole.png", std::ios::binary);
        truncatedPng.assign(std::istreambuf_iterator<char>(in), {});
        // The first 60 bytes keep the PNG signature, so the file passes as a PNG and fails only in
        // decoding, unlike the text file below.
        truncatedPng.resize(60);
    }
    assets_.addFile("truncated.png", truncatedPng);
    assets_.addFile("text.png", "not a picture at all");
    std::filesystem::create_directories(assets_.root().parent_path() / "outside");
    struct Case {
        const char* path;
        const char* logged;
    };
    const Case cases[] = {
        {"missing.png", "picture missing: missing.png"},
        {"truncated.png", "picture cannot be decoded: truncated.png"},
        {"text.png", "picture is not a PNG file: text.png"},
        {"../outside/red.png", "asset path refused: \"../outside/red.png\""},
    };
    for (const Case& c : cases) {
        // A capture for each case keeps one case's messages from satisfying another.
        engine::Log::beginCapture();
        const sdl::SurfacePtr picture = sdl::loadPicture(assets_.platform().assets(), c.path);
        const std::vector<std::string> lines = engine::Log::endCapture();
        EXPECT_EQ(picture, nullptr) << c.path;
        // Only the start of a line is compared, so a message may go on with details.
        EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& line) { return line.rfind(c.logged, 0) == 0; }),
                  lines.end())
            << c.path;
    }

    // A sprite whose picture turns out damaged only when drawn is skipped, once logged.
    engine::Log::beginCapture();
    // Creating the sprite still succeeds; the capture began after the cases above, so their
    // messages are not counted.
    engine::Sprite* damaged = addSprite(*scene_, "truncated.png", {100, 100});
    ASSERT_NE(damaged, nullptr);
    render();
    // The second frame must not log the damaged picture again.
    render();
    const std::vector<std::string> lines = engine::Log::endCapture();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& line) { return line.rfind("picture cannot be decoded", 0) == 0; }),
              1);
    EXPECT_TRUE(near(at({100, 100}), 0, 0, 0));
}

}  // namespace
