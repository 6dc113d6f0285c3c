/*
 * Drives a window loop with synthetic SDL events and checks what then happens to drawing, pausing
 * and sound. Events are pushed onto SDL's own queue and reach the loop through handleEvents(), so
 * the tests cover the real path from queue to effect. Results are read back from the window's
 * frame counter and redrawn share, its sound mark, and the stage and audio of the headless world.
 */
#include <memory>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "desktop/window_loop.h"
#include "game/game_scene.h"
#include "save/save_data.h"
#include "platform/sdl/dummy_video.h"

namespace {

// A real window on SDL's dummy video driver, drawn in software, over a headless stage.
class WindowLoopTest : public sdl_testing::DummyVideoTest {
protected:
    // A skip raised in the base SetUp() only returns from that function, so it has to be checked
    // again here before a window is opened.
    void SetUp() override {
        DummyVideoTest::SetUp();
        if (IsSkipped()) return;
        window_ = openWindow();
        ASSERT_NE(window_, nullptr);
        world().runPlainLayer();
        loop_ = std::make_unique<desktop::WindowLoop>(world().stage(), *window_, nullptr, app_);
    }
    // The loop was built over the window, so it goes first and the base class shuts down last.
    // This also runs after a skipped SetUp(), when both pointers are still null.
    void TearDown() override {
        loop_.reset();
        window_.reset();
        DummyVideoTest::TearDown();
    }

    // Pushes one window event and handles it at once. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void send(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(what);
        event.window.windowID = 1;
        SDL_PushEvent(&event);
        ASSERT_TRUE(loop_->handleEvents());
    }

    AppDelegate app_;
    std::unique_ptr<sdl::SdlWindow> window_;
    std::unique_ptr<desktop::WindowLoop> loop_;
};

TEST_F(WindowLoopTest, AMinimizedOrHiddenWindowDrawsNothingUntilItComesBack) {
    loop_->present();
    EXPECT_EQ(window_->framesPresented(), 1u);

    struct Case {
        SDL_WindowEventID away;
        SDL_WindowEventID back;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED},
        {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
    };
    // Running total of expected frames: one from the first present(), then one more per case after
    // the window returns, ending at 4. The three presents made while it is away add nothing.
    std::uint64_t presented = 1;
    for (const Case& c : cases) {
        send(c.away);
        EXPECT_TRUE(loop_->windowHidden());
        for (int frame = 0; frame < 3; ++frame) loop_->present();
        EXPECT_EQ(window_->framesPresented(), presented) << "away: event " << c.away;
        send(c.back);
        EXPECT_FALSE(loop_->windowHidden());
        loop_->present();
        EXPECT_EQ(window_->framesPresented(), ++presented) << "back: event " << c.back;
    }
}

// No present() is called, so the pause and the resume must come from handling the events alone.
TEST_F(WindowLoopTest, MinimizingSendsTheGameToTheBackgroundAndRestoringBringsItBack) {
    send(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(world().stage().isPaused());
    send(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(world().stage().isPaused());
}

TEST_F(WindowLoopTest, ARendererThatLostItsTexturesDrawsTheWholeFrameAgain) {
    world().store().setInt(SaveKey::kFirstTime, 1);
    world().store().setInt(SaveKey::kEventMonth, 2);
    world().stage().runWithScene(GameScene::createScene());
    for (const Uint32 reset : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        // Ten frames let the picture settle until part of it is reused. The second pass needs them
        // again, because the first ended with a full redraw.
        for (int frame = 0; frame < 10; ++frame) {
            world().runFrames(1);
            loop_->present();
        }
        ASSERT_LT(window_->scene().redrawnShare(), 1.0) << "a still frame is kept";
        SDL_Event event{};
        event.type = reset;
        SDL_PushEvent(&event);
        ASSERT_TRUE(loop_->handleEvents());
        loop_->present();
        EXPECT_EQ(window_->scene().redrawnShare(), 1.0) << "event " << reset;
    }
}

TEST_F(WindowLoopTest, TheMKeyTurnsTheSoundOffAndOnAndShowsWhich) {
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    const auto press = [this](SDL_Keycode key, Uint8 repeat) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        // SDL sets a nonzero repeat on key-down events generated by holding a key.
        event.key.repeat = repeat;
        SDL_PushEvent(&event);
        ASSERT_TRUE(loop_->handleEvents());
    };
    press(SDLK_m, 0);
    EXPECT_TRUE(world().audio().muted);
    EXPECT_TRUE(window_->soundMark().muted()) << "the mark shows the sound off";
    EXPECT_EQ(window_->soundMark().opacityAt(sdl::SoundMark::Clock::now()), 1.0f);
    press(SDLK_m, 1);
    EXPECT_TRUE(world().audio().muted) << "a held key is one press";
    press(SDLK_n, 0);
    EXPECT_TRUE(world().audio().muted);
    press(SDLK_m, 0);
    EXPECT_FALSE(world().audio().muted);
    EXPECT_FALSE(window_->soundMark().muted()) << "and then on";
}

}  // namespace
