/*
 * Checks which nodes hear a touch or a named event, in what order, and what happens when nodes or
 * listeners come and go while it is being handed out. The fixture runs one scene and fills it with
 * nodes whose listeners write their names into three lists, for touches begun, moved and ended.
 * The tests press, move and lift a finger through the world and compare the lists. The scene owns
 * the nodes and the tests hold plain pointers, so the moment at which a removed node is freed
 * matters in several of them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/headless_stage.h"

namespace {

class TouchAndEvents : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        auto scene = engine::Scene::create();
        // Taken before the scene is moved into the stage, which owns it from then on.
        scene_ = scene.get();
        world().stage().runWithScene(std::move(scene));
    }

    // A node at the given z-order whose listener records its name and answers `claims`.
    engine::Node* listeningNode(engine::Node* parent, const std::string& name, int z, bool claims,
                                bool swallow) {
        engine::Node* node = parent->addChild(engine::Node::create(), z);
        auto listener = std::make_shared<engine::TouchListener>();
        // Claiming and swallowing are separate: a node that claims a touch also hears its end, and
        // one that swallows it keeps it from the nodes below. Swallowing has an effect only
        // together with a claim.
        listener->swallowTouches = swallow;
        // Name and answer are captured by value, since the listener outlives this call and its
        // parameters.
        listener->onTouchBegan = [this, name, claims](const engine::Touch&) {
            began_.push_back(name);
            return claims;
        };
        listener->onTouchMoved = [this, name](const engine::Touch&) { moved_.push_back(name); };
        listener->onTouchEnded = [this, name](const engine::Touch&) { ended_.push_back(name); };
        node->addTouchListener(listener);
        return node;
    }

    engine::Scene* scene_ = nullptr;
    std::vector<std::string> began_, moved_, ended_;
};

TEST_F(TouchAndEvents, TopMostFirstAndSwallowingStopsTheTouch) {
    struct Case {
        const char* name;
        bool topClaims;
        bool topSwallows;
        std::vector<std::string> began;
        std::vector<std::string> ended;
    };
    // The bottom node does not hear any of these touches, because the middle one claims and
    // swallows whatever the top lets through. In the last case the top has its swallow flag set,
    // but without a claim the touch goes on and the top hears no end.
    const Case cases[] = {
        {"claim and swallow", true, true, {"top"}, {"top"}},
        {"claim without swallowing", true, false, {"top", "middle"}, {"top", "middle"}},
        {"no claim", false, true, {"top", "middle"}, {"middle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        began_.clear();
        ended_.clear();
        // Without this the nodes of the previous case would still be listening.
        scene_->removeAllChildren();
        listeningNode(scene_, "bottom", 0, true, true);
        // Added before "middle", so it comes first by its z-order and not by arriving last.
        listeningNode(scene_, "top", 1000, c.topClaims, c.topSwallows);
        listeningNode(scene_, "middle", 0, true, true);  // arrives after bottom: drawn above it
        world().tap({10, 10});
        EXPECT_EQ(began_, c.began);
        EXPECT_EQ(ended_, c.ended);
    }
}

TEST_F(TouchAndEvents, ChildrenAboveTheirParentNegativeZBelow) {
    // None of the three claims the touch, so it passes through all of them and began_ shows the
    // whole order.
    engine::Node* parent = listeningNode(scene_, "parent", 0, false, false);
    listeningNode(parent, "behind", -1, false, false);
    listeningNode(parent, "child", 0, false, false);
    world().tap({0, 0});
    // The reverse of the drawing order: the child with z -1 is drawn before its parent, the one
    // with z 0 after it.
    EXPECT_EQ(began_, (std::vector<std::string>{"child", "parent", "behind"}));
}

TEST_F(TouchAndEvents, NodeRemovedInsideItsOwnTouchCallback) {
    engine::Node* popup = scene_->addChild(engine::Node::create(), 1000);
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    // The pointer is captured by value and used again after the removal, so the node has to stay
    // alive until the callback has returned.
    listener->onTouchBegan = [popup](const engine::Touch&) {
        popup->removeFromParent(true);
        // Still readable until the dispatch returns.
        return popup->parent() == nullptr;
    };
    listener->onTouchEnded = [this](const engine::Touch&) { ended_.push_back("removed popup"); };
    popup->addTouchListener(listener);
    listeningNode(scene_, "below", 0, true, true);

    world().tap({5, 5});
    EXPECT_TRUE(ended_.empty());
    // The parent is cleared at once, so the callback answered true and the first tap was claimed
    // and swallowed. That is why "below" did not hear it either.
    EXPECT_TRUE(began_.empty());
    world().tap({5, 5});
    EXPECT_EQ(began_, std::vector<std::string>{"below"});
}

// Taken out without cleanup the node is still freed after the tick: the touch it claimed must
// not call into it afterwards.
TEST_F(TouchAndEvents, NodeFreedWhileHoldingATouchGetsNoEnd) {
    engine::Node* holder = listeningNode(scene_, "holder", 0, true, true);
    world().press({1, 1});
    // The touch is still down and claimed at this point.
    holder->removeFromParent(false);
    // Lets the tick pass in which the node is freed. From here on holder must not be used.
    world().runFrames(1);
    world().move({2, 2});
    world().release({2, 2});
    EXPECT_EQ(began_, std::vector<std::string>{"holder"});
    EXPECT_TRUE(moved_.empty());
    EXPECT_TRUE(ended_.empty());
}

TEST_F(TouchAndEvents, ListenersAddedDuringADispatchJoinFromTheNextTouch) {
    engine::Node* page = scene_->addChild(engine::Node::create(), 1000);
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    // Adds a node on top and removes its own in the middle of the dispatch, as a popup does when
    // it turns a page.
    listener->onTouchBegan = [this, page](const engine::Touch&) {
        began_.push_back("page 1");
        listeningNode(scene_, "page 2", 1000, true, true);
        page->removeFromParent(true);
        return true;
    };
    page->addTouchListener(listener);

    world().tap({1, 1});
    // "page 2" lies on top by now but was not there when the touch began, so this tap passes it
    // by.
    EXPECT_EQ(began_, std::vector<std::string>{"page 1"});
    world().tap({1, 1});
    EXPECT_EQ(began_, (std::vector<std::string>{"page 1", "page 2"}));
}

TEST_F(TouchAndEvents, ListenerRemovedDuringADispatchGetsNothingMore) {
    engine::Node* lower = listeningNode(scene_, "lower", 0, true, true);
    engine::Node* upper = scene_->addChild(engine::Node::create(), 10);
    auto listener = std::make_shared<engine::TouchListener>();
    listener->onTouchBegan = [lower](const engine::Touch&) {
        lower->removeAllListeners();
        // Not claiming lets the touch go on to "lower", so its silence can only come from the
        // removed listener.
        return false;
    };
    upper->addTouchListener(listener);
    world().tap({1, 1});
    EXPECT_TRUE(began_.empty());
}

TEST_F(TouchAndEvents, MovesGoToTheClaimer) {
    listeningNode(scene_, "claimer", 0, true, true);
    world().drag({0, 0}, {100, 0}, 3);
    // Three steps give three moves, and the end comes once.
    EXPECT_EQ(moved_.size(), 3u);
    EXPECT_EQ(ended_, std::vector<std::string>{"claimer"});
}

TEST_F(TouchAndEvents, NamedEventsCarryUserDataAndReachTopMostFirst) {
    std::vector<std::string> heard;
    int payload = 42;
    engine::Node* low = scene_->addChild(engine::Node::create(), 0);
    engine::Node* high = scene_->addChild(engine::Node::create(), 5);
    low->addCustomEventListener("EVENT_X", [&](engine::CustomEvent& e) {
        // The event carries an untyped pointer, so the cast has to name the type that was sent,
        // here the int behind payload.
        heard.push_back("low " + std::to_string(*static_cast<int*>(e.userData())));
    });
    high->addCustomEventListener("EVENT_X", [&](engine::CustomEvent&) { heard.push_back("high"); });
    high->addCustomEventListener("EVENT_Y", [&](engine::CustomEvent&) { heard.push_back("other"); });
    world().stage().dispatchCustomEvent("EVENT_X", &payload);
    // No node listens to this name, and no data is passed: nothing may happen.
    world().stage().dispatchCustomEvent("EVENT_NOBODY");
    // "other" is missing although its listener sits on the same node as "high", as the names
    // differ.
    EXPECT_EQ(heard, (std::vector<std::string>{"high", "low 42"}));
}

TEST_F(TouchAndEvents, NodeRemovedInsideAnEventHandler) {
    std::vector<std::string> heard;
    engine::Node* first = scene_->addChild(engine::Node::create(), 10);
    engine::Node* second = scene_->addChild(engine::Node::create(), 0);
    // The handler goes on after taking out its own node, so node and closure must last until it
    // returns. The second node is removed before its turn and must be passed over.
    first->addCustomEventListener("EVENT_DEAD", [&](engine::CustomEvent&) {
        heard.push_back("first");
        first->removeFromParent(true);
        second->removeFromParent(true);
    });
    second->addCustomEventListener("EVENT_DEAD", [&](engine::CustomEvent&) { heard.push_back("second"); });
    world().stage().dispatchCustomEvent("EVENT_DEAD");
    // Sent again to show that neither listener is left behind once the nodes are gone.
    world().stage().dispatchCustomEvent("EVENT_DEAD");
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    EXPECT_TRUE(scene_->children().empty());
}

}  // namespace
