/*
 * Tests sprites, plain nodes and labels within a whole engine that has no window, keeps its store
 * in memory and only records sound and ads. SetUp writes the pictures, builds the services and the
 * engine over them, and runs an empty scene; tests that need a tree hang their nodes under scene_.
 * Sizes, positions, drawing order and opacity are read straight from the nodes, while the test of
 * removal also sends an event and a tick through the stage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/action.h"
#include "engine/engine.h"
#include "engine/headless_platform.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/recording_ads.h"
#include "engine/recording_audio.h"
#include "support/png_header.h"

namespace {

class SceneGraph : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's, so different tests running at the same time do
        // not remove each other's pictures.
        root_ = std::filesystem::temp_directory_path() /
                ("daphnia-scene-graph-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        testing_support::writePngHeader(root_ / "Image/flea.png", 120, 100);
        testing_support::writePngHeader(root_ / "Image/big.png", 300, 200);
        // This file exists and has the right ending but holds no picture, which sets it apart from
        // a missing one.
        std::ofstream(root_ / "Image/not_a_png.png") << "hello";
        engine::EngineServices services;
        services.platform = std::make_unique<engine::HeadlessPlatform>(engine::AssetLibrary(root_));
        services.store = std::make_unique<engine::MemoryStore>();
        services.audio = std::make_unique<engine::RecordingAudio>();
        services.ads = std::make_unique<engine::RecordingAds>();
        // A clock set to 0 and a fixed seed give each test the same start.
        services.clock = std::make_unique<engine::SettableClock>(0);
        services.random = std::make_unique<engine::SeededRandomSource>(1);
        engine::Log::setEcho(false);
        engine::Log::beginCapture();
        // Sprite::create is given a path and no library, so the engine that owns the assets has to
        // stand before a test makes a sprite.
        engine_ = std::make_unique<engine::Engine>(std::move(services));
        auto scene = engine::Scene::create();
        // The pointer is taken before the stage becomes the scene's owner; scene_ itself owns
        // nothing.
        scene_ = scene.get();
        engine_->stage().runWithScene(std::move(scene));
    }
    void TearDown() override {
        // The engine goes first, while its pictures are still on disk and the log is still
        // captured.
        engine_.reset();
        engine::Log::endCapture();
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path root_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Scene* scene_ = nullptr;
};

TEST_F(SceneGraph, SpriteTakesItsSizeFromThePictureAndFollowsPictureChanges) {
    auto sprite = engine::Sprite::create("Image/flea.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->contentSize(), (engine::Size{120, 100}));
    EXPECT_EQ(sprite->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(sprite->setPicture("Image/big.png"));
    EXPECT_EQ(sprite->contentSize(), (engine::Size{300, 200}));
    EXPECT_FALSE(sprite->setPicture("Image/missing.png"));
    // A picture that cannot be read leaves the sprite with the one it had.
    EXPECT_EQ(sprite->picturePath(), "Image/big.png");
}

TEST_F(SceneGraph, PicturesThatCannotBeUsedGiveNoSprite) {
    for (const char* path : {"Image/missing.png", "Image/not_a_png.png", "/etc/passwd", "../outside.png",
                             "Image/../../outside.png", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(engine::Sprite::create(path));
    }
    // The text of this path stays inside the assets folder; only following the link shows that it
    // leads out.
    std::filesystem::create_symlink("/etc", root_ / "Image/escape");
    EXPECT_FALSE(engine::Sprite::create("Image/escape/hostname"));
    EXPECT_FALSE(engine::Log::captured().empty());
}

TEST_F(SceneGraph, WorldPositionGoesThroughEveryAncestor) {
    auto panel = engine::Sprite::create("Image/big.png");  // 300 x 200, anchor in the middle
    engine::Sprite* raw = scene_->addChild(std::move(panel));
    raw->setPosition(375, 667);
    raw->setScale(1.2f);
    engine::Node* child = raw->addChild(engine::Node::create());
    // Children are placed from the panel's lower left corner, so this is {10, -80}, or 140 left of
    // and 180 below its middle at {150, 100}. At scale 1.2 that becomes 168 and 216, which puts
    // the child at {207, 451} in the world.
    child->setPosition(150 - 140, 100 - 180);
    const engine::Vec2 world = raw->convertToWorldSpace(child->position());
    EXPECT_NEAR(world.x, 375 - 140 * 1.2f, 1e-3);
    EXPECT_NEAR(world.y, 667 - 180 * 1.2f, 1e-3);
    const engine::Vec2 back = raw->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, child->position().x, 1e-3);
    EXPECT_NEAR(back.y, child->position().y, 1e-3);

    raw->setScale(1.0f);
    raw->setRotation(90.0f);  // clockwise: the right edge turns downwards
    // {300, 100} lies 150 to the right of the anchor; the quarter turn puts it 150 below, at y
    // 517.
    const engine::Vec2 rightEdge = raw->convertToWorldSpace({300, 100});
    EXPECT_NEAR(rightEdge.x, 375.0f, 1e-3);
    EXPECT_NEAR(rightEdge.y, 667.0f - 150.0f, 1e-3);
}

TEST_F(SceneGraph, DrawingOrderByZThenArrivalAndOpacityCascades) {
    engine::Node* a = scene_->addChild(engine::Node::create(), 5);
    engine::Node* b = scene_->addChild(engine::Node::create(), 0);
    engine::Node* c = scene_->addChild(engine::Node::create(), 5);
    engine::Node* behind = scene_->addChild(engine::Node::create(), -1);
    std::vector<engine::Node*> order;
    engine::Stage::collectInDrawingOrder(*scene_, order);
    // Children with a negative z come before their parent, the others after it; a and c share z 5
    // and keep the order in which they were added.
    EXPECT_EQ(order, (std::vector<engine::Node*>{behind, scene_, b, a, c}));

    a->setOpacity(128);
    engine::Node* grandchild = a->addChild(engine::Node::create());
    grandchild->setOpacity(128);
    grandchild->setColor({1, 2, 3});
    // Opacities multiply down the tree: 128 * 128 / 255 is 64. The colour set on the grandchild
    // does not reach its parent.
    EXPECT_EQ(grandchild->displayedOpacity(), 64);
    EXPECT_EQ(a->color(), engine::kWhite);
}

TEST_F(SceneGraph, RemovalWithCleanupStopsTheWholeSubtree) {
    engine::Node* parent = scene_->addChild(engine::Node::create());
    engine::Node* child = parent->addChild(engine::Node::create());
    child->runAction(engine::actions::moveBy(1.0f, {10, 0}));
    int heard = 0;
    child->addCustomEventListener("EVENT_PING", [&](engine::CustomEvent&) { ++heard; });
    int fired = 0;
    child->scheduleOnce([&](float) { ++fired; }, 0.1f);
    EXPECT_TRUE(child->isRunning());

    // The action, the listener and the timer all hang on the child, while the removal is asked of
    // its parent, so the cleanup has to go down the tree.
    parent->removeFromParent(true);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    engine_->stage().dispatchCustomEvent("EVENT_PING");
    // One second is well past the timer's 0.1, so a timer left running would fire here.
    engine_->stage().tick(1.0f);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(fired, 0);
}

TEST_F(SceneGraph, LabelSizeFollowsItsText) {
    auto label = engine::Label::create("ab", "fonts/game.ttf", 20.0f);
    // The label is measured against its own height with one line, so no font's exact measure is
    // written into the test.
    const float oneLine = label->contentSize().height;
    label->setText("ab\ncd");
    EXPECT_GT(label->contentSize().height, oneLine);
    EXPECT_EQ(label->color(), engine::kWhite);
}

}  // namespace
