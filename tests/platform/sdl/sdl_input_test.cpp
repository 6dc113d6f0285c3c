/*
 * Feeds hand-built SDL events straight into sdl::SdlInput::handle and checks the touches, design
 * points and lifecycle changes that come out. The small builders fill in the event fields, and the
 * fixture collects the results in touches_, points_ and lifecycle_, where entry i of points_
 * belongs to entry i of touches_. A separate table-driven test puts engine::HouseBannerAds through
 * registering and showing a spot, and judges it by isShowing() and the captured log.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/house_banner.h"
#include "engine/log.h"
#include "platform/sdl/sdl_input.h"
#include "support/touch_recording_test.h"

namespace {

using engine::Vec2;

SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    // SDL marks mouse events it makes up from touches with SDL_TOUCH_MOUSEID, so 0 stands for a
    // real mouse.
    event.button.which = 0;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y, bool held) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = 0;
    // In a motion event the state is a mask of the buttons held, not a button number, hence
    // SDL_BUTTON_LMASK here and SDL_BUTTON_LEFT above.
    event.motion.state = held ? SDL_BUTTON_LMASK : 0;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as shares of the window from 0 to 1, unlike the mouse's pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// An input over the recording stage. The
// routing itself (one touch at a time, the banner, the background) is the engine's pointer
// router's; these check how window events reach it.
class SdlInputTest : public TouchRecordingTest {
protected:
    sdl::SdlInput makeInput(const engine::HouseBannerAds* banner = nullptr) {
        return sdl::SdlInput(stage_, banner, recordingLifecycle());
    }
};

// A window twice as wide as the design shape: 1500 x 1334 has bars of 375 on each side.
constexpr engine::Size kWideWindow{1500, 1334};

TEST_F(SdlInputTest, LeftButtonIsTheTouchInDesignPointsThroughTheLetterbox) {
    sdl::SdlInput input = makeInput();
    // The scale is 1 in this window, so x loses only the 375 bar and y is turned to count from the
    // bottom: (375, 0) becomes (0, 1334).
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 375, 0), kWideWindow);
    input.handle(mouseMotion(750, 667, true), kWideWindow);
    // A motion without the button must leave no trace; a second "moved" would make the list below
    // four entries long.
    input.handle(mouseMotion(800, 667, false), kWideWindow);
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 1125, 1334), kWideWindow);
    ASSERT_EQ(touches_, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(points_[0], (Vec2{0, 1334}));
    EXPECT_EQ(points_[1], (Vec2{375, 667}));
    EXPECT_EQ(points_[2], (Vec2{750, 0}));
}

TEST_F(SdlInputTest, FirstFingerIsTheSingleTouchAndOthersAreIgnored) {
    sdl::SdlInput input = makeInput();
    // 0.5 of 1500 is 750, less the bar of 375 gives x 375; 0.5 of 1334 gives y 667.
    input.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), kWideWindow);
    input.handle(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), kWideWindow);
    input.handle(finger(SDL_FINGERMOTION, 8, 0.9f, 0.8f), kWideWindow);
    input.handle(finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f), kWideWindow);
    input.handle(finger(SDL_FINGERUP, 8, 0.9f, 0.8f), kWideWindow);
    input.handle(finger(SDL_FINGERUP, 7, 0.25f, 0.5f), kWideWindow);
    ASSERT_EQ(touches_, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(points_[0], (Vec2{375, 667}));
    // Tells whose lift ended the touch: finger 7 ends at 0.25 * 1500 - 375 = 0, while finger 8's
    // earlier lift would have given x 975 with the same three entries in touches_.
    EXPECT_EQ(points_[2], (Vec2{0, 667}));
}

TEST_F(SdlInputTest, MinimizeRestoreAndCloseDriveTheLifecycle) {
    sdl::SdlInput input = makeInput();
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 750, 667), kWideWindow);
    input.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED), kWideWindow);
    // Each window event is sent twice, yet the lifecycle must hear of each change once.
    input.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED), kWideWindow);
    input.handle(windowEvent(SDL_WINDOWEVENT_RESTORED), kWideWindow);
    input.handle(windowEvent(SDL_WINDOWEVENT_RESTORED), kWideWindow);
    EXPECT_EQ(touches_, (std::vector<std::string>{"began", "cancelled"})) << "a held touch is cancelled";
    EXPECT_EQ(lifecycle_, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_FALSE(input.quitRequested());

    input.handle(windowEvent(SDL_WINDOWEVENT_CLOSE), kWideWindow);
    EXPECT_TRUE(input.quitRequested());
    EXPECT_EQ(lifecycle_, (std::vector<std::string>{"background", "foreground", "background"}))
        << "closing saves as going to the background does";

    // Closing while minimized saves nothing more.
    sdl::SdlInput minimized = makeInput();
    // Both inputs record into the fixture's one list, which still holds three entries from the
    // first.
    lifecycle_.clear();
    minimized.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED), kWideWindow);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    minimized.handle(quit, kWideWindow);
    EXPECT_TRUE(minimized.quitRequested());
    EXPECT_EQ(lifecycle_, (std::vector<std::string>{"background"}));
}

TEST(BannerAdsTest, BannerShowsOnlyForAnAccountOfDigitsAndARegisteredSpot) {
    struct Case {
        engine::AdAccount account;
        const char* registeredSpot;
        const char* shownSpot;
        bool shows;
        const char* logged;
    };
    // The first row is the only one that shows a banner. The next three spoil one account field
    // each with a letter, nothing at all or a leading space; the last two keep a good account and
    // fail on the spot.
    const Case cases[] = {
        {{"34816", "135002", "342418"}, "342418", "342418", true, nullptr},
        {{"3481a", "135002", "342418"}, "342418", "342418", false, "ad account identifiers must be digits"},
        {{"34816", "", "342418"}, "342418", "342418", false, "ad account identifiers must be digits"},
        {{"34816", "135002", " 342418"}, "342418", "342418", false, "ad account identifiers must be digits"},
        {{"34816", "135002", "342418"}, "34x", "34x", false, "ad spot refused"},
        {{"34816", "135002", "342418"}, "342418", "999", false, "ad spot \"999\" was not registered"},
    };
    for (const Case& c : cases) {
        // Capture starts before the banner is built, so lines logged by its constructor count too.
        engine::Log::beginCapture();
        engine::HouseBannerAds ads(c.account);
        ads.registerSpotInline("34816", "135002", c.registeredSpot);
        ads.show(c.shownSpot, 1, 1, 0, true);
        // Capture ends ahead of the checks because a failing ASSERT_EQ leaves the test at once and
        // would skip it.
        const std::vector<std::string> lines = engine::Log::endCapture();
        EXPECT_EQ(ads.isShowing(), c.shows) << c.account.publisherId << "/" << c.account.spotId;
        if (c.logged == nullptr) {
            EXPECT_TRUE(lines.empty());
        } else {
            // Registering and then showing a bad spot may log one line between them, not one each.
            ASSERT_EQ(lines.size(), 1u) << c.logged;
            // rfind from position 0 can match only at the start, so the expected text is a prefix
            // and the rest of the line is free.
            EXPECT_EQ(lines[0].rfind(c.logged, 0), 0u) << lines[0];
        }
    }
}

}  // namespace
