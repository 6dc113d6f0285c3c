/*
 * Checks which popup gets a touch, and that none leaks to the screen below, using a layer that
 * claims whatever reaches it. Popups are added to this layer at chosen z-orders and the world is
 * tapped. The tests then compare the touches a popup counted with screenTouches, which grows only
 * when no popup took the touch. The scene is built in full, listener included, before SetUp hands
 * it to the stage.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/node.h"
#include "support/headless_stage.h"
#include "ui/popup.h"

namespace {

// A popup that counts its touches, answers as told and closes only when asked to. A popup
// that closes itself is gone after the touch, so it can count into the test's own counter.
class CountingPopup : public Popup {
public:
    // Without a counter the popup counts into its own touches, so counter_ may point into the
    // object itself and a copy would count into the original.
    explicit CountingPopup(int* counter = nullptr) : counter_(counter != nullptr ? counter : &touches) {}
    int touches = 0;
    bool answer = true;
    bool closeOnTouch = false;

protected:
    bool onTouchBegan(const engine::Touch&) override {
        // Counted before closing, so the number is kept whatever closing does to the popup.
        ++*counter_;
        if (closeOnTouch) closePopup();
        return answer;
    }

private:
    int* counter_;
};

class PopupTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        std::unique_ptr<engine::Scene> scene = engine::Scene::create();
        layer_ = scene->addChild(engine::Layer::create());
        // The screen's own listener, as a game scene has one: it claims every touch.
        auto listener = std::make_shared<engine::TouchListener>();
        listener->swallowTouches = true;
        listener->onTouchBegan = [this](const engine::Touch&) {
            ++screenTouches;
            return true;
        };
        layer_->addTouchListener(listener);
        world().stage().runWithScene(std::move(scene));
    }

    template <class P>
    P* show(std::unique_ptr<P> popup, int zOrder) {
        popup->setSoundPath(Popup::kButtonSoundPath);
        popup->init();
        return layer_->addChild(std::move(popup), zOrder);
    }

    // Compares addresses and never looks through node, so it may be asked about a popup that has
    // already been destroyed.
    bool onScreen(const engine::Node* node) const {
        for (const auto& child : layer_->children()) {
            if (child.get() == node) return true;
        }
        return false;
    }

    engine::Layer* layer_ = nullptr;
    int screenTouches = 0;
};

TEST_F(PopupTest, DefaultPopupTakesTheTouchPlaysItsSoundAndCloses) {
    Popup* popup = show(std::make_unique<Popup>(), 1000);
    // Checked before the first tap, so the sound was loaded by showing the popup and not by
    // playing it.
    EXPECT_EQ(world().audio().preloaded, std::vector<std::string>{Popup::kButtonSoundPath});

    world().tap({375, 667});
    EXPECT_EQ(screenTouches, 0);
    EXPECT_FALSE(onScreen(popup));
    ASSERT_EQ(world().audio().effects.size(), 1u);
    const auto& played = world().audio().effects[0];
    EXPECT_EQ(played.path, Popup::kButtonSoundPath);
    EXPECT_FALSE(played.loop);
    EXPECT_EQ(played.pitch, 1.0f);
    EXPECT_EQ(played.pan, 0.0f);
    EXPECT_EQ(played.gain, 1.0f);

    // The same point again: with the popup gone, its listener is gone too and the touch reaches
    // the screen.
    world().tap({375, 667});
    EXPECT_EQ(screenTouches, 1);
}

TEST_F(PopupTest, TouchIsSwallowedWhateverTheHandlerAnswers) {
    for (const bool answer : {true, false}) {
        auto counting = std::make_unique<CountingPopup>();
        counting->answer = answer;
        CountingPopup* popup = show(std::move(counting), 1000);
        world().tap({10, 10});
        // The two taps lie near opposite corners, so the popup takes touches over the whole screen
        // and not just at its centre.
        world().tap({740, 1320});
        EXPECT_EQ(popup->touches, 2) << answer;
        EXPECT_EQ(screenTouches, 0) << answer;
        popup->closePopup();
    }
    // The sound path was set, but CountingPopup replaces the handler that plays it, and closePopup
    // alone is silent.
    EXPECT_TRUE(world().audio().effects.empty());
    world().tap({10, 10});
    EXPECT_EQ(screenTouches, 1);
}

TEST_F(PopupTest, TopOfAStackTakesTheTouch) {
    CountingPopup* low = show(std::make_unique<CountingPopup>(), 1000);
    CountingPopup* high = show(std::make_unique<CountingPopup>(), 1200);
    // Added last but at 1000, so it must lose to high at 1200 and, once high is closed, win over
    // low at its own level.
    CountingPopup* sameLevelLater = show(std::make_unique<CountingPopup>(), 1000);

    world().tap({375, 667});
    EXPECT_EQ(high->touches, 1);
    EXPECT_EQ(low->touches + sameLevelLater->touches, 0);

    high->closePopup();
    world().tap({375, 667});
    EXPECT_EQ(sameLevelLater->touches, 1);
    EXPECT_EQ(low->touches, 0);
    EXPECT_EQ(screenTouches, 0);
}

TEST_F(PopupTest, PopupClosingItselfInItsHandlerUncoversTheOneBelowFromTheNextTouch) {
    CountingPopup* below = show(std::make_unique<CountingPopup>(), 1000);
    int topTouches = 0;
    auto closing = std::make_unique<CountingPopup>(&topTouches);
    closing->closeOnTouch = true;
    // Both popups are at z-order 1000, so this one is on top only because it was added later.
    CountingPopup* top = show(std::move(closing), 1000);

    world().tap({375, 667});
    EXPECT_EQ(topTouches, 1);
    EXPECT_EQ(below->touches, 0);
    EXPECT_FALSE(onScreen(top));
    EXPECT_EQ(screenTouches, 0);

    world().tap({375, 667});
    EXPECT_EQ(below->touches, 1);
    EXPECT_EQ(screenTouches, 0);
}

}  // namespace
