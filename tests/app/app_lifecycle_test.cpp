/*
 * Drives an AppDelegate on the headless stage through launch, background and foreground, with
 * simulated time in place of waiting. Each test calls launch() first or after preparing the stage,
 * then moves the clock with runFor() and reads the stage, the audio record and the store.
 * Listeners on the running scene note the state at the moment a lifecycle event arrives, which
 * checks made afterwards could not show.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "common/game_events.h"
#include "engine/node.h"
#include "engine/platform.h"
#include "support/headless_stage.h"

namespace {

class AppLifecycleTest : public testing_support::HeadlessTest {
protected:
    // A failed assertion here leaves only this helper; the calling test goes on.
    void launch() {
        app_.initSurfaceAttributes();
        ASSERT_TRUE(app_.applicationDidFinishLaunching());
    }

    const std::string& runningName() { return world().stage().runningScene()->name(); }

    // Listens on the running scene for the two lifecycle events, noting what held when each came.
    void listenForLifecycle() {
        // The listeners belong to the scene running now, so call this after launch() and again
        // after a change of scene.
        engine::Scene* scene = world().stage().runningScene();
        for (const char* name : {GameEvent::kEnterToBackground, GameEvent::kEnterToForeground}) {
            // `name` is captured by value, because the handler runs long after the loop variable
            // is gone.
            scene->addCustomEventListener(name, [this, name](engine::CustomEvent&) {
                // Read inside the handler: the text records whether stage and music had already
                // been switched when the event was sent.
                const bool paused = world().stage().isPaused();
                const bool musicPaused = world().audio().musicPaused;
                heard_.push_back(std::string(name) + (paused ? " stage paused" : " stage running") +
                                 (musicPaused ? ", music paused" : ", music playing"));
            });
        }
    }

    AppDelegate app_;
    std::vector<std::string> heard_;
};

TEST_F(AppLifecycleTest, LaunchSetsUpTheDisplayAndShowsTheSplash) {
    launch();

    const engine::Stage& stage = world().stage();
    const engine::SurfaceAttributes surface = stage.surfaceAttributes();
    EXPECT_EQ(surface.redBits, 8);
    EXPECT_EQ(surface.greenBits, 8);
    EXPECT_EQ(surface.blueBits, 8);
    EXPECT_EQ(surface.alphaBits, 8);
    EXPECT_EQ(surface.depthBits, 24);
    EXPECT_EQ(surface.stencilBits, 8);
    EXPECT_EQ(surface.multisamplingCount, 0);
    ASSERT_NE(stage.view(), nullptr);
    EXPECT_EQ(stage.view()->name(), "Daphnia Tank") << "the window's title";
    EXPECT_FALSE(stage.statsShown());
    EXPECT_FLOAT_EQ(stage.frameInterval(), 1.0f / 60.0f);
    EXPECT_EQ(stage.designResolution(), (engine::Size{750, 1334}));
    EXPECT_EQ(runningName(), "splash");
    EXPECT_FALSE(stage.isInTransition());

    const engine::Scene& splash = *stage.runningScene();
    // The size checks come before the indexing and the cast below, which both rely on exactly one
    // child at each level.
    ASSERT_EQ(splash.children().size(), 1u);
    const auto& layer = *splash.children()[0];
    EXPECT_EQ(layer.localZOrder(), 0);
    ASSERT_EQ(layer.children().size(), 1u);
    const auto& picture = static_cast<const engine::Sprite&>(*layer.children()[0]);
    EXPECT_EQ(picture.picturePath(), "LaunchImages/750_1334.png");
    // The centre of the 750 by 1334 design: 750 / 2 = 375 and 1334 / 2 = 667.
    EXPECT_EQ(picture.position(), (engine::Vec2{375, 667}));
}

TEST_F(AppLifecycleTest, LaunchKeepsAViewThePlayerAlreadyMade) {
    // The view has to be in place before launch(); comparing pointers afterwards proves it was
    // kept, where a new view of the same name would not.
    world().stage().setView(world().platform().createView("window"));
    const engine::View* view = world().stage().view();
    launch();
    EXPECT_EQ(world().stage().view(), view);
}

TEST_F(AppLifecycleTest, SplashFadesToTheTitleOneSecondAfterEntering) {
    launch();

    // The checks bracket the one-second mark: at 0.95 s nothing has begun, at 1.05 s the fade is
    // running, and by 2.15 s it is over.
    world().runFor(0.95);
    EXPECT_EQ(runningName(), "splash");
    EXPECT_FALSE(world().stage().isInTransition());
    // No music yet: it starts with the title, so a start counted here would mean the title was
    // built too early.
    EXPECT_EQ(world().audio().musicStarts, 0);

    world().runFor(0.1);
    EXPECT_TRUE(world().stage().isInTransition());

    world().runFor(1.1);
    EXPECT_FALSE(world().stage().isInTransition());
    EXPECT_EQ(runningName(), "title");
    EXPECT_EQ(world().audio().musicStarts, 1);
}

TEST_F(AppLifecycleTest, BackgroundHoldsTheSplashUntilForeground) {
    launch();
    listenForLifecycle();
    world().runFor(0.5);

    app_.applicationDidEnterBackground();
    // Far longer than the splash's second, so a timer that kept counting in the background would
    // have left the splash by now.
    world().runFor(5.0);
    EXPECT_EQ(runningName(), "splash");
    EXPECT_FALSE(world().stage().isInTransition());

    app_.applicationWillEnterForeground();
    // Both events come after the switch they announce: stage and music are already paused at the
    // first and already running at the second.
    EXPECT_EQ(heard_, (std::vector<std::string>{
                          "EVENT_ENTER_TO_BACKGROUND stage paused, music paused",
                          "EVENT_ENTER_TO_FOREGROUND stage running, music playing",
                      }));
    // The time before the pause still counts: 0.5 + 0.45 = 0.95 s is just short of the second, and
    // the next 0.1 s passes it.
    world().runFor(0.45);
    EXPECT_FALSE(world().stage().isInTransition());
    world().runFor(0.1);
    EXPECT_TRUE(world().stage().isInTransition());
}

TEST_F(AppLifecycleTest, BackgroundOnTheTitlePausesOnlyTheMusic) {
    launch();
    // Enough for the one-second splash and the fade after it, so the title is running and settled.
    world().runFor(2.5);
    ASSERT_EQ(runningName(), "title");
    listenForLifecycle();
    // Taken once the title is up, so that whatever launch and title wrote is in both lists and
    // only the background round trip can make a difference.
    const std::vector<engine::StoredValue> before = world().store().entries();

    app_.applicationDidEnterBackground();
    EXPECT_TRUE(world().stage().isPaused());
    EXPECT_TRUE(world().audio().musicPaused);
    EXPECT_EQ(world().audio().musicPauses, 1);

    app_.applicationWillEnterForeground();
    EXPECT_FALSE(world().stage().isPaused());
    EXPECT_FALSE(world().audio().musicPaused);
    EXPECT_EQ(world().audio().musicResumes, 1);
    // Still the single start from the title's creation: the music was resumed, not started afresh.
    EXPECT_EQ(world().audio().musicStarts, 1);
    EXPECT_EQ(heard_.size(), 2u);

    const std::vector<engine::StoredValue> after = world().store().entries();
    // Equal sizes are required first, as the loop indexes both lists together; it also rules out
    // added or removed entries.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].key, before[i].key);
        EXPECT_EQ(after[i].text, before[i].text);
    }
}

}  // namespace
