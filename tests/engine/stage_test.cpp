/*
 * Runs the engine's stage without a window and checks scene changes, the touches around them,
 * scheduled calls and the design resolution. Most tests share a fixture whose scenes each hold one
 * layer that writes its coming and going into a common journal, so the order of events can be read
 * back as strings. The tests hand a scene to the stage, let time pass through the world's runFor
 * and runFrames, and then ask the stage which scene is running and which one is drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/engine.h"
#include "support/headless_stage.h"

namespace {

// A scene whose only layer records when it enters and leaves the stage.
class RecordingLayer : public engine::Layer {
public:
    // The journal is held by reference, so the layers of different scenes write into one list in
    // the order things happen.
    RecordingLayer(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    void onEnter() override {
        Layer::onEnter();
        journal_.push_back(name_ + " enters");
    }
    void onExit() override {
        // Written before the base class does its part, the mirror image of onEnter, which writes
        // after it.
        journal_.push_back(name_ + " leaves");
        Layer::onExit();
    }

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

class StageScenes : public testing_support::HeadlessTest {
protected:
    // The layer comes from make_unique, so init has to be called here before it is added. After
    // the move the scene owns it. One name serves the scene and the journal: "title" gives the
    // line "title enters".
    std::unique_ptr<engine::Scene> makeScene(const std::string& name) {
        auto scene = engine::Scene::create();
        scene->setName(name);
        auto layer = std::make_unique<RecordingLayer>(name, journal_);
        layer->init();
        scene->addChild(std::move(layer));
        return scene;
    }
    std::vector<std::string> journal_;
};

TEST_F(StageScenes, OldSceneLeavesWhenTheFadeEnds) {
    engine::Stage& stage = world().stage();
    stage.runWithScene(makeScene("splash"));
    EXPECT_EQ(journal_, std::vector<std::string>{"splash enters"});

    // The new scene is the running one and has entered as soon as this returns, while the old one
    // is still drawn. During a fade, runningScene and sceneToDraw can therefore differ.
    stage.replaceScene(makeScene("title"), 1.0f);
    EXPECT_EQ(stage.runningScene()->name(), "title");
    EXPECT_EQ(journal_.back(), "title enters");
    EXPECT_EQ(stage.sceneToDraw()->name(), "splash");

    // Halfway through the 1 s fade the cover is fully opaque, which hides the switch from the old
    // picture to the new.
    world().runFor(0.5);
    EXPECT_TRUE(stage.isInTransition());
    EXPECT_EQ(stage.fadeCoverOpacity(), 255);
    // 0.5 + 0.49 = 0.99 s, just short of the end. One more frame passes 1 s, and that is when the
    // old scene leaves.
    world().runFor(0.49);
    EXPECT_TRUE(stage.isInTransition());
    EXPECT_EQ(stage.sceneToDraw()->name(), "title");
    world().runFrames(1);
    EXPECT_FALSE(stage.isInTransition());
    EXPECT_EQ(journal_.back(), "splash leaves");
}

TEST_F(StageScenes, TouchesAreIgnoredDuringAFade) {
    engine::Stage& stage = world().stage();
    stage.runWithScene(makeScene("one"));
    auto next = makeScene("two");
    int touches = 0;
    auto listener = std::make_shared<engine::TouchListener>();
    // Counts the touch and answers true, which claims it, since the count is above 0 after the
    // increment.
    listener->onTouchBegan = [&](const engine::Touch&) { return ++touches > 0; };
    // The listener sits on the incoming scene, which is already the running one during the fade,
    // so a count of 0 shows that the fade holds the touch back.
    next->addTouchListener(listener);
    stage.replaceScene(std::move(next), 1.0f);
    world().tap({1, 1});
    EXPECT_EQ(touches, 0);
    world().runFor(1.0);
    world().tap({1, 1});
    EXPECT_EQ(touches, 1);
}

// A button that changes the screen as soon as it is pressed: its scene is gone by the time the
// finger lifts, so nothing of it may hear the release, and nothing below it the press.
TEST_F(StageScenes, SceneLeftDuringAPressHearsNoMoreOfTheTouch) {
    engine::Stage& stage = world().stage();
    // With 0.5 the old scene is still fading out when the press returns, with 0 there is no fade
    // at all. Both have to give the same result.
    for (const float fade : {0.5f, 0.0f}) {
        SCOPED_TRACE(fade);
        stage.runWithScene(makeScene("one"));
        std::vector<std::string> heard;
        auto below = std::make_shared<engine::TouchListener>();
        below->onTouchBegan = [&](const engine::Touch&) {
            heard.push_back("below began");
            return true;
        };
        below->onTouchEnded = [&](const engine::Touch&) { heard.push_back("below ended"); };
        stage.runningScene()->addTouchListener(below);
        auto button = std::make_shared<engine::TouchListener>();
        button->onTouchBegan = [&](const engine::Touch&) {
            heard.push_back("button began");
            stage.replaceScene(makeScene("two"), fade);
            return true;
        };
        button->onTouchEnded = [&](const engine::Touch&) { heard.push_back("button ended"); };
        // The button listens on the scene's child and the other listener on the scene itself, so
        // the button is asked first.
        stage.runningScene()->children().front()->addTouchListener(button);

        world().press({1, 1});
        // Longer than either fade, so the finger lifts after the old scene has gone.
        world().runFor(1.0);
        world().release({1, 1});
        EXPECT_EQ(heard, std::vector<std::string>{"button began"});
    }
}

TEST_F(StageScenes, ScheduledCallRunsOnceAfterItsDelay) {
    auto scene = makeScene("splash");
    // Taken before the move below hands the scene to the stage, as the test still has to schedule
    // on it.
    engine::Scene* raw = scene.get();
    world().stage().runWithScene(std::move(scene));
    int calls = 0;
    raw->scheduleOnce([&](float) { ++calls; }, 1.0f);
    world().runFor(0.99);
    EXPECT_EQ(calls, 0);
    // Two further seconds leave room for a second and third call, so a count of 1 rules out a
    // repeating one.
    world().runFor(2.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(StageScenes, PerFrameUpdateGetsTheFrameTime) {
    struct Counter : engine::Node {
        float total = 0.0f;
        void update(float dt) override { total += dt; }
    };
    auto scene = engine::Scene::create();
    // The scene owns the counter, and the plain pointer serves to read the total afterwards.
    Counter* counter = scene->addChild(std::make_unique<Counter>());
    counter->scheduleUpdate();
    world().stage().runWithScene(std::move(scene));
    world().runFor(1.0);
    // The frame times of one second must add up to 1. The tolerance takes in the rounding of many
    // small float sums.
    EXPECT_NEAR(counter->total, 1.0f, 1e-4);
}

TEST(StageDisplay, ShowAllKeepsTheWholeDesignAreaVisible) {
    testing_support::HeadlessStage world;
    world.stage().setDesignResolution({750, 1334}, engine::FitPolicy::ShowAll);
    EXPECT_EQ(world.stage().visibleOrigin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(world.stage().visibleSize(), (engine::Size{750, 1334}));
}

}  // namespace
