/*
 * Runs engine actions on a node in a headless stage and checks the node's state after hand-picked
 * time steps. Each test starts actions, advances them with tick(), and compares position, scale,
 * color or recorded callbacks with values worked out by hand. Together they pin down how sequences
 * spend a tick's time, what callbacks may do to the node that runs them, and when actions stand
 * still.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/engine.h"
#include "support/headless_stage.h"

namespace {

using engine::Vec2;
namespace act = engine::actions;

// Gives each test a running scene with one child node. The scene is moved into the stage, so its
// raw pointer is taken beforehand.
class Actions : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        auto scene = engine::Scene::create();
        scene_ = scene.get();
        world().stage().runWithScene(std::move(scene));
        node_ = scene_->addChild(engine::Node::create());
    }

    // The stage caps a step at 0.25 s, as the last test shows, so longer stretches are built from
    // several ticks.
    void tick(float dt) { world().stage().tick(dt); }

    engine::Scene* scene_ = nullptr;
    engine::Node* node_ = nullptr;
};

// An action started between ticks gets the whole of the next one: a quarter second of a 100-unit
// move gives 25. The second sequence needs 0.1 + 0.1 s and so fits within a single 0.25 s tick,
// while the older move carries on to 50.
TEST_F(Actions, StartedActionFirstAdvancesOnTheNextTick) {
    node_->runAction(act::moveBy(1.0f, {100, 0}));
    tick(0.25f);
    EXPECT_FLOAT_EQ(node_->position().x, 25.0f);
    node_->runAction(act::sequence(act::delay(0.1f), act::moveBy(0.1f, {0, 10})));
    tick(0.25f);
    EXPECT_FLOAT_EQ(node_->position().x, 50.0f);
    EXPECT_FLOAT_EQ(node_->position().y, 10.0f);
}

// Both actions write the same position, so neither may overwrite the other's share. At a quarter
// of the time the move gives 20 + 100 * 0.25 = 45 and the hop adds 4 * 10 * 0.25 * 0.75 = 7.5. The
// hop is back at zero when it ends, leaving the exact target.
TEST_F(Actions, MoveBesideAnInPlaceJumpEndsOnItsTarget) {
    node_->setPosition(10, 20);
    node_->runAction(act::moveTo(1.0f, {210, 120}));
    node_->runAction(act::jumpBy(1.0f, {0, 0}, 10.0f, 1));
    tick(0.25f);
    // Halfway up the hop: the move has gone a quarter and the jump adds 3/4 of its height.
    EXPECT_NEAR(node_->position().x, 60.0f, 1e-3);
    EXPECT_NEAR(node_->position().y, 45.0f + 7.5f, 1e-3);
    for (int i = 0; i < 3; ++i) tick(0.25f);
    EXPECT_NEAR(node_->position().x, 210.0f, 1e-3);
    EXPECT_NEAR(node_->position().y, 120.0f, 1e-3);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

// The first move uses 0.125 s of the 0.25 s tick; the other 0.125 s is a quarter of the 0.5 s
// move, hence y = 25. Were the rest dropped, y would still be 0. The steps are exact binary
// fractions, so the durations add up without rounding.
TEST_F(Actions, SequenceHandsLeftOverTimeToItsNextStep) {
    std::vector<std::string> calls;
    node_->runAction(act::sequence(act::moveBy(0.125f, {10, 0}), act::call([&] { calls.push_back("a"); }),
                                   act::moveBy(0.5f, {0, 100}), act::call([&] { calls.push_back("b"); })));
    tick(0.25f);
    EXPECT_FLOAT_EQ(node_->position().x, 10.0f);
    EXPECT_NEAR(node_->position().y, 25.0f, 1e-4);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    tick(0.25f);
    tick(0.125f);
    EXPECT_NEAR(node_->position().y, 100.0f, 1e-4);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

// 1/60 has no exact float value, so sixty of them need not sum to exactly 1. The call must still
// come on the sixtieth tick, neither one early nor one late.
TEST_F(Actions, SixtyFramesOfASixtiethFinishOneSecond) {
    bool called = false;
    node_->runAction(act::sequence(act::delay(1.0f), act::call([&] { called = true; })));
    for (int i = 0; i < 59; ++i) tick(1.0f / 60.0f);
    EXPECT_FALSE(called);
    tick(1.0f / 60.0f);
    EXPECT_TRUE(called);
}

// The removal happens in the middle of the sequence's own step. The instant call right behind it
// still runs in the same tick, but nothing beyond the delay does.
TEST_F(Actions, SequenceThatRemovesItsNodeStillRunsTheTrailingCallThenStops) {
    std::vector<std::string> calls;
    node_->runAction(act::sequence(act::call([&] { calls.push_back("before"); }), act::removeSelf(),
                                   act::call([&] { calls.push_back("after"); }), act::delay(1.0f),
                                   act::call([&] { calls.push_back("never"); })));
    tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(scene_->children().empty());
    tick(2.0f);
    EXPECT_EQ(calls.size(), 2u);
}

// Unlike a removal made by the sequence itself, one from outside lets no trailing call through.
TEST_F(Actions, NodeRemovedFromOutsideStopsItsSequenceAtOnce) {
    bool trailing = false;
    node_->runAction(act::sequence(act::delay(1.0f), act::call([&] { trailing = true; })));
    tick(0.5f);
    node_->removeFromParent(true);
    tick(1.0f);
    EXPECT_FALSE(trailing);
}

TEST_F(Actions, CallbacksMayStopAndStartActionsOnTheirOwnNode) {
    int loops = 0;
    // Stops the very sequence that is calling it and starts a new one, so the node's action list
    // changes while it is being stepped.
    std::function<void()> loop = [&] {
        ++loops;
        node_->stopAllActions();
        node_->runAction(act::sequence(act::delay(0.5f), act::call(loop)));
    };
    node_->runAction(act::sequence(act::delay(0.5f), act::call(loop)));
    engine::Node* other = scene_->addChild(engine::Node::create());
    other->runAction(act::moveBy(2.0f, {100, 0}));
    // Eight ticks make 2 s, so the 0.5 s delay ends four times. A restarted sequence must wait for
    // the next tick: if it also advanced in the tick that started it, the count would be seven.
    // The other node's move shows that its actions are not disturbed.
    for (int i = 0; i < 8; ++i) tick(0.25f);
    EXPECT_EQ(loops, 4);
    EXPECT_FLOAT_EQ(other->position().x, 100.0f);
}

TEST_F(Actions, SideBySideEndsWithItsLongestPart) {
    bool done = false;
    node_->runAction(act::sequence(act::sideBySide(act::moveBy(0.25f, {10, 0}), act::rotateBy(0.5f, 90.0f)),
                                   act::call([&] { done = true; })));
    tick(0.25f);
    EXPECT_FLOAT_EQ(node_->position().x, 10.0f);
    EXPECT_FALSE(done);
    tick(0.25f);
    EXPECT_FLOAT_EQ(node_->rotation(), 90.0f);
    EXPECT_TRUE(done);
}

// One action with its expected state at half time and at the end. A factory is stored instead of
// an action, so each case builds its own when it runs.
struct IntervalCase {
    const char* name;
    std::function<std::unique_ptr<engine::Action>()> make;
    std::function<void(const engine::Node&)> checkHalf;
    std::function<void(const engine::Node&)> checkEnd;
};

TEST_F(Actions, IntervalActionsInterpolateLinearly) {
    // Every action lasts 1 s and starts on a fresh node. Halfway, scaling from 1 to 3 gives 2,
    // scaling by 0.01 gives (1 + 0.01) / 2 = 0.505, and tinting from 255 to 125 gives 190. Fading
    // from 255 to 0 gives 127.5, which must round up to 128. The Bezier's two control points at
    // height 100 each weigh 3/8 at its middle, so y is 75.
    const std::vector<IntervalCase> cases = {
        {"scale to", [] { return act::scaleTo(1.0f, 3.0f); },
         [](const engine::Node& n) { EXPECT_FLOAT_EQ(n.scaleX(), 2.0f); },
         [](const engine::Node& n) { EXPECT_FLOAT_EQ(n.scaleY(), 3.0f); }},
        {"scale by", [] { return act::scaleBy(1.0f, 0.01f); },
         [](const engine::Node& n) { EXPECT_NEAR(n.scaleX(), 0.505f, 1e-5); },
         [](const engine::Node& n) { EXPECT_NEAR(n.scaleX(), 0.01f, 1e-6); }},
        {"rotate by", [] { return act::rotateBy(1.0f, 1800.0f); },
         [](const engine::Node& n) { EXPECT_FLOAT_EQ(n.rotation(), 900.0f); },
         [](const engine::Node& n) { EXPECT_FLOAT_EQ(n.rotation(), 1800.0f); }},
        {"tint to", [] { return act::tintTo(1.0f, {125, 125, 125}); },
         [](const engine::Node& n) { EXPECT_EQ(n.color().g, 190); },
         [](const engine::Node& n) { EXPECT_EQ(n.color(), (engine::Color3{125, 125, 125})); }},
        {"fade to", [] { return act::fadeTo(1.0f, 0); },
         [](const engine::Node& n) { EXPECT_EQ(n.opacity(), 128); },
         [](const engine::Node& n) { EXPECT_EQ(n.opacity(), 0); }},
        {"bezier", [] { return act::bezierTo(1.0f, {0, 100}, {100, 100}, {100, 0}); },
         [](const engine::Node& n) { EXPECT_NEAR(n.position().y, 75.0f, 1e-3); },
         [](const engine::Node& n) {
             EXPECT_NEAR(n.position().x, 100.0f, 1e-3);
             EXPECT_NEAR(n.position().y, 0.0f, 1e-3);
         }},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* node = scene_->addChild(engine::Node::create());
        node->runAction(c.make());
        tick(0.25f);
        tick(0.25f);
        c.checkHalf(*node);
        tick(0.25f);
        tick(0.25f);
        c.checkEnd(*node);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

// The loose node has an action but no parent, so it must stay at 0 throughout, even while the
// scene's node moves.
TEST_F(Actions, NothingTicksOutsideTheRunningSceneOrWhilePaused) {
    auto loose = engine::Node::create();
    loose->runAction(act::moveBy(1.0f, {100, 0}));
    node_->runAction(act::moveBy(1.0f, {100, 0}));
    world().stage().pause();
    tick(0.5f);
    EXPECT_FLOAT_EQ(node_->position().x, 0.0f);
    world().stage().resume();
    tick(0.5f);  // the first frame after resuming has dt = 0
    EXPECT_FLOAT_EQ(node_->position().x, 0.0f);
    tick(1.0f);  // dt is capped at 0.25 s
    EXPECT_FLOAT_EQ(node_->position().x, 25.0f);
    EXPECT_FLOAT_EQ(loose->position().x, 0.0f);
}

}  // namespace
